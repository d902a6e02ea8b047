/*
 * Checks how small looping UI and sprite animations pose their objects at chosen game times, and
 * how they stop. The first part is a table: a case adds one component to an image, the
 * parameterised test steps the clock from sample to sample, and Read fetches the property to
 * compare. The second part covers rules the table can't express, such as ending, restarting,
 * pooling, clamping and resetting on disable. The last part plays a three-slide show in which
 * captions, sound, panel and end message must keep to one timeline.
 */
#include "presentation/sprite_canvas_anim.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/coordinate_conversion.h"
#include "motion_fixture.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "presentation/object_pool.h"
#include "presentation/ui_scale_anim.h"
#include "presentation/view_item_display.h"
#include "support/ui_fixture.h"

using namespace engine;
using namespace game;
using namespace presentation_tests;

namespace {

// Stands at the receiving end of a show's finish message. The count, rather than a flag, lets the
// tests tell one ending from two.
class SlideEndProbe : public Behaviour {
 public:
  int plays = 0;
  void Play() { ++plays; }
};
// The initialiser runs before any test starts, so the class and its Play method can already be
// found by their string names when a message is sent.
const auto kRegSlideEndProbe =
    Register<SlideEndProbe, Behaviour>("SlideEndProbe").Method("Play", &SlideEndProbe::Play);

// ---- Poses over time: one fresh engine per case, so that clock-driven pieces start at 0 ----

enum class Prop {
  LocalX,
  LocalY,
  WorldX,
  WorldY,
  ScaleX,
  ScaleY,
  AngleZ,
  Alpha,
  ImageAlpha,
  AnchorY
};

// One expected reading. The times in the table are multiples of 0.125 s, the length of a kDt
// frame, so each sample falls on a frame boundary with no rounding in the sum.
struct Sample {
  double at;  // game seconds since the first frame began
  Prop prop;
  float value;
};

struct PoseCase {
  const char* name;
  // Runs once, before the first frame. It may also hold checks on the state right after creation,
  // as the water cases do.
  std::function<void(GameObject&)> add;
  std::vector<Sample> samples;  // in time order
};

// Test names show the case, not its bytes.
void PrintTo(const PoseCase& c, std::ostream* os) {
  *os << c.name;
}

class SpritePose : public testing_support::UITest, public ::testing::WithParamInterface<PoseCase> {
 protected:
  // World positions come back relative to start_, so a case needn't know where the canvas lies.
  // DeltaAngle folds the angle into the half turn either side of zero: a stored 320 reads as -40.
  // Alpha and ImageAlpha dereference the component unchecked, so use them only where the object
  // has one; AnchorY throws std::bad_cast on a plain Transform.
  float Read(Transform& t, Prop p) const {
    switch (p) {
      case Prop::LocalX:
        return t.localPosition().x;
      case Prop::LocalY:
        return t.localPosition().y;
      case Prop::WorldX:
        return t.position().x - start_.x;
      case Prop::WorldY:
        return t.position().y - start_.y;
      case Prop::ScaleX:
        return t.localScale().x;
      case Prop::ScaleY:
        return t.localScale().y;
      case Prop::AngleZ:
        return mathf::DeltaAngle(0, t.localEulerAngles().z);
      case Prop::Alpha:
        return t.gameObject().GetComponent<CanvasGroup>()->alpha();
      case Prop::ImageAlpha:
        return t.gameObject().GetComponent<Image>()->color().a;
      case Prop::AnchorY:
        return dynamic_cast<RectTransform&>(t).anchoredPosition().y;
    }
    // Reached only if p holds a value outside the enumerators; a new Prop needs its own case
    // above, or it reads as 0.
    return 0;
  }
  Vec3 start_;
};

TEST_P(SpritePose, AfterGivenTimes) {
  const PoseCase& c = GetParam();
  Ref<Canvas> canvas = MakeCanvas("Canvas");
  Ref<Image> image = MakeImage("thing", canvas->transform());
  Transform& t = image->transform();
  // Has to come before the case's add, which may move or turn the object at once.
  start_ = t.position();
  c.add(image->gameObject());
  double now = 0;
  for (const Sample& s : c.samples) {
    // Steps only the difference from the previous sample, hence the time order. Two samples with
    // the same time ask for 0 s, so both properties are read from the same pose.
    StepFor(s.at - now, kDt);
    now = s.at;
    EXPECT_NEAR(Read(t, s.prop), s.value, 1e-3) << "at " << s.at << " s";
  }
}

// Many eased values follow a quadratic ease-out, which at half time has covered 1 - 0.5 * 0.5 =
// 0.75 of its way. A 1 s leg from 1 to 0.9 thus reads 1 - 0.1 * 0.75 = 0.925 at 0.5 s, and the way
// back reads 0.9 + 0.075 = 0.975 at 1.5 s. The pingpang cases are linear instead: half the time
// gives half the way.
const PoseCase kPoseCases[] = {
    {"Canvas_Animi_fades_to_value1_then_back_to_value0",
     [](GameObject& go) { AddTo<Canvas_Animi>(go, [](Canvas_Animi& a) { a.isDOFade = true; }); },
     {{0.5, Prop::Alpha, 1},
      {1.5, Prop::Alpha, 0.25f},
      {2, Prop::Alpha, 0},
      {2.5, Prop::Alpha, 0.75f},
      {3, Prop::Alpha, 1}}},
    {"Canvas_AnimiNew_blinks_dim_in_the_first_half_of_each_second",
     [](GameObject& go) { AddTo<Canvas_AnimiNew>(go)->Play(); },
     {{12.25, Prop::Alpha, 0.5f}, {12.75, Prop::Alpha, 1}, {13.25, Prop::Alpha, 0.5f}}},
    {"Scale_animi_breathes_between_1_and_0_9",
     [](GameObject& go) {
       AddTo<Scale_animi>(go, [](Scale_animi& a) {
         // Despite the name this acts as the depth of the squeeze: 1 - 0.1 gives the 0.9 expected
         // after 1 s.
         a.speeds = 0.1f;
         a.isPlay = true;
       });
     },
     {{0.5, Prop::ScaleX, 0.925f},
      {1, Prop::ScaleY, 0.9f},
      {1.5, Prop::ScaleX, 0.975f},
      {2, Prop::ScaleX, 1}}},
    {"Scale_animi_pulses_the_image_alpha",
     [](GameObject& go) { AddTo<Scale_animi>(go, [](Scale_animi& a) { a.iscolor = true; }); },
     {{0.5, Prop::ImageAlpha, 0.625f},
      {1, Prop::ImageAlpha, 0.5f},
      {1.5, Prop::ImageAlpha, 0.875f},
      {1.5, Prop::ScaleX, 1}}},
    {"Move_Animi_bobs_on_both_axes",
     [](GameObject& go) { AddTo<Move_Animi>(go, [](Move_Animi& a) { a.isPlay = true; }); },
     {{0.5, Prop::LocalX, 3.75f},
      {0.5, Prop::LocalY, 3.75f},
      {1, Prop::LocalY, 5},
      {2, Prop::LocalX, 0},
      {2.5, Prop::LocalY, 3.75f}}},
    {"Move_rises_along_its_up_axis",
     [](GameObject& go) {
       go.transform().set_localEulerAngles({0, 0, 90});  // up is world -x
       AddTo<Move>(go, [](Move& m) {
         m.isMove = true;
         m.speed = 100;
         // Turns off the sideways sway, so that the rise alone accounts for the sampled position.
         m.speed2 = 0;
       });
     },
     {{1, Prop::LocalX, -100}, {1, Prop::LocalY, 0}}},
    {"pingpang_sways_sideways_half_a_unit",
     [](GameObject& go) { AddTo<pingpang>(go); },
     {{0.25, Prop::WorldX, 0.125f}, {0.5, Prop::WorldX, 0.25f}, {0.75, Prop::WorldX, 0.125f}}},
    {"pingpang_bobs_in_world_space",
     [](GameObject& go) { AddTo<pingpang>(go, [](pingpang& p) { p.isWS = true; }); },
     {{0.25, Prop::WorldY, 0.125f}, {1, Prop::WorldY, 0}}},
    {"pingpang_bobs_50_local_units_at_its_speed",
     [](GameObject& go) {
       AddTo<pingpang>(go, [](pingpang& p) {
         p.isWS = true;
         // With isWS set, index 1 selects the bob in local units in place of the small world-space
         // one of the case before.
         p.index = 1;
         p.speed = 1;
       });
     },
     {{0.5, Prop::LocalY, 25}, {1, Prop::LocalY, 50}, {1.5, Prop::LocalY, 25}}},
    {"pingpang_squashes_slowly",
     [](GameObject& go) { AddTo<pingpang>(go, [](pingpang& p) { p.isScale1 = true; }); },
     {{0.5, Prop::ScaleY, 0.95f}, {1, Prop::ScaleY, 0.9f}, {2, Prop::ScaleY, 1}}},
    {"pingpang_spins_5_degrees_a_frame",
     [](GameObject& go) { AddTo<pingpang>(go, [](pingpang& p) { p.isRot = true; }); },
     {{1, Prop::AngleZ, -40}}},
    {"WaterDisplayAnim_rises_to_half",
     [](GameObject& go) {
       Ref<RectTransform> water(dynamic_cast<RectTransform*>(&go.transform()));
       // The fields are filled in by the callback because the component already uses them during
       // creation: the water must be at startY as soon as AddTo returns, without a frame in
       // between.
       auto anim = AddTo<WaterDisplayAnim>(go, [&](WaterDisplayAnim& w) {
         w.waterImg = water;
         w.startY = -200;
         w.endY = 0;
       });
       EXPECT_FLOAT_EQ(water->anchoredPosition().y, -200);
       EXPECT_FLOAT_EQ(go.GetComponent<CanvasGroup>()->alpha(), 0) << "empty when created";
       // Half full lies midway between -200 and 0, at -100. The 1 s rise eases out, so at 0.5 s it
       // reads -200 + 100 * 0.75 = -125.
       anim->UpdateDisplay(0.5f, 1);
       EXPECT_FLOAT_EQ(go.GetComponent<CanvasGroup>()->alpha(), 1) << "visible at once";
     },
     {{0.5, Prop::AnchorY, -125}, {1, Prop::AnchorY, -100}}},
    {"WaterDisplayAnim_stays_almost_invisible_below_a_tenth",
     [](GameObject& go) {
       Ref<RectTransform> water(dynamic_cast<RectTransform*>(&go.transform()));
       // A level of 0.05 must leave the water at startY, unlike the half level above, and bring
       // alpha only to 0.005. The table's tolerance of 0.001 still tells that from 0.
       AddTo<WaterDisplayAnim>(go, [&](WaterDisplayAnim& w) {
         w.waterImg = water;
         w.startY = -200;
       })->UpdateDisplay(0.05f, 1);
     },
     {{1, Prop::Alpha, 0.005f}, {1, Prop::AnchorY, -200}}},
};

// The case name becomes part of the test name, where googletest accepts only letters, digits and
// underscores and wants no duplicates; that is why a case says 0_9 and not 0.9.
INSTANTIATE_TEST_SUITE_P(Motion, SpritePose, ::testing::ValuesIn(kPoseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Loop and stop rules ----

class SpriteAnimTest : public CanvasMotionTest {};

TEST_F(SpriteAnimTest, ScaleAnimiEndsAtScaleOneAndBreathesAgainFromThere) {
  Ref<RectTransform> rt = MakeRect("button", canvas_->transform());
  auto anim = AddTo<Scale_animi>(rt->gameObject(), [](Scale_animi& a) {
    a.speeds = 0.1f;
    a.isPlay = true;
  });
  Run(0.5);
  anim->End();
  EXPECT_EQ(rt->localScale(), Vec3(1, 1, 1));
  // A chain that survived End would move the scale away from 1 during these two frames.
  Run(0.25);
  EXPECT_EQ(rt->localScale(), Vec3(1, 1, 1));
  anim->Play();
  Run(0.5);
  EXPECT_NEAR(rt->localScale().x, 0.925f, 1e-4) << "from 1 again";

  // A second Play runs a second chain; End stops the newer one only.
  anim->Play();
  anim->End();
  Run(0.25);
  EXPECT_LT(rt->localScale().x, 1) << "the first chain goes on";
}

// Both animations share one counter, so the final 2 also shows that the first one raised no
// further event while the second was running.
TEST_F(SpriteAnimTest, CanvasAnimsFinishAtAlphaZeroWithTheirEvent) {
  Ref<RectTransform> light = MakeRect("light", canvas_->transform());
  auto fade = AddTo<Canvas_Animi>(light->gameObject());
  int finished = 0;
  fade->finEvent.AddListener([&] { ++finished; });
  Run(kDt);
  fade->Play();
  Run(1.5);
  fade->Finish();
  // Read before another frame runs: Finish itself has to set the alpha, not a later update.
  EXPECT_FLOAT_EQ(fade->canvasGroup->alpha(), 0);
  Run(2);
  EXPECT_FLOAT_EQ(fade->canvasGroup->alpha(), 0) << "the ping-pong is over";
  EXPECT_EQ(finished, 1);

  Ref<RectTransform> lamp = MakeRect("lamp", canvas_->transform());
  auto blink = AddTo<Canvas_AnimiNew>(lamp->gameObject());
  blink->finEvent.AddListener([&] { ++finished; });
  blink->Play();
  Run(0.5);
  blink->Finish();
  Run(1);
  EXPECT_FLOAT_EQ(blink->canvasGroup->alpha(), 0);
  EXPECT_EQ(finished, 2);
}

TEST_F(SpriteAnimTest, MoveAnimiEndFreezesBothAxes) {
  Ref<GameObject> go = GameObject::Create("piece");
  auto bob = AddTo<Move_Animi>(*go, [](Move_Animi& a) { a.isPlay = true; });
  Run(0.5);
  bob->End();
  // Taken after End, so the test leaves open where End puts the piece and demands only that it
  // stays there.
  const Vec3 p = go->transform().localPosition();
  Run(1);
  EXPECT_EQ(go->transform().localPosition(), p);
}

// The limit is tested before the move within a frame. Frame one starts at 390, below 400, and adds
// 100 * 0.125 = 12.5 to reach 402.5. Frame two starts past 400, flips speed2 first and so moves
// back by 12.5 to 390.
TEST_F(SpriteAnimTest, MoveTurnsAtTheSwayLimitAndReturnsToThePool) {
  // Move is never handed this pool, so it must exist before the trigger call below.
  auto pool = GameObject::Create("pool")->AddComponent<SinglePool>();
  Ref<GameObject> balloon = GameObject::Create("balloon(Clone)");
  balloon->transform().set_localPosition({390, 0, 0});
  auto move = AddTo<Move>(*balloon, [](Move& m) {
    m.isMove = true;
    m.speed = 0;
    m.speed2 = 100;
  });
  Run(kDt);
  EXPECT_NEAR(balloon->transform().localPosition().x, 402.5f, 1e-3);
  EXPECT_FLOAT_EQ(move->speed2, 100) << "the frame began below 400";
  Run(kDt);
  EXPECT_FLOAT_EQ(move->speed2, -100);
  EXPECT_NEAR(balloon->transform().localPosition().x, 390, 1e-3);

  Ref<GameObject> over = GameObject::Create("over");
  // Called directly, so no physics step or real overlap is needed. The balloon must end up
  // inactive and filed under its full object name, "(Clone)" included.
  move->OnTriggerEnter2D(*over->AddComponent<BoxCollider2D>());
  EXPECT_FALSE(balloon->activeSelf());
  ASSERT_EQ(pool->pool["balloon(Clone)"].size(), 1u);
}

TEST_F(SpriteAnimTest, MoveItemAnimShowsThePictureOfTheDirection) {
  Ref<RectTransform> item = MakeRect("item", canvas_->transform());
  std::vector<Ref<RectTransform>> pictures;
  for (const char* name : {"up", "down", "left", "right"})
    pictures.push_back(MakeRect(name, *item));
  AddTo<MoveItemAnim>(item->gameObject(), [&](MoveItemAnim& m) {
    m.up = pictures[0].get();
    m.down = pictures[1].get();
    m.left = pictures[2].get();
    m.right = pictures[3].get();
  });
  // Gives the component a frame at the starting place, so that the later moves are measured from
  // there.
  Step(kDt);
  auto shown = [&] {
    std::string s;
    for (const auto& p : pictures)
      if (p->gameObject().activeSelf()) s += p->gameObject().name() + " ";
    return s;
  };
  // Positions are set in world space while the thresholds are meant in UI units, hence the factor
  // on every offset below.
  const float unit = CoordinateConversion::UIDistance2World;
  item->set_position(item->position() + Vec3{8 * unit, 0, 0});
  Step(kDt);
  EXPECT_EQ(shown(), "up down left right ") << "8 units is too little";
  // Only 4 units more, less than the 8 that did nothing, yet the picture changes: small moves add
  // up (8 + 4 = 12) because the reference place stays put until a direction is shown.
  item->set_position(item->position() + Vec3{4 * unit, 0, 0});
  Step(kDt);
  EXPECT_EQ(shown(), "right ");
  // Both axes move here; the larger one, 20 down against 5 right, decides the picture.
  item->set_position(item->position() + Vec3{5 * unit, -20 * unit, 0});
  Step(kDt);
  EXPECT_EQ(shown(), "down ");
}

TEST_F(SpriteAnimTest, MoveLimitClampsAndShowsTheArrowsThatLeadOn) {
  Ref<RectTransform> content = MakeRect("content", canvas_->transform(), {-600, 30});
  Ref<GameObject> leftArrow = GameObject::Create("jt1");
  Ref<GameObject> rightArrow = GameObject::Create("jt2");
  // The arrows start in the opposite of the expected state, so both have to be switched for the
  // first checks to hold.
  rightArrow->SetActive(false);
  AddTo<Move_Limit>(content->gameObject(), [&](Move_Limit& m) {
    m.minx = -500;
    m.maxx = 0;
    m.miny = -100;
    m.maxy = 100;
    m.jt1 = leftArrow;
    m.jt2 = rightArrow;
  });
  Step(kDt);
  EXPECT_EQ(content->localPosition(), Vec3(-500, 30, 0));
  EXPECT_FALSE(leftArrow->activeSelf());
  EXPECT_TRUE(rightArrow->activeSelf());
  // x lies strictly between -500 and 0, so both arrows show; y is clamped from 500 to 100, and
  // sitting at that limit hides neither arrow.
  content->set_localPosition({-250, 500, 0});
  Step(kDt);
  EXPECT_EQ(content->localPosition(), Vec3(-250, 100, 0));
  EXPECT_TRUE(leftArrow->activeSelf());
  EXPECT_TRUE(rightArrow->activeSelf());
}

TEST_F(SpriteAnimTest, Pingpang2HandLoopsAndResetsWhenDisabled) {
  Ref<RectTransform> hint = MakeRect("hint", canvas_->transform());
  Ref<RectTransform> hand = MakeRect("hand", *hint, {0, 0});
  Ref<RectTransform> press = MakeRect("press", *hint, {100, 0});
  Ref<RectTransform> from = MakeRect("from", *hint, {0, -50});
  hand->gameObject().AddComponent<CanvasGroup>();
  auto loop = AddTo<pingpang2>(hint->gameObject(), [&](pingpang2& p) {
    p.shou = &hand->gameObject();
    p.shou1 = &press->gameObject();
    p.shou2 = &from->gameObject();
    p.isWS = true;
  });
  auto alpha = [&] { return hand->gameObject().GetComponent<CanvasGroup>()->alpha(); };
  StepFor(0.5, 1.0 / 64);
  EXPECT_NEAR(hand->localPosition().x, 75, 1e-2);
  StepFor(0.5 + 0.15, 1.0 / 64);
  EXPECT_NEAR(hand->localScale().x, 0.75f, 2e-2) << "pressing";
  StepFor(0.15 + 0.3 + 0.1, 1.0 / 64);
  EXPECT_NEAR(hand->localScale().x, 0.5f, 1e-4) << "held";
  EXPECT_NEAR(alpha(), 0.5f, 5e-2) << "fading";
  // Stops on the first frame that is opaque again, before the next round carries the hand away.
  // The cap of 30 frames, about 0.47 s, keeps a loop that never restarts from hanging the test.
  for (int i = 0; i < 30 && alpha() < 1; ++i)
    Step(1.0 / 64);
  EXPECT_EQ(hand->localPosition(), Vec3(0, -50, 0)) << "faded out, then back at the start point";
  EXPECT_EQ(hand->localScale(), Vec3(1, 1, 1));

  StepFor(1.1, 1.0 / 64);  // mid-press
  // Disabling must restore position, scale and alpha within the call itself, since the checks
  // follow with no frame between.
  loop->set_enabled(false);
  EXPECT_EQ(hand->localPosition(), Vec3(0, -50, 0));
  EXPECT_EQ(hand->localScale(), Vec3(1, 1, 1));
  EXPECT_FLOAT_EQ(alpha(), 1);
  StepFor(1, 1.0 / 64);
  EXPECT_EQ(hand->localPosition(), Vec3(0, -50, 0)) << "nothing runs while disabled";
}

// ---- Slide show ----

class SlideProjectorTest : public SpriteAnimTest {
 protected:
  void SetUp() override {
    SpriteAnimTest::SetUp();
    // Makes the sound far longer than the 11 s show, so a Stopped record can only mean that the
    // projector stopped it.
    engine().Get<SoundPlayer>().SetDefaultDuration(100);
    receiver_ = GameObject::Create("receiver")->AddComponent<SlideEndProbe>();
  }
  // Builds a complete projector and points content_, caption_ and display_ at it, so after a
  // second call they no longer refer to the first show. receiver_ is shared, and its count runs on
  // across shows.
  Ref<SlideProjector> Make(bool stay = false) {
    Ref<RectTransform> panel = MakeRect("projector", canvas_->transform());
    panel->gameObject().AddComponent<ViewItemDisplay>();
    content_ = MakeRect("content", *panel);
    std::vector<Ref<Transform>> slides;
    for (int i = 0; i < 3; ++i)
      slides.emplace_back(
          MakeRect("slide" + std::to_string(i), *content_, {1920.0f * static_cast<float>(i + 1), 0})
              .get());
    caption_ = MakeRect("caption", *panel)->gameObject().AddComponent<Text>();
    caption_->set_text("placeholder");
    auto p = AddTo<SlideProjector>(panel->gameObject(), [&](SlideProjector& s) {
      s.content = content_.get();
      s.items = slides;
      s.texts = {"One", "第二张", "Three"};
      // Each slide takes 1 s more than its time here, and the first comes after 1 s: slides at 1,
      // 1 + 1 + 2 = 4 and 4 + 1 + 3 = 8 s, the end at 8 + 1 + 2 = 11 s.
      s.durationTimes = {2, 3, 2};
      s.messageTxt = caption_;
      s.stayWhenFinish = stay;
      s.finMsg.TargetGO = &receiver_->gameObject();
    });
    StepFrames(2, kDt);  // the projector's start, then its typewriter's
    display_ = panel->gameObject().GetComponent<ViewItemDisplay>();
    return p;
  }
  // Null as long as no sound of that name was played, which the tests use to show that no slide
  // has come yet.
  const SoundPlayRecord* Sound() { return engine().Get<SoundPlayer>().LastPlay("放映机"); }

  Ref<SlideEndProbe> receiver_;
  Ref<RectTransform> content_;
  Ref<Text> caption_;
  Ref<ViewItemDisplay> display_;
};

TEST_F(SlideProjectorTest, SlidesFollowTheirCaptionTimesAndTheShowEndsOnce) {
  auto show = Make();
  EXPECT_EQ(caption_->text(), "") << "the typewriter took the caption text";
  show->Play();
  EXPECT_TRUE(display_->isShowing());
  // Stops one frame short of the first slide; the next single frame must bring both slide and
  // sound. The end of the show is pinned down the same way, at 10.875 and 11 s.
  Run(0.875);
  EXPECT_EQ(Sound(), nullptr);
  Run(0.125);
  EXPECT_EQ(show->currentIndex, 0) << "first slide at 1 s";
  ASSERT_NE(Sound(), nullptr);
  Run(2.5);  // 3.5 s
  // Slide i sits at 1920 * (i + 1), so the content moves the same distance left to bring it into
  // place: -1920 for the first, -3840 for the second.
  EXPECT_NEAR(content_->localPosition().x, -1920, 1e-2);
  EXPECT_EQ(caption_->text(), "One");
  Run(0.5);
  EXPECT_EQ(show->currentIndex, 1) << "second slide at 4 s";
  Run(1.5);  // 5.5 s: one character a second
  EXPECT_EQ(caption_->text(), "第");
  Run(2);  // 7.5 s
  EXPECT_EQ(caption_->text(), "第二张");
  EXPECT_NEAR(content_->localPosition().x, -3840, 1e-2);
  Run(0.5);
  EXPECT_EQ(show->currentIndex, 2) << "third slide at 8 s";
  Run(2.875);
  EXPECT_EQ(receiver_->plays, 0);
  EXPECT_EQ(Sound()->state, SoundPlayRecord::State::Playing);
  Run(0.125);
  EXPECT_EQ(receiver_->plays, 1) << "the show ends at 11 s";
  EXPECT_EQ(Sound()->state, SoundPlayRecord::State::Stopped);
  EXPECT_FALSE(display_->isShowing()) << "the panel leaves";
  Run(10);
  EXPECT_EQ(receiver_->plays, 1);
}

TEST_F(SlideProjectorTest, SkipEndsAtOnceAndCancelsTheSlidesStillDue) {
  auto show = Make();
  show->Play();
  // At 5 s the second slide is up and the third is due at 8 s. The 10 s run after the skip passes
  // both that time and the regular end at 11 s, so anything left scheduled would show.
  Run(5);
  show->Skip();
  EXPECT_EQ(receiver_->plays, 1);
  EXPECT_EQ(Sound()->state, SoundPlayRecord::State::Stopped);
  EXPECT_FALSE(display_->isShowing());
  Run(10);
  EXPECT_EQ(show->currentIndex, 1) << "no slide after the skip";
  EXPECT_EQ(receiver_->plays, 1) << "the show ended once";
  show->Skip();
  EXPECT_EQ(receiver_->plays, 1);

  // Skipped before the first slide: no slide comes at all.
  auto early = Make(true);
  early->Play();
  Run(0.5);
  early->Skip();
  // 2 because the first show already counted 1.
  EXPECT_EQ(receiver_->plays, 2);
  EXPECT_TRUE(display_->isShowing()) << "a panel that stays when finished stays";
  Run(5);
  // Index 0 alone proves little, as the first slide has that index too; the unchanged sound count
  // below is what shows that none came. The 1 is left from the first show, which played its sound
  // once for two slides.
  EXPECT_EQ(early->currentIndex, 0);
  EXPECT_EQ(engine().Get<SoundPlayer>().PlayCount("放映机"), 1) << "no slide, no sound";
}

}  // namespace
