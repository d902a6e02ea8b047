/*
 * Plays the UI animation presets on a single fixture item and checks the pose each one starts
 * from, the pose it ends in and the time between. PlayAll starts the move, rotate, scale and fade
 * parts together and hands back the tween that ends last; ExpectPose then reads the item's
 * transform and its group's alpha. The table test steps frames of fixed length, while the other
 * tests mostly look at the result straight after a call. Presets are shared instances, so a test
 * that changes settings builds its own or works on a Copy.
 */
#include "presentation/anim_settings.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::AnimationType;
using game::AnimSettings;
using game::DefaultUIAnim;
using game::MoveDirection;
using game::UIAnimatorSample;

namespace {

class AnimSettingsTest : public testing_support::UITest {
 protected:
  // An item on a 1920 x 1080 overlay canvas, resting at (30, 40) at full size and opacity.
  void SetUp() override {
    canvas_ = MakeCanvas("Canvas");
    item_ = MakeRect("item", canvas_->transform(), {30, 40});
    group_ = item_->gameObject().AddComponent<CanvasGroup>();
    Step();
  }

  // Plays all four parts as a display does and reports the longest tween.
  Tween PlayAll(const AnimSettings& a, std::vector<Tween>* all = nullptr) {
    // Stays a default, inactive tween when no part is enabled; the test of disabled parts relies
    // on that.
    Tween longest;
    // Lies below any real end time, so a tween that ends at 0, as in the FadeFast presets, is
    // still picked.
    double longestEnd = -1;
    // A braced list is evaluated in order before the loop body runs, so all four parts have
    // started by the time the first handle is looked at.
    for (Tween t : {UIAnimatorSample::Move(*item_, kStart, a, false),
                    UIAnimatorSample::Rotate(*item_, {}, a, false),
                    UIAnimatorSample::Scale(*item_, {1, 1, 1}, a, false),
                    UIAnimatorSample::Fade(*item_, 1, a, false)}) {
      if (!t.IsActive()) continue;
      if (all) all->push_back(t);
      // The delay counts too: 0.2 s after a delay of 0.5 s ends at 0.7 and outlasts an undelayed
      // 0.55. On a tie the earlier part in the list is kept.
      double end = t.Duration() + t.Delay();
      if (end > longestEnd) {
        longest = t;
        longestEnd = end;
      }
    }
    return longest;
  }

