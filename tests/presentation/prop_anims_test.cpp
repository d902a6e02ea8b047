/*
 * Checks small animated props by building each one, running a simulated clock and reading poses at
 * given times. Most props are rows of one table: a row's builder makes its objects under a fresh
 * root and returns a time-ordered list of beats, which the loop at the end of that test plays as
 * actions or compares as readings. Props whose rules hang on touch, screen shape or sound have
 * their own tests after it. Expected world positions follow from the canvas centre reading 960,
 * 540, so a rect placed at {100, -200} is expected at 1060, 340.
 */
#include "presentation/prop_anims.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/delayed_call.h"
#include "platform/line_renderer.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_widgets.h"
#include "presentation/ui_move_anim.h"
#include "support/ui_fixture.h"

using namespace engine;
using namespace game;

namespace {

// Divides every duration of these props, so that chained tweens lose no time between links.
constexpr double kDt = 0.025;

using Read = std::function<float()>;

// One moment of a case: an action, or an expected reading.
struct Beat {
  // Seconds since the case began. Beats must be listed in rising order, since time never runs
  // back: one listed late would be taken at the current time.
  double at;
  // When set, the beat is an action and its reading is not looked at.
  std::function<void()> act;
  Read read;
  float value = 0;
  float tolerance = 0.01f;
};
// Leaves the reading empty; the runner tells the two kinds of beat apart by whether act is set.
Beat Do(double at, std::function<void()> act) {
  return {at, std::move(act), {}, 0, 0};
}
Beat Expect(double at, Read read, float value, float tolerance = 0.01f) {
  return {at, {}, std::move(read), value, tolerance};
}

// The signed difference from 0 turns an Euler angle such as 358.5 into -1.5, so swings to either
// side can be written as plain numbers.
Read AngleZ(Ref<Transform> t) {
  return [t] { return mathf::DeltaAngle(0, t->localEulerAngles().z); };
}
Read LocalY(Ref<Transform> t) {
  return [t] { return t->localPosition().y; };
}
// World readings let props and markers under different parents be compared; the local ones show an
// offset from the prop's own parent.
Read WorldX(Ref<Transform> t) {
  return [t] { return t->position().x; };
}
Read WorldY(Ref<Transform> t) {
  return [t] { return t->position().y; };
}
Read ScaleX(Ref<Transform> t) {
  return [t] { return t->localScale().x; };
}
// Reads the object's own flag, so an inactive parent does not affect the result.
Read Active(Ref<Transform> t) {
  return [t] { return t->gameObject().activeSelf() ? 1.0f : 0.0f; };
}
// The group is looked up at reading time because no case adds one itself; the prop under test has
// to. A missing group reads -1, which fails any expected alpha from 0 to 1 instead of passing for
// a hidden picture.
Read Alpha(Ref<Transform> t) {
  return [t] {
    auto g = t->gameObject().GetComponent<CanvasGroup>();
    return g ? g->alpha() : -1.0f;
  };
}
Read Fill(Ref<Image> i) {
  return [i] { return i->fillAmount(); };
}
// Keeps the pointer, not the text, so the name must outlive the beat, as a literal or a constant
// does.
Read Plays(const char* sound) {
  return
      [sound] { return static_cast<float>(Engine::Current().Get<SoundPlayer>().PlayCount(sound)); };
}

// The members are public because the case builders reach them through a PropAnimTest reference; a
// test body is a member of a derived class, which may not use protected members that way.
class PropAnimTest : public testing_support::UITest {
 public:
  void SetUp() override { canvas_ = MakeCanvas("Canvas"); }

  // A rect under the case's root (or `parent`), at the screen centre unless moved.
  Ref<Transform> Rect(const std::string& name, Ref<Transform> parent = nullptr, Vec2 pos = {},
                      Vec2 size = {100, 100}) {
    // With no parent given, root_ is dereferenced, so it must be set before the first call.
    return Ref<Transform>(MakeRect(name, parent ? *parent : *root_, pos, size).get());
  }
  template <class C>
  Ref<C> Add(const Ref<Transform>& t) {
    // The cases fill in the component's fields after this returns and before the runner's
    // zero-length step.
    return t->gameObject().AddComponent<C>();
  }

