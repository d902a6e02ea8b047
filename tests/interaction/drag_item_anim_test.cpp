/*
 * Runs the reactions that take over an item reaching its target, and checks the item's place, its
 * events, the sounds and the visible pictures at set moments afterwards. The first test is a
 * table: a row puts one reaction on the target, a shared loop performs the same drag, and the
 * row's timed checks follow. They read a shared journal, sound records and log, which the loop
 * clears for each row. The last two tests call their components directly, without any touch.
 */
#include "interaction/drag_item_anim.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/my_widget.h"
#include "interaction/drag_scene.h"
#include "interaction/rotate_controls.h"
#include "presentation/view_item_display.h"

using namespace drag_test;
using game::DragItem;

namespace {

using Journal = std::vector<std::string>;

class DragItemAnimTest : public DragScene {
 protected:
  // An object without a CanvasGroup counts as opaque, so a picture that was never faded reads 1.
  float Alpha(const std::string& name) {
    Ref<CanvasGroup> g = Find(name)->GetComponent<CanvasGroup>();
    return g ? g->alpha() : 1;
  }
  Ref<RectTransform> Rect(const std::string& name, Vec2 pos, Transform* parent = nullptr) {
    return MakeRect(name, parent ? *parent : canvas_->transform(), pos);
  }
  int Count(const std::string& entry) {
    return static_cast<int>(std::count(journal_.begin(), journal_.end(), entry));
  }
};

// Each reaction takes the arriving apple over (it stops following the finger) and hands it
// back in its own way. The apple has one target, so the hand-back sends it home and finishes
// it; the finger is lifted at the arrival.
TEST_F(DragItemAnimTest, EachReactionTakesTheItemOverAndHandsItBack) {
  // The times in checks must ascend, because the loop steps forward from one to the next and
  // cannot go back.
  struct Row {
    std::string name;
    std::function<void(GameObject& target)> setUp;
    // Seconds after the arrival, and what must hold then.
    std::vector<std::pair<double, std::function<void()>>> checks;
  };
  // The rows are built before any apple or pad exists, so their lambdas capture these variables by
  // reference and see the objects of the running row.
  Ref<DragItem> apple;
  // Asking for exactly one finEvent catches a reaction that hands the item back twice, which
  // isFinish alone would not show.
  auto finished = [&] { return apple->isFinish && Count("finEvent") == 1; };
  auto home = [&] { return apple->transform().parent() == &shelf_->transform(); };
  Ref<game::RotatingTouchControl> pad;
  auto report = [&](std::vector<float> values) {
    for (float v : values)
      pad->ValueChangeEvent.Invoke(v);
  };
  auto setUpScrew = [&](GameObject& t, bool loosen) {
    Ref<RectTransform> rock = Rect("WrenchRock", {300, 0});
    Ref<game::BanShouLuoSiAnim> screw;
    if (loosen)
      screw = t.AddComponent<game::BanShouLuoSiAnim2>();
    else
      screw = t.AddComponent<game::BanShouLuoSiAnim>();
    screw->dragItemRotateSlot = rock;
    screw->dragItemSlot = Rect("WrenchSlot", {0, 50}, rock.get());
    screw->luoSiFuShi = Rect("ScrewTop", {300, -100});
    screw->luoSiCeShi = Rect("ScrewSide", {300, -100});
    pad = MakeImage("RubPad", canvas_->transform(), {0, -300}, {400, 400})
              ->gameObject()
              .AddComponent<game::RotatingTouchControl>();
    screw->rotatingTouchControl = pad;
    t.AddComponent<game::ViewItemDisplay>()->displayAnimType = game::DisplayAnimType::Fade;
  };
  auto shown = [&](const std::string& name) {
    return Find(name)->GetComponent<game::ViewItemDisplay>()->isShowing();
  };

  const std::vector<Row> rows = {
      {"plain pause",
       [](GameObject& t) { t.AddComponent<game::DragItemAnimLauncher>(); },
       {{0.9, [&] { EXPECT_TRUE(apple->isInAction) << "held for a second"; }},
        {1.1, [&] { EXPECT_TRUE(finished() && home()); }}}},
      {"into the box",
       [&](GameObject& t) {
         auto box = t.AddComponent<game::Item2BoxAnim>();
         box->content = Rect("Box", {300, -250});
         box->startPos = Rect("Opening", {0, 150}, box->content.get());
         box->endPos = Rect("Inside", {40, 0}, box->content.get());
         box->displayItem = Rect("Lid", {0, 0});
         box->hideItem = Rect("EmptySign", {0, 0});
         // The lid starts invisible and the sign opaque, so the opposite values checked at 1.3 s
         // must come from the reaction's fades.
         game::MyWidget::FadeImmediate(box->displayItem, 0);
       },
       {{0.19,
         [&] {
           EXPECT_LT(Vec3::Distance(apple->transform().position(),
                                    Find("Opening")->transform().position()),
                     0.05f);
           EXPECT_EQ(apple->transform().parent(), &Find("Box")->transform());
         }},
        {0.75,
         [&] {
           EXPECT_TRUE(finished()) << "its home is now its place in the box";
           EXPECT_EQ(apple->transform().parent(), &Find("Box")->transform());
         }},
        {1.3,
         [&] {
           EXPECT_LT(Vec3::Distance(apple->transform().position(),
                                    Find("Inside")->transform().position()),
                     1e-3);
           EXPECT_FLOAT_EQ(Alpha("Lid"), 1);
           EXPECT_FLOAT_EQ(Alpha("EmptySign"), 0);
         }}}},
      {"eaten",
       [&](GameObject& t) {
         // eatAnimFinType keeps its default here, which must leave the food invisible even though
         // the item goes home; the next two rows set it explicitly.
         auto eat = t.AddComponent<game::EatAnim>();
         eat->slot = Rect("Mouth", {300, 100});
       },
       {{0.3,
         [&] {
           EXPECT_EQ(apple->transform().parent(), &Find("Mouth")->transform());
           EXPECT_EQ(Plays("吃东西"), 1);
         }},
        {1.15, [&] { EXPECT_TRUE(apple->isInAction) << "still eating at 1.15 s"; }},
        {1.25,
         [&] {
           EXPECT_TRUE(finished() && home());
           EXPECT_FLOAT_EQ(Alpha("Apple"), 0) << "the food is gone";
         }}}},
      {"tasted and given back",
       [&](GameObject& t) {
         auto eat = t.AddComponent<game::EatAnim>();
         eat->slot = Rect("Mouth", {300, 100});
         eat->eatAnimFinType = game::EatAnimFinTypeEnum::FoodBakcHome;
       },
       {{1.25,
         [&] {
           EXPECT_TRUE(finished() && home());
           EXPECT_FLOAT_EQ(Alpha("Apple"), 1);
         }}}},
      {"moved out of the mouth: handed back too",
       [&](GameObject& t) {
         auto eat = t.AddComponent<game::EatAnim>();
         eat->slot = Rect("Mouth", {300, 100});
         eat->eatAnimFinType = game::EatAnimFinTypeEnum::FoodMoveOut;
       },
       {{1.25,
         [&] {
           EXPECT_FALSE(apple->isInAction) << "the step goes on";
           EXPECT_TRUE(finished() && home());
         }}}},
      {"screw driven in",
       [&](GameObject& t) { setUpScrew(t, false); },
       {{0.3,
         [&] {
           EXPECT_EQ(apple->transform().parent(), &Find("WrenchSlot")->transform());
           EXPECT_EQ(apple->transform().localPosition(), Vec3(0, 0, 0));
         }},
        {0.8,
         [&] {
           EXPECT_FLOAT_EQ(pad->GetComponent<CanvasGroup>()->alpha(), 1);
           report({0.3f, 0.35f, 0.4f});
         }},
        {1.0,
         [&] {
           // The sound count is what proves a single turn: three half turns make 540 degrees,
           // which wraps to the same 180 that is checked at 1.4 s.
           EXPECT_EQ(Plays("转螺丝"), 1) << "one rock and half turn for three reports";
           EXPECT_NE(Find("WrenchRock")->transform().localEulerAngles().z, 0);
         }},
        {1.4,
         [&] {
           EXPECT_NEAR(Find("ScrewTop")->transform().localEulerAngles().z, 180, 0.1);
           EXPECT_EQ(Find("WrenchRock")->transform().localEulerAngles(), Vec3(0, 0, 0));
           report({1.0f, 1.1f, 1.2f});
         }},
        {2.0,
         [&] {
           EXPECT_TRUE(finished() && home()) << "handed back once: one finish";
           EXPECT_EQ(Plays("小成功"), 1);
           EXPECT_EQ(Plays("daojuchuxian"), 1);
           EXPECT_FLOAT_EQ(Alpha("ScrewTop"), 0);
           EXPECT_FLOAT_EQ(Alpha("ScrewSide"), 1);
           EXPECT_FALSE(shown("Target"));
           // A report after the hand-back must not start the ending again. Stepping time inside a
           // check works here because it is the last one of its row.
           report({1.3f});
           StepFor(0.3);
           EXPECT_EQ(Plays("小成功"), 1) << "no second end without a second arrival";
         }}}},
      {"screw loosened",
       [&](GameObject& t) { setUpScrew(t, true); },
       {{0.75,
         [&] {
           EXPECT_FLOAT_EQ(Alpha("ScrewTop"), 1);
           EXPECT_FLOAT_EQ(Alpha("ScrewSide"), 0);
           report({0.5f});
         }},
        {1.4,
         [&] {
           EXPECT_NEAR(Find("ScrewTop")->transform().localEulerAngles().z, 180, 0.1);
           report({1.0f, 1.0f});
         }},
        {2.0,
         [&] {
           EXPECT_TRUE(finished() && home());
           EXPECT_FLOAT_EQ(Alpha("ScrewTop"), 1) << "no screw fades at the end";
           EXPECT_TRUE(shown("Target")) << "hidden only with HideWhenFinish";
         }}}},
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    apple = MakeItem("Apple");
    Ref<Image> target = MakeTarget("Target", {300, 0});
    row.setUp(target->gameObject());
    Step();
    // Only the screw rows have this view. It starts fully shown, so finding it hidden at the end
    // proves that the reaction hid it.
    if (auto view = target->GetComponent<game::ViewItemDisplay>()) view->ShowImmediately();
    Watch(apple);
    apple->ChangeTarget(Ref<Transform>(&target->transform()));
    apple->Play();
    engine().Get<SoundPlayer>().ClearRecords();
    touch_.PressOn("Apple");
    touch_.MoveTo(Screen(target->transform()), 6);
    ASSERT_TRUE(apple->isInAction) << "taken over on arrival";
    // Read after the whole six-step stroke, so the check times count from the end of the stroke,
    // which may be slightly later than the arrival itself.
    const double arrived = Time::time();
    const Vec3 taken = apple->transform().position();
    touch_.MoveTo({200, 200}, 3);
    touch_.Release();
    // The bound is loose because the reaction may already be moving the item: the box opening, for
    // example, lies at -250 + 150 = -100, which is 100 UI units or one world unit below the
    // target.
    EXPECT_LT(Vec3::Distance(apple->transform().position(), taken), 4.0f)
        << "it does not follow the finger";
    for (const auto& [at, check] : row.checks) {
      // Steps only the time still left: after the check at 0.19 s, the one at 0.75 s needs about
      // 0.56 s more. Working from the clock keeps stepping errors from adding up.
      StepFor(arrived + at - Time::time());
      check();
    }
    // Gives tweens and delayed calls that are still pending time to log their errors before the
    // log is read.
    StepFor(1);
    for (const LogLine& l : log_.lines())  // the scene has no effect templates
      if (l.text.find("ParticleManager") == std::string::npos) {
        EXPECT_NE(l.level, LogLevel::Error) << l.text;
      }
    // Names are reused by the next row, so a leftover object could be found in place of the new
    // one. One lookup removes one object, hence the repeated "Step". Children such as "Opening" or
    // "WrenchSlot" go with their parents.
    for (const char* n : {"Apple", "Target", "Box", "Lid", "EmptySign", "Mouth", "WrenchRock",
                          "ScrewTop", "ScrewSide", "RubPad", "Step", "Step"})
      if (Ref<GameObject> g = Find(n)) DestroyImmediate(*g);
    // An old finEvent left here would make finished() fail in the next row.
    journal_.clear();
    log_.Clear();
  }
}

// Reached by name: the object moves onto pos1 and turns as it, turns back 2.5 s later, and an
// item then goes home and finishes.
TEST_F(DragItemAnimTest, AnimTestMovesOntoItsPointAndBack) {
  Ref<DragItem> apple = MakeItem("Apple");
  Step();
  Watch(apple);
  // The apple is never dragged to this distant target, so the finish checked at the end comes from
  // the reaction handing it back.
  apple->ChangeTarget(Ref<Transform>(&MakeTarget("Far", {800, 400})->transform()));
  apple->Play();
  Ref<RectTransform> spot = Rect("Spot", {300, 200});
  spot->set_localEulerAngles({0, 0, 40});
  Ref<game::AnimTest> anim = Rect("Tester", {0, 0})->gameObject().AddComponent<game::AnimTest>();
  anim->pos1 = spot;
  anim->gameObject().SendMessage("AnimPlay", Value(Ref<GameObject>(&apple->gameObject())));
  StepFor(0.55);
  EXPECT_LT(Vec3::Distance(apple->transform().position(), spot->position()), 1e-3);
  EXPECT_NEAR(apple->transform().eulerAngles().z, 40, 0.01);
  StepFor(2.5);
  EXPECT_NEAR(apple->transform().eulerAngles().z, 0, 0.01);
  EXPECT_TRUE(apple->isFinish);
  EXPECT_EQ(Count("finEvent"), 1);
}

// The knife's cut sounds and sparkles at most once per 0.25 s of game time, strictly more.
TEST_F(DragItemAnimTest, KnifeCutsAtMostEveryQuarterSecond) {
  Ref<game::KnifeAnim> knife = Rect("Knife", {0, 0})->gameObject().AddComponent<game::KnifeAnim>();
  Ref<ParticleSystem> sparks = Rect("Sparks", {0, 0})->gameObject().AddComponent<ParticleSystem>();
  knife->liZi = sparks;
  Step();
  EXPECT_FALSE(sparks->gameObject().activeSelf());
  // Play is called every 0.04 s. Six frames make 0.24 s, too short; seven make 0.28 s, so cuts
  // fall on frames 0, 7 and 14. The next would be frame 21, just past the loop's last frame, 20.
  for (int frame = 0; frame < 21; ++frame) {
    knife->Play();
    Step(0.04);
  }
  EXPECT_EQ(Plays("shua"), 3) << "at frames 0, 7 and 14: 0.28 s apart, never 0.24";
  EXPECT_TRUE(sparks->gameObject().activeSelf());
}

}  // namespace