  static constexpr Vec3 kStart{30, 40, 0};
  Ref<Canvas> canvas_;
  Ref<RectTransform> item_;
  Ref<CanvasGroup> group_;
};

// The expected look of the item at one instant. One number is enough for the scale, as the poses
// in the table scale all axes alike.
struct Pose {
  Vec3 pos;
  Vec3 euler;
  float scale;
  float alpha;
};

// Compares the live item with a pose. The rotation check takes the absolute value of the
// quaternion dot product, because q and -q turn an object the same way; 1 means equal. Position z
// is not compared.
void ExpectPose(const RectTransform& rt, const CanvasGroup& g, const Pose& p,
                const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_NEAR(rt.anchoredPosition3D().x, p.pos.x, 1e-3);
  EXPECT_NEAR(rt.anchoredPosition3D().y, p.pos.y, 1e-3);
  // Equivalent Euler triples describe one rotation.
  EXPECT_NEAR(std::fabs(Quat::Dot(rt.localRotation(), Quat::Euler(p.euler))), 1, 1e-4);
  EXPECT_NEAR(rt.localScale().x, p.scale, 1e-4);
  EXPECT_NEAR(g.alpha(), p.alpha, 1e-4);
}

TEST_F(AnimSettingsTest, EveryPresetStartsEndsAndFinishesOnTime) {
  // In presets must end here and Out presets must begin here, so each case spells out only its far
  // end.
  const Pose rest{kStart, {}, 1, 1};
  struct Case {
    const char* name;
    // A function that returns a reference, so the loop can call it twice and compare addresses.
    std::function<AnimSettings&()> preset;
    AnimationType type;
    // Length plus delay of the part that ends last, in seconds.
    double duration;
    Pose from;  // right after the start
    Pose to;    // at the end
  };
  // A move replaces one axis and keeps the other: from the left the item starts at x = -1920 with
  // y still 40, from above at y = 1080 with x still 30.
  const float w = 1920, h = 1080, tiny = 0.001f;
  const std::vector<Case> cases = {
      {"ScaleInAnim",
       DefaultUIAnim::ScaleInAnim,
       AnimationType::In,
       0.55,
       {kStart, {}, tiny, 1},
       rest},
      {"ScaleOutAnim",
       DefaultUIAnim::ScaleOutAnim,
       AnimationType::Out,
       0.55,
       rest,
       {kStart, {}, tiny, 1}},
      {"MoveInAnim",
       DefaultUIAnim::MoveInAnim,
       AnimationType::In,
       0.55,
       {{-w, 40, 0}, {180, 0, 0}, 1, 1},
       rest},
      {"MoveInAnim2",
       DefaultUIAnim::MoveInAnim2,
       AnimationType::In,
       0.55,
       {{-w, 40, 0}, {}, 1, 1},
       rest},
      {"MoveOutAnim",
       DefaultUIAnim::MoveOutAnim,
       AnimationType::Out,
       0.825,
       rest,
       {{-w, 40, 0}, {180, 0, 0}, 1, 1}},
      {"MoveOutAnim2",
       DefaultUIAnim::MoveOutAnim2,
       AnimationType::Out,
       0.825,
       rest,
       {{-w, 40, 0}, {}, 1, 1}},
      {"ListMoveInRightAnim",
       DefaultUIAnim::ListMoveInRightAnim,
       AnimationType::In,
       0.55,
       {{w, 40, 0}, {}, 1, 1},
       rest},
      {"ListMoveOutRightAnim",
       DefaultUIAnim::ListMoveOutRightAnim,
       AnimationType::Out,
       0.825,
       rest,
       {{w, 40, 0}, {}, 1, 1}},
      {"MoveUpInAnim",
       DefaultUIAnim::MoveUpInAnim,
       AnimationType::In,
       0.55,
       {{30, h, 0}, {}, 1, 1},
       rest},
      {"MoveUpOutAnim",
       DefaultUIAnim::MoveUpOutAnim,
       AnimationType::Out,
       0.825,
       rest,
       {{30, h, 0}, {}, 1, 1}},
      {"MoveDownInAnim",
       DefaultUIAnim::MoveDownInAnim,
       AnimationType::In,
       0.55,
       {{30, -h, 0}, {}, 1, 1},
       rest},
      {"MoveDownOutAnim",
       DefaultUIAnim::MoveDownOutAnim,
       AnimationType::Out,
       0.825,
       rest,
       {{30, -h, 0}, {}, 1, 1}},
      {"FadeInAnim", DefaultUIAnim::FadeInAnim, AnimationType::In, 0.55, {kStart, {}, 1, 0}, rest},
      {"FadeOutAnim",
       DefaultUIAnim::FadeOutAnim,
       AnimationType::Out,
       0.55,
       rest,
       {kStart, {}, 1, 0}},
      {"FadeFastInAnim",
       DefaultUIAnim::FadeFastInAnim,
       AnimationType::In,
       0,
       {kStart, {}, 1, 0},
       rest},
      {"FadeFastOutAnim",
       DefaultUIAnim::FadeFastOutAnim,
       AnimationType::Out,
       0,
       rest,
       {kStart, {}, 1, 0}},
  };
  // Both nonzero durations are whole numbers of frames: 0.55 / 0.025 = 22 and 0.825 / 0.025 = 33.
  const double dt = 0.025;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnimSettings& preset = c.preset();
    EXPECT_EQ(&preset, &c.preset()) << "one shared instance";
    EXPECT_EQ(preset.animationType, c.type);
    // Back to rest between cases.
    item_->set_anchoredPosition3D(kStart);
    item_->set_localEulerAngles({});
    item_->set_localScale({1, 1, 1});
    group_->set_alpha(1);

    int finished = 0;
    Tween longest = PlayAll(preset);
    ASSERT_TRUE(longest.IsActive());
    EXPECT_NEAR(longest.Duration() + longest.Delay(), c.duration, 1e-6);
    // Captures a local by reference, so the tween has to finish within this pass of the loop.
    longest.OnComplete([&] { ++finished; });
    // No frame has run yet, so starting the parts must itself put the item at its first pose, even
    // for a fade of zero length.
    ExpectPose(*item_, *group_, c.from, "start");
    // Adding 0.5 rounds to the nearest frame; a quotient just under 22 would otherwise be cut to
    // 21.
    const int frames = static_cast<int>(c.duration / dt + 0.5);
    if (frames > 0) {
      // Of 22 frames, 21 run here with nothing finished and the step below completes the tween. A
      // zero-length preset skips this block and finishes in that single step.
      StepFrames(frames - 1, dt);
      EXPECT_EQ(finished, 0);
    }
    Step(dt);
    EXPECT_EQ(finished, 1);
    ExpectPose(*item_, *group_, c.to, "end");
  }
}