  // Runs to `at` seconds after the case began.
  void RunTo(double at) {
    // The small margin absorbs rounding in the repeated sum: 40 additions of 0.025 could end a
    // hair under 1.0 and would then cost an extra frame. A time already reached takes no step.
    while (now_ + 1e-9 < at) {
      Step(kDt);
      now_ += kDt;
    }
  }

  Ref<Canvas> canvas_;
  // Parent of everything the current case builds, so that destroying it clears the case away.
  Ref<Transform> root_;
  // Only RunTo advances this; calling Step directly leaves it behind the real simulated time.
  double now_ = 0;
};

// The builder is called just before its case runs, not when the table is made, because it needs
// the current root_.
struct PoseCase {
  const char* name;
  std::function<std::vector<Beat>(PropAnimTest&)> build;
};

TEST_F(PropAnimTest, PosesAfterGivenTimes) {
  const PoseCase cases[] = {
      {"DaoJu_Rock rocks about the angle held on start; End rests it at exactly 0",
       [](PropAnimTest& f) {
         auto prop = f.Rect("prop");
         // A starting angle other than 0 separates the two rests: the rocking swings 10 either
         // way, to 40 and 20, and comes back to 30, while End goes to 0. The reading a second
         // after End shows that no swing is left running.
         prop->set_localEulerAngles({0, 0, 30});
         auto rock = f.Add<DaoJu_Rock>(prop);
         return std::vector<Beat>{
             Do(0, [rock] { rock->Play(); }),   Expect(0.2, AngleZ(prop), 40),
             Expect(0.4, AngleZ(prop), 20),     Expect(0.6, AngleZ(prop), 40),
             Expect(0.8, AngleZ(prop), 20),     Expect(1.0, AngleZ(prop), 30),
             Do(1.0, [rock] { rock->Play(); }), Do(1.5, [rock] { rock->End(); }),
             Expect(1.5, AngleZ(prop), 0),      Expect(2.5, AngleZ(prop), 0)};
       }},
      {"QieTu switches its object every second; End keeps the state it has",
       [](PropAnimTest& f) {
         // Readings are taken 0.1 s before and after a whole second, so a switch that lands a
         // frame off still passes.
         auto pic = f.Rect("pic");
         auto flip = f.Add<QieTu>(f.Rect("prop"));
         flip->m_trans = pic;
         return std::vector<Beat>{Do(0, [flip] { flip->Play(); }), Expect(0.9, Active(pic), 1),
                                  Expect(1.1, Active(pic), 0),     Expect(1.9, Active(pic), 0),
                                  Expect(2.1, Active(pic), 1),     Do(2.5, [flip] { flip->End(); }),
                                  Expect(4.1, Active(pic), 1)};
       }},
      {"YaoGaiQieTu ended on picture 2 flips on to 3 and 0, then stops",
       [](PropAnimTest& f) {
         auto prop = f.Rect("prop");
         std::vector<Ref<Transform>> pics;
         for (int i = 0; i < 4; ++i) {
           // The pictures are children of the prop in flipping order, and only the first starts
           // active.
           pics.push_back(f.Rect("pic" + std::to_string(i), prop));
           pics.back()->gameObject().SetActive(i == 0);
         }
         auto flip = f.Add<YaoGaiQieTu>(prop);
         // Flips come at 0.5 s (picture 1), 1.0 (2), 1.5 (3) and 2.0 (0). End at 1.25 therefore
         // lets two more through. Had it gone on, picture 0 would have been replaced at 2.5, which
         // the readings at 3.25 would catch.
         flip->value = 0.5f;
         // Read between the flips, which land on frames near every half second.
         return std::vector<Beat>{
             Do(0, [flip] { flip->Play(); }),  Expect(1.25, Active(pics[2]), 1),
             Expect(1.25, Active(pics[1]), 0), Do(1.25, [flip] { flip->End(); }),
             Expect(1.75, Active(pics[3]), 1), Expect(2.25, Active(pics[0]), 1),
             Expect(2.25, Active(pics[3]), 0), Expect(3.25, Active(pics[0]), 1),
             Expect(3.25, Active(pics[1]), 0)};
       }},
      {"ZhaYan flashes its closed eye for 0.1 s every 2 s",
       [](PropAnimTest& f) {
         // The eye is active from the start, so the first flash covers 0 to 0.1 s. The 2 s run
         // from one flash's start to the next: flashes begin at 2 and 4, and at 4.05 the eye is
         // showing again.
         auto eye = f.Rect("closed");
         f.Add<ZhaYan>(f.Rect("face"))->m_trans = eye;
         return std::vector<Beat>{Expect(0.05, Active(eye), 1), Expect(0.15, Active(eye), 0),
                                  Expect(1.95, Active(eye), 0), Expect(2.05, Active(eye), 1),
                                  Expect(2.15, Active(eye), 0), Expect(4.05, Active(eye), 1),
                                  Expect(4.05, ScaleX(eye), 1)};
       }},
      {"LoopDisplayItem shows item 1 at once, then the next every time",
       [](PropAnimTest& f) {
         auto prop = f.Rect("prop");
         // Creation order is the child order the loop follows: b at once, c after 0.5 s, then
         // round to a after 1 s.
         auto a = f.Rect("a", prop), b = f.Rect("b", prop), c = f.Rect("c", prop);
         f.Add<LoopDisplayItem>(prop)->time = 0.5f;
         return std::vector<Beat>{Expect(0, Alpha(a), 0),    Expect(0, Alpha(b), 1),
                                  Expect(0, Alpha(c), 0),    Expect(0.55, Alpha(b), 0),
                                  Expect(0.55, Alpha(c), 1), Expect(1.05, Alpha(a), 1),
                                  Expect(1.05, Alpha(c), 0)};
       }},
      {"Qiehuan's button switches between its two lists",
       [](PropAnimTest& f) {
         auto prop = f.Rect("switch");
         auto s0 = f.Rect("s0"), s1 = f.Rect("s1");
         // Starting with only s0 active gives the first click something to swap and the second
         // something to restore.
         s1->gameObject().SetActive(false);
         auto btn = f.Add<Button>(prop);
         auto sw = f.Add<Qiehuan>(prop);
         sw->Scroll0 = &s0->gameObject();
         sw->Scroll1 = &s1->gameObject();
         // Raises the button's event directly, with no pointer involved. Even the click at 0 comes
         // after the zero-length step that starts the prop.
         auto click = [btn] { btn->onClick.Invoke(); };
         return std::vector<Beat>{
             Do(0, click),   Expect(0, Active(s0), 0),   Expect(0, Active(s1), 1),
             Do(0.1, click), Expect(0.1, Active(s0), 1), Expect(0.1, Active(s1), 0)};
       }},
      {"Animi bobs 5 up and breathes; End stops only the breathing, at scale 1",
       [](PropAnimTest& f) {
         auto prop = f.Rect("prop");
         auto anim = f.Add<Animi>(prop);
         // Both motions run together with a 2 s cycle, so they can be told apart after End at 2.5:
         // the bob is back at its top of 5 at 3 s, while the scale rests at 1.
         anim->isPlay = true;
         anim->isScale = true;
         return std::vector<Beat>{Expect(1, LocalY(prop), 5),       Expect(1, ScaleX(prop), 0.98f),
                                  Expect(2, LocalY(prop), 0),       Expect(2, ScaleX(prop), 1),
                                  Do(2.5, [anim] { anim->End(); }), Expect(3, LocalY(prop), 5),
                                  Expect(3.5, ScaleX(prop), 1)};
       }},
      {"CharacterSampleAnim_idle breathes with its bottom edge still",
       [](PropAnimTest& f) {
         // The height of 200 sets the expected shift. At scale 1.01 half the height is 101, so the
         // centre must rise by 1 to keep the bottom at -100; at 0.99 it is 99, and the centre
         // sinks by 1.
         auto prop = f.Rect("figure", nullptr, {}, {100, 200});
         auto idle = f.Add<CharacterSampleAnim_idle>(prop);
         // Equal limits leave the random duration one possible value, which the fixed reading
         // times need.
         idle->timeMin = idle->timeMax = 2;
         return std::vector<Beat>{Expect(2, ScaleX(prop), 1.01f), Expect(2, LocalY(prop), 1),
                                  Expect(4, ScaleX(prop), 0.99f), Expect(4, LocalY(prop), -1)};
       }},
      {"UIimageShowAndFade holds each state between its fades",
       [](PropAnimTest& f) {
         auto prop = f.Rect("glow");
         auto image = f.Add<Image>(prop);
         // Starting transparent makes the first fade a fade in, done by 0.5 s. The later readings
         // fit holds of about 1 s between 0.5 s fades: opaque until 1.5, clear from 2.0 to 3.0,
         // opaque again by 3.5.
         image->set_color({1, 1, 1, 0});
         f.Add<UIimageShowAndFade>(prop)->changeTime = 0.5f;
         Read alpha = [image] { return image->color().a; };
         return std::vector<Beat>{Expect(0.5, alpha, 1), Expect(1.45, alpha, 1),
                                  Expect(2.1, alpha, 0), Expect(2.95, alpha, 0),
                                  Expect(3.6, alpha, 1)};
       }},
      {"SpriteRendererShowHide fades its renderers and sets them at once",
       [](PropAnimTest& f) {
         auto prop = f.Rect("props");
         // The sprite sits on a child, so the fader has to reach below its own object. Its fade is
         // not linear: three quarters of the alpha is gone halfway, as with a quadratic ease-out,
         // 1 - 0.5 * 0.5 = 0.75. The last reading follows ShowImmediately with no frame between.
         auto sprite = f.Add<SpriteRenderer>(f.Rect("sprite", prop));
         auto fader = f.Add<SpriteRendererShowHide>(prop);
         Read alpha = [sprite] { return sprite->color.a; };
         return std::vector<Beat>{
             Do(0, [fader] { fader->Hide(); }), Expect(0.25, alpha, 0.25f), Expect(0.5, alpha, 0),
             Do(0.5, [fader] { fader->ShowImmediately(); }), Expect(0.5, alpha, 1)};
       }},
      {"SinglePicGradientDisplay fades against the value when not hide-to-display",
       [](PropAnimTest& f) {
         auto prop = f.Rect("pic");
         auto grad = f.Add<SinglePicGradientDisplay>(prop);
         // With the flag off the alpha runs against the value: 1 - 0.25 = 0.75, read after 0.2 s
         // to let the change finish.
         grad->isHide2Display = false;
         return std::vector<Beat>{Do(0, [grad] { grad->Show(0.25f); }),
                                  Expect(0.2, Alpha(prop), 0.75f)};
       }},
      {"MultiPicGradientDisplay cross-fades three pictures along the value",
       [](PropAnimTest& f) {
         auto prop = f.Rect("pics");
         // Three pictures leave two gaps, so a value of 0.25 is halfway through the first gap and
         // p1 stands at 0.5. Neighbouring alphas need not add up to 1: p0 is still at 0.75 then,
         // and p1 keeps 0.25 when the value reaches 1.
         auto p0 = f.Rect("p0", prop), p1 = f.Rect("p1", prop), p2 = f.Rect("p2", prop);
         auto grad = f.Add<MultiPicGradientDisplay>(prop);
         return std::vector<Beat>{Expect(0, Alpha(p0), 1),
                                  Expect(0, Alpha(p1), 0),
                                  Do(0, [grad] { grad->Show(0.25f); }),
                                  Expect(0.2, Alpha(p1), 0.5f),
                                  Expect(0.2, Alpha(p0), 0.75f),
                                  Expect(0.2, Alpha(p2), 0),
                                  Do(0.3, [grad] { grad->Show(1); }),
                                  Expect(0.5, Alpha(p2), 1),
                                  Expect(0.5, Alpha(p1), 0.25f),
                                  Expect(0.5, Alpha(p0), 0)};
       }},
      {"SundownAnim sets the sun, raises the moon and turns the sky, then back",
       [](PropAnimTest& f) {
         auto sun = f.Rect("sun"), moon = f.Rect("moon"), sky = f.Rect("sky");
         // Builds a level path from x 0 to x 100 at height y. The object stays inactive until both
         // arrays are filled, so the path never becomes active without its points.
         auto path = [&f](const char* n, float y) {
           auto go = f.Rect(n);
           go->gameObject().SetActive(false);
           auto p = f.Add<UIMovePath>(go);
           p->posArray = {f.Rect(std::string(n) + "a", nullptr, {0, y}),
                          f.Rect(std::string(n) + "b", nullptr, {100, y})};
           p->timeArray = {0, 1};
           go->gameObject().SetActive(true);
           return p;
         };
         auto sundown = f.Add<SundownAnim>(f.Rect("sky ctrl"));
         sundown->movePath1 = path("down", -200);
         sundown->movePath2 = path("up", 200);
         sundown->sun = sun;
         sundown->moon = moon;
         sundown->BG = sky;
         // World places of the path ends: 960 + 0 and 960 + 100 across, 540 - 200 and 540 + 200
         // up. One Play covers both halves: the sun takes the low path and the moon the high one,
         // then the moon sinks by the low path and the sun returns by the high one.
         const float left = 960, right = 1060, low = 340, high = 740;
         return std::vector<Beat>{Do(0, [sundown] { sundown->Play(); }),
                                  Expect(0.75, WorldX(moon), left),
                                  Expect(1.25, WorldX(sun), right),
                                  Expect(1.25, WorldY(sun), low),
                                  Expect(2.0, WorldX(moon), right),
                                  Expect(2.0, WorldY(moon), high),
                                  Expect(3.0, Alpha(sky), 1),
                                  Expect(4.75, WorldX(moon), right),
                                  Expect(4.75, WorldY(moon), low),
                                  Expect(5.5, WorldY(sun), high),
                                  Expect(6.25, Alpha(sky), 0)};
       }},
      {"Cloud2DMoveAnim from mid-screen takes half the drawn time, then full crossings",
       [](PropAnimTest& f) {
         auto cloud = f.Rect("cloud", nullptr, {}, {200, 50});
         auto anim = f.Add<Cloud2DMoveAnim>(cloud);
         // A fixed 10 s crossing of the 1924 units from -2 to 1922 gives 192.4 units a second.
         // From 960 the edge is 5 s away, so at 2.5 s the cloud is at 1441. It restarts on the
         // left at 5 s and is at -2 + 481 = 479 at 7.5 s.
         anim->durationMin = anim->durationMax = 10;
         Read left = [anim] { return anim->leftPos.x; };
         Read right = [anim] { return anim->rightPos.x; };
         // This reading has a side effect: it kills the cloud's tweens to learn how many there
         // were, so it must be the last beat. A count of 1 shows that playing again replaced the
         // old crossing and did not add a second.
         Read tweensOn = [cloud] { return static_cast<float>(tweens::Kill(*cloud, false)); };
         return std::vector<Beat>{Expect(0, left, -2),
                                  Expect(0, right, 1922),
                                  Expect(2.5, WorldX(cloud), 1441),
                                  Expect(7.5, WorldX(cloud), 479),
                                  Expect(10, WorldX(cloud), 960),
                                  Do(12.5, [anim] { anim->Play(); }),
                                  Expect(12.5, WorldX(cloud), -2),
                                  Expect(17.5, WorldX(cloud), 960),
                                  Expect(17.5, tweensOn, 1)};
       }},
      {"ZhizhuAnim climbs as its thread winds up and lowers as it unwinds",
       [](PropAnimTest& f) {
         auto nest = f.Rect("nest");
         // The spider is given no references, so it has to find these parts through the nest. Keep
         // their names and order as they stand.
         f.Rect("top", nest, {0, 300});
         f.Rect("bottem", nest, {0, -100});
         auto thread = f.Add<Image>(f.Rect("xian", nest));
         auto spider = f.Rect("spider", nest);
         // Seeding, drawing and seeding again lets the test learn the duration the prop will draw.
         // This holds only while the prop's first draw uses the same range and nothing else draws
         // before it.
         random::Seed(11);
         const float d = random::Range(2.0f, 3.0f);
         random::Seed(11);
         f.Add<ZhizhuAnim>(spider);
         // Each leg ends on the first frame at or after its drawn time.
         const double leg = std::ceil(d / kDt) * kDt;
         return std::vector<Beat>{Expect(leg, Fill(thread), 0), Expect(leg, WorldY(spider), 840),
                                  Expect(2 * leg, Fill(thread), 1),
                                  Expect(2 * leg, WorldY(spider), 440)};
       }},
      {"AnimBG streams its items from start to end, spaced by moveTime / n",
       [](PropAnimTest& f) {
         // World x runs from 860 to 1060 in 2 s, or 100 units a second, and two items make a gap
         // of 1 s. At 0.5 s a is at 910 while b still waits at 860, already active; at 2.5 s a has
         // started over and is at 910 again.
         auto from = f.Rect("from", nullptr, {-100, 0}), to = f.Rect("to", nullptr, {100, 0});
         auto a = f.Rect("a"), b = f.Rect("b");
         auto stream = f.Add<AnimBG>(f.Rect("stream"));
         stream->items = {a, b};
         stream->startPos = from;
         stream->endPos = to;
         stream->moveTime = 2;
         return std::vector<Beat>{Expect(0, Active(b), 1),     Expect(0.5, WorldX(a), 910),
                                  Expect(0.5, WorldX(b), 860), Expect(1.5, WorldX(a), 1010),
                                  Expect(1.5, WorldX(b), 910), Expect(2.5, WorldX(a), 910),
                                  Expect(2.5, WorldX(b), 1010)};
       }},
      {"RenWuAnimi nudges, steps on top to its shown place, and goes home behind",
       [](PropAnimTest& f) {
         auto home = f.Rect("home", nullptr, {-300, 0});
         auto shown = f.Rect("shown", nullptr, {200, 50});
         shown->set_localScale({2, 2, 1});
         auto figure = f.Rect("figure", nullptr, {-300, 0});
         // A sibling above the figure makes the order visible: the figure begins at index 2, moves
         // to 3 when shown on top, and is back at 2 after hiding.
         f.Rect("after");
         auto anim = f.Add<RenWuAnimi>(figure);
         anim->showgo = shown;
         anim->hdiego = home;
         // Sets the side of the nudge: from its home at 660 the figure first moves 10 to the left,
         // to 650, before crossing to 1160.
         anim->isLeft = true;
         Read order = [figure] { return static_cast<float>(figure->GetSiblingIndex()); };
         return std::vector<Beat>{
             Do(0, [anim] { anim->Show(); }),   Expect(0.25, LocalY(figure), 0),
             Expect(0.25, WorldX(figure), 650), Expect(0.55, WorldX(figure), 1160),
             Expect(0.55, ScaleX(figure), 2),   Expect(0.55, order, 3),
             Do(1, [anim] { anim->Hide(); }),   Expect(1.55, WorldX(figure), 660),
             Expect(1.55, ScaleX(figure), 1),   Expect(1.55, order, 2)};
       }},
      {"FlyTOText1 rises and fades; a second text within 0.1 s restarts it",
       [](PropAnimTest& f) {
         auto holder = f.Rect("word");
         // The starting height of 20 is what a restart must return to. It is read right after the
         // second text, with no frame between; from there the label climbs to 100 while fading
         // out.
         auto label = f.Rect("label", holder, {0, 20});
         auto fly = f.Add<FlyTOText1>(holder);
         fly->text = f.Add<Text>(label);
         return std::vector<Beat>{
             Do(0, [fly] { fly->Text("+1"); }), Do(0.075, [fly] { fly->Text("+2"); }),
             Expect(0.075, LocalY(label), 20),  Expect(0.15, Alpha(label), 1),
             Expect(0.3, LocalY(label), 100),   Expect(0.3, Alpha(label), 0)};
       }},
      {"EyeWinkAnim closes and opens its eyelid, then again after five seconds",
       [](PropAnimTest& f) {
         // An empty fill is the open eye. The lid is shut by 0.25 s, still shut at 0.35 and open
         // by 0.625. Five seconds later, near 5.625, it closes again, which takes 0.25 s and ends
         // just before the reading at 5.9.
         auto lid = f.Add<Image>(f.Rect("lid"));
         lid->set_fillAmount(0);
         f.Add<EyeWinkAnim>(f.Rect("eye"))->eyelid = lid;
         return std::vector<Beat>{Expect(0.25, Fill(lid), 1), Expect(0.35, Fill(lid), 1),
                                  Expect(0.625, Fill(lid), 0), Expect(5.5, Fill(lid), 0),
                                  Expect(5.9, Fill(lid), 1, 0.05f)};
       }},
      {"NieZiCtrl closes and opens its arms",
       [](PropAnimTest& f) {
         auto tool = f.Rect("tweezers");
         // The arms turn by equal and opposite angles, 1.5 and -1.5, and each move is over within
         // 0.1 s.
         auto n0 = f.Rect("n0", tool), n1 = f.Rect("n1", tool);
         auto ctrl = f.Add<NieZiCtrl>(tool);
         ctrl->n0 = n0;
         ctrl->n1 = n1;
         return std::vector<Beat>{
             Do(0, [ctrl] { ctrl->AnimPlay(); }), Expect(0.1, AngleZ(n0), 1.5f),
             Expect(0.1, AngleZ(n1), -1.5f),      Do(0.2, [ctrl] { ctrl->AnimStop(); }),
             Expect(0.3, AngleZ(n0), 0),          Expect(0.3, AngleZ(n1), 0)};
       }},
      {"ZhenCtrl stitches to its end point and back with its sound",
       [](PropAnimTest& f) {
         auto from = f.Rect("from", nullptr, {0, 0}), to = f.Rect("to", nullptr, {0, -80});
         // Placed far from the path, so that reading 960 before AnimPlay shows the prop brought
         // the needle to its start point by itself. The stitch then goes down 80, from 540 to 460,
         // and back.
         auto needle = f.Rect("needle", nullptr, {500, 500});
         auto ctrl = f.Add<ZhenCtrl>(f.Rect("sewing"));
         ctrl->display = needle;
         ctrl->startPos = from;
         ctrl->endPos = to;
         return std::vector<Beat>{
             Expect(0, WorldX(needle), 960), Do(0, [ctrl] { ctrl->AnimPlay(); }),
             Expect(0, Plays(ZhenCtrl::kStitchSound), 1), Expect(0.25, WorldY(needle), 460),
             Expect(0.5, WorldY(needle), 540)};
       }},
  };
  engine().Get<SoundPlayer>();
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.name);
    root_ = Ref<Transform>(MakeRect("case", canvas_->transform()).get());
    std::vector<Beat> beats = c.build(*this);
    Step(0);  // the props start
    // The zero-length step above lets the props start without moving any tween, so beats at 0 see
    // their initial state.
    now_ = 0;
    for (const Beat& b : beats) {
      RunTo(b.at);
      if (b.act) {
        b.act();
        continue;
      }
      // A failed reading does not end the case, so one run reports every beat that is off, with
      // its time.
      EXPECT_NEAR(b.read(), b.value, b.tolerance) << "at " << b.at << " s";
    }
    DestroyImmediate(root_->gameObject());
    // Delayed calls do not belong to the destroyed objects' tree; one still pending could
    // otherwise fire during the next case.
    delayed::CancelAll();
  }
}

// ---- Pointer, screen and sound rules ----

TEST_F(PropAnimTest, EyeFollowMouseLooksTowardTheHeldFingerAndBack) {
  root_ = Ref<Transform>(MakeRect("face", canvas_->transform()).get());
  auto eye = Ref<RectTransform>(MakeRect("pupil", *root_).get());
  auto follow = eye->gameObject().AddComponent<EyeFollowMouse>();
  follow->xMax = 10;
  follow->yMax = 6;
  // Differs from both the pupil's first place and its upward look, so the return on release cannot
  // be mistaken for either.
  follow->defsultPos = {3, 0};
  // The finger is straight above the face's centre at 960, 540, so the look has no sideways part
  // and the full yMax upward: (0, 6).
  touch_.Press({960, 700});
  EXPECT_EQ(eye->anchoredPosition(), Vec2(0, 6));
  touch_.Hold(3);
  EXPECT_EQ(eye->anchoredPosition(), Vec2(0, 6)) << "the moved pupil keeps looking up";
  touch_.MoveTo({961, 548});
  EXPECT_EQ(eye->anchoredPosition(), Vec2(0, 6)) << "a finger within 30 units changes nothing";
  touch_.Release();
  EXPECT_EQ(eye->anchoredPosition(), Vec2(3, 0));

  // Outside any canvas the eye reports it and stays put.
  Ref<GameObject> loose = GameObject::Create("loose eye");
  // An offset other than zero, so that a pupil moved or reset by mistake would show.
  loose->AddComponent<RectTransform>()->set_anchoredPosition({7, 7});
  loose->AddComponent<EyeFollowMouse>();
  touch_.Press({960, 700});
  EXPECT_TRUE(log_.Contains(LogLevel::Error, EyeFollowMouse::kMissingCanvas));
  EXPECT_EQ(loose->GetComponent<RectTransform>()->anchoredPosition(), Vec2(7, 7));
}