TEST_F(AnimSettingsTest, DisabledPartsLeaveThePoseAlone) {
  AnimSettings none(AnimationType::In);
  // Scale and alpha differ from the rest pose, so a part that wrote a default of 1 would be
  // noticed.
  item_->set_localScale({2, 2, 2});
  group_->set_alpha(0.3f);
  EXPECT_FALSE(PlayAll(none).IsActive());
  EXPECT_EQ(item_->anchoredPosition3D(), kStart);
  EXPECT_EQ(item_->localScale(), Vec3(2, 2, 2));
  EXPECT_FLOAT_EQ(group_->alpha(), 0.3f);
}

TEST_F(AnimSettingsTest, TypesAndDirectionsChooseTheirEnds) {
  // In from a custom position, whatever the start.
  AnimSettings in(AnimationType::In);
  in.move.enabled = true;
  in.move.moveDirection = MoveDirection::CustomPosition;
  in.move.customPosition = {5, 6, 7};
  UIAnimatorSample::Move(*item_, kStart, in, false);
  EXPECT_EQ(item_->anchoredPosition3D(), Vec3(5, 6, 7));

  // Corner directions use the full canvas size and keep z.
  in.move.moveDirection = MoveDirection::BottomRight;
  // Only computes a position: x and y come from the 1920 x 1080 canvas, z = 3 from the start
  // passed in.
  EXPECT_EQ(UIAnimatorSample::GetTargetPosition(*item_, {1, 2, 3}, in), Vec3(1920, -1080, 3));
  in.move.moveDirection = MoveDirection::MiddleCenter;
  EXPECT_EQ(UIAnimatorSample::GetTargetPosition(*item_, {1, 2, 3}, in), Vec3(0, 0, 3));

  // State moves and scales by a relative amount; instant forms jump and start no tween.
  AnimSettings state(AnimationType::State);
  state.move.enabled = true;
  // Added to the start passed in, not to where the item stands, which is still (5, 6, 7): (30, 40)
  // + (10, -10) = (40, 30). Scale likewise gives 1 + 0.5 = 1.5, but alpha is set to 0.25 outright.
  state.move.customPosition = {10, -10, 0};
  state.scale.enabled = true;
  state.scale.scale = {0.5f, 0.5f, 0.5f};
  state.fade.enabled = true;
  state.fade.alpha = 0.25f;
  EXPECT_FALSE(UIAnimatorSample::Move(*item_, kStart, state, true).IsActive());
  EXPECT_FALSE(UIAnimatorSample::Scale(*item_, {1, 1, 1}, state, true).IsActive());
  EXPECT_FALSE(UIAnimatorSample::Fade(*item_, 1, state, true).IsActive());
  EXPECT_EQ(item_->anchoredPosition3D(), Vec3(40, 30, 0));
  EXPECT_EQ(item_->localScale(), Vec3(1.5f, 1.5f, 1.5f));
  EXPECT_FLOAT_EQ(group_->alpha(), 0.25f);

  // An out fade jumps back to the start alpha before fading to 0, and turns input off.
  group_->set_alpha(0.4f);
  AnimSettings out = DefaultUIAnim::FadeOutAnim().Copy();
  Tween t = UIAnimatorSample::Fade(*item_, 1, out, false);
  EXPECT_FLOAT_EQ(group_->alpha(), 1);
  EXPECT_FALSE(group_->interactable());
  EXPECT_TRUE(t.IsActive());
}

TEST_F(AnimSettingsTest, CopyIsIndependentOfThePreset) {
  AnimSettings copy = DefaultUIAnim::ScaleInAnim().Copy();
  copy.scale.scale = {0.1f, 0.1f, 0.1f};
  EXPECT_EQ(copy.animationType, AnimationType::In);
  // The scale part holds a type of its own, which the copy must carry along with the settings'
  // type.
  EXPECT_EQ(copy.scale.animationType, AnimationType::In);
  EXPECT_EQ(DefaultUIAnim::ScaleInAnim().scale.scale, Vec3(0.001f, 0.001f, 0.001f));
}

}  // namespace