TEST_F(PropAnimTest, LiuHaiSuoJinNarrowsOnlyNotchedLandscapeScreens) {
  struct Case {
    int width, height;
    float expectedWidth;
  };
  // The ratios are about 2.17, 1.78 and 0.46 wide to high. Only the first panel loses width, 128
  // of its 1000; height and position must stay as they were in all three.
  for (const Case& c : {Case{2340, 1080, 872}, Case{1920, 1080, 1000}, Case{1080, 2340, 1000}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    // The resolution has to be in place before the panel's first step, when the component does its
    // work.
    Screen::SetResolution(c.width, c.height);
    Ref<RectTransform> panel = MakeRect("panel", canvas_->transform(), {5, 5}, {1000, 500});
    panel->gameObject().AddComponent<LiuHaiSuoJin>();
    Step(0);
    EXPECT_EQ(panel->sizeDelta(), Vec2(c.expectedWidth, 500));
    EXPECT_EQ(panel->anchoredPosition(), Vec2(5, 5));
    DestroyImmediate(panel->gameObject());
  }
}

TEST_F(PropAnimTest, MyLineJoinsItsEndsAndSwishesAtMostEveryFifthOfASecond) {
  engine().Get<SoundPlayer>();
  Ref<GameObject> a = GameObject::Create("a");
  Ref<GameObject> b = GameObject::Create("b");
  // The ends lie at different depths, 7 here and 3 for the other, to show that the line is drawn
  // with z set to 0.
  b->transform().set_position({4, 2, 7});
  Ref<GameObject> go = GameObject::Create("line");
  auto line = go->AddComponent<LineRenderer>();
  auto my = go->AddComponent<MyLine>();
  my->line = line;
  my->tran1 = &a->transform();
  my->tran2 = &b->transform();
  for (int i = 1; i <= 40; ++i) {  // one second of dragging
    // Moved before the step, so the line drawn in that frame already follows the new place. The
    // last one is 0.25 * 40 = 10.
    a->transform().set_position({0.25f * static_cast<float>(i), 1, 3});
    Step(kDt);
  }
  // Stops the test here if the line lacks its two points, since both are read by index next.
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(0), Vec3(10, 1, 0));
  EXPECT_EQ(line->GetPosition(1), Vec3(4, 2, 0));
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("shua"), 4);
  // The move since the last swish is noted once more; then the still line is silent.
  StepFor(1, kDt);
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("shua"), 5);
  StepFor(1, kDt);
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("shua"), 5);
  // Stopping switches off the whole line object, not just the drawing.
  my->Stop();
  EXPECT_FALSE(go->activeSelf());
}

}  // namespace
