/*
 * Drives the MyWidget helpers on a real canvas object and checks the transform and CanvasGroup
 * values they leave behind. The tests follow one pattern: call a helper, look at the state it sets
 * at once, advance the clock by hand with Step or StepFor, then compare the pose or alpha with the
 * value worked out for that time. The fixture makes a new canvas and item for each test, but
 * inside a test the steps build on each other, since a later call starts from the position, scale
 * and alpha an earlier one left.
 */
#include "core/my_widget.h"

#include <functional>
#include <limits>

#include "core/coordinate_conversion.h"
#include "platform/input.h"
#include "platform/ui_raycast.h"
#include "platform/ui_widgets.h"
#include "support/fake_pictures.h"
#include "support/ui_fixture.h"

using namespace game;
using engine::CanvasGroup;
using engine::GameObject;
using engine::RectTransform;
using engine::Ref;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;

namespace {

// alpha() and takesInput() look up the CanvasGroup on item_ at each call and read it directly, so
// a test calls a MyWidget fade on item_ before it uses them.
class Widgets : public testing_support::UITest {
 protected:
  Widgets() {
    canvas_ = MakeCanvas("Canvas");
    item_ = MakeRect("item", canvas_->transform(), {10, 20});
  }
  float alpha() { return item_->gameObject().GetComponent<CanvasGroup>()->alpha(); }
  bool takesInput() { return item_->gameObject().GetComponent<CanvasGroup>()->blocksRaycasts(); }
  float z() { return item_->localEulerAngles().z; }

  Ref<engine::Canvas> canvas_;
  Ref<RectTransform> item_;
};

TEST_F(Widgets, FadeWithRaySetsInputThenFadesOrJumps) {
  struct Case {
    float value, duration;
    bool input, tween;
    float alphaAtOnce;  // right after the call
  };
  // 0.5 still takes input and 0.49 does not. A duration of 0.009 s jumps like 0 does, and there
  // the inactive tween is the evidence, since alpha starts at 1 and ends at 1.
  for (const Case& k : {Case{0.5f, 0, true, false, 0.5f}, Case{0.49f, 1, false, true, 1},
                        Case{1, 0.009f, true, false, 1}}) {
    // Back to full alpha, so the 0.49 case has a distance to cover and must still read 1 right
    // after its call.
    MyWidget::FadeImmediate(item_, 1);
    engine::Tween t = MyWidget::FadeWithRay(item_, k.value, k.duration);
    EXPECT_EQ(takesInput(), k.input) << k.value;
    EXPECT_EQ(t.IsActive(), k.tween) << k.value;
    EXPECT_FLOAT_EQ(alpha(), k.alphaAtOnce) << k.value;
    StepFor(k.duration / 2);
    if (k.tween) {
      // The margin makes a fade that has already arrived at 0.49 fail here, because alpha must
      // exceed 0.54 at 0.5 s.
      EXPECT_GT(alpha(), k.value + 0.05f) << "still fading half-way";
    }
    // The extra frame carries the clock past the end even if the two halves do not add up to whole
    // frames.
    StepFor(k.duration / 2 + kFrame);
    EXPECT_NEAR(alpha(), k.value, 1e-4) << k.value;
  }
}

TEST_F(Widgets, FadeCompletesARunningFadeFirst) {
  MyWidget::FadeImmediate(item_, 1);
  int completed = 0;
  MyWidget::Fade(Ref<Transform>(item_), 0.0f, 1).OnComplete([&] { ++completed; });
  StepFor(0.5);
  // OutQuad has covered 1 - (1 - 0.5)^2 = 0.75 of the way at half time, so a fade from 1 to 0
  // stands at 0.25. A linear one would stand at 0.5.
  EXPECT_NEAR(alpha(), 0.25f, 0.02f) << "half-way along the default OutQuad";
  MyWidget::Fade(Ref<GameObject>(&item_->gameObject()), true, 0.5f);
  // Checked before any frame passes: the old fade's callback runs inside the call that starts the
  // new one.
  EXPECT_EQ(completed, 1) << "the running fade completed";
  EXPECT_FLOAT_EQ(alpha(), 0) << "and jumped to its end";
  Step();
  EXPECT_GT(alpha(), 0);
  // Had the new fade started from the interrupted 0.25 instead of 0, alpha would already be above
  // this limit.
  EXPECT_LT(alpha(), 0.2f) << "the new fade starts from 0";
  StepFor(0.5);
  EXPECT_FLOAT_EQ(alpha(), 1);

  // An immediate alpha leaves a running fade alone: it carries on toward its end.
  MyWidget::Fade(Ref<Transform>(item_), 0.0f, 1);
  StepFor(0.5);
  MyWidget::FadeImmediate(Ref<GameObject>(&item_->gameObject()), 1);
  EXPECT_FLOAT_EQ(alpha(), 1);
  Step();
  // The running fade writes its own value over the 1 on its next frame, a little below 0.25. A
  // fade restarted from 1 would still be near 1.
  EXPECT_LT(alpha(), 0.3f);
  StepFor(0.5);
  EXPECT_FLOAT_EQ(alpha(), 0);
  EXPECT_EQ(completed, 1);

  // Fade(t, 1) is the number form, not the bool form.
  MyWidget::Fade(Ref<Transform>(item_), 1, 0.1f);
  StepFor(0.2);
  EXPECT_FLOAT_EQ(alpha(), 1);
}

// A full turn ends in the orientation it began with, so the end pose alone cannot show that the
// item turned. The poses on the way do, and they also fix the direction and the constant speed.
TEST_F(Widgets, RotationsRunInEqualStepsOfAtMost170Degrees) {
  struct Case {
    const char* what;
    float start;
    bool relative;
    float angle, time;
    // Times must ascend, because the loop steps by the difference from the previous pose.
    std::vector<std::pair<double, float>> poses;  // seconds after the call, local z
  };
  // For -400 over 2 s, each of the three steps takes 2/3 s and turns -133.33, which reads as
  // 226.67, then 93.33, then 320, since -400 and 320 are the same angle.
  const std::vector<Case> cases = {
      {"0 to 360: three steps of 120", 0, false, 360, 1.5f, {{0.5, 120}, {1.0, 240}, {1.25, 300}}},
      {"10 to 10: one step that keeps the angle", 10, false, 10, 1, {{0.5, 10}, {1.0, 10}}},
      {"by -400: three steps of -133.33",
       0,
       true,
       -400,
       2,
       {{2.0 / 3, 360 - 133.333f}, {4.0 / 3, 360 - 266.667f}, {2.0, 320}}},
      {"by 90: one step", 0, true, 90, 1, {{0.5, 45}, {1, 90}}},
  };
  for (const Case& k : cases) {
    item_->set_localEulerAngles({0, 0, k.start});
    engine::Tween t = k.relative ? MyWidget::RotateAdd(item_, {0, 0, k.angle}, k.time)
                                 : MyWidget::Rotate(item_, {0, 0, k.angle}, k.time);
    double elapsed = 0;
    for (auto [at, pose] : k.poses) {
      // Whole frames of 1/120 s land on every pose time here, so compare after each one.
      StepFor(at - elapsed, 1.0 / 120);
      elapsed = at;
      float got = z();
      // remainder folds the difference into -180 to 180, so 359.99 against 0 counts as 0.01 and
      // not as almost a full turn.
      float diff = std::fabs(std::remainder(got - pose, 360.0f));
      EXPECT_LT(diff, 0.05f) << k.what << " at " << at << ": " << got;
    }
    StepFor(k.time - elapsed + kFrame, 1.0 / 120);
    EXPECT_FALSE(t.IsActive()) << k.what;
    EXPECT_LT(std::fabs(std::remainder(z() - (k.relative ? k.start + k.angle : k.angle), 360.0f)),
              0.05f)
        << k.what;
  }

  // A second rotation stops the first where it is, without its completion.
  bool completed = false;
  item_->set_localEulerAngles({0, 0, 0});
  MyWidget::Rotate(item_, {0, 0, 100}, 1).OnComplete([&] { completed = true; });
  StepFor(0.5, 1.0 / 120);
  MyWidget::RotateAdd(item_, {0, 0, 10}, 0.5);
  StepFor(1, 1.0 / 120);
  EXPECT_FALSE(completed);
  // The first rotation had reached 50 of its 100 degrees, and the added 10 start from there.
  // Completing the first would have given 110.
  EXPECT_NEAR(z(), 60, 0.05f);

  // Under a turned parent the local angles still end where asked.
  Ref<RectTransform> turned = MakeRect("turned", canvas_->transform());
  turned->set_localEulerAngles({0, 0, 90});
  Ref<RectTransform> child = MakeRect("child", *turned);
  MyWidget::Rotate(child, {0, 0, 30}, 0.5);
  StepFor(0.6);
  // The world angle is 120 here. Taking the 30 as a world angle would have left the local one at
  // -60, read as 300.
  EXPECT_NEAR(child->localEulerAngles().z, 30, 0.05f);
}

TEST_F(Widgets, AnchoredMovesWithFades) {
  const Vec2 home = item_->anchoredPosition();
  MyWidget::FadeImmediate(item_, 0);
  // The offset says where the move comes from: the item jumps to home minus the offset and travels
  // back to home.
  MyWidget::AnchorMoveToWithDisplay(item_, {100, 0}, 1, true);
  EXPECT_EQ(item_->anchoredPosition(), home - Vec2(100, 0)) << "jumped back first";
  StepFor(0.25 + kFrame);
  EXPECT_FLOAT_EQ(alpha(), 1) << "faded in during the first quarter";
  EXPECT_LT(item_->anchoredPosition().x, home.x);
  StepFor(0.5);
  // After 0.75 s plus a frame, three quarters of the 100 units are covered, so x is about 25 short
  // of home.
  EXPECT_NEAR(item_->anchoredPosition().x, home.x - 100 + 100 * (0.75 + kFrame), 0.5) << "Linear";
  StepFor(0.3);
  EXPECT_EQ(item_->anchoredPosition(), home);

  MyWidget::AnchorMoveToWithFade(item_, {0, 200}, 0);
  EXPECT_EQ(item_->anchoredPosition(), home + Vec2(0, 200)) << "no duration: at once";
  EXPECT_FLOAT_EQ(alpha(), 1);
  // With no duration the move is immediate but the fade is not: alpha reads 1 until frames have
  // passed.
  StepFrames(2);
  EXPECT_FLOAT_EQ(alpha(), 0);

  MyWidget::FadeImmediate(item_, 1);
  MyWidget::AnchorMoveToWithFade(item_, {-200, 0}, 1);
  // Just before 0.75 s, where the last quarter and with it the fade begins.
  StepFor(0.74);
  EXPECT_FLOAT_EQ(alpha(), 1);
  StepFor(0.3);
  EXPECT_FLOAT_EQ(alpha(), 0) << "faded out during the last quarter";
  // The offset adds to the place the previous move reached, so the 200 in y is still there.
  EXPECT_EQ(item_->anchoredPosition(), home + Vec2(-200, 200));

  // A plain transform has no anchored position.
  Ref<GameObject> plain = GameObject::Create("plain");
  EXPECT_FALSE(MyWidget::AnchorMoveTo(&plain->transform(), {5, 5}, 1).IsActive());
  EXPECT_EQ(plain->transform().localPosition(), Vec3(0, 0, 0));
}

TEST_F(Widgets, ToFullScreenStretchesAndKeepsTheChildrenInPlace) {
  Ref<RectTransform> panel = MakeRect("panel", canvas_->transform(), {30, -20}, {300, 200});
  Ref<RectTransform> a = MakeRect("a", *panel, {1, 2});
  Ref<RectTransform> b = MakeRect("b", *panel, {-5, 0});
  const Vec3 aWorld = a->position();
  MyWidget::ToFullScreen(panel);
  EXPECT_EQ(panel->anchoredPosition(), Vec2(0, 0));
  EXPECT_EQ(panel->anchorMin(), Vec2(0, 0));
  EXPECT_EQ(panel->anchorMax(), Vec2(1, 1));
  EXPECT_EQ(panel->sizeDelta(), Vec2(0, 0));
  // The panel's old anchored position (30, -20) is added to each child: (1, 2) becomes (31, -18)
  // and (-5, 0) becomes (25, -20). This makes up for the panel moving to (0, 0).
  EXPECT_EQ(a->anchoredPosition(), Vec2(31, -18));
  EXPECT_EQ(b->anchoredPosition(), Vec2(25, -20));
  EXPECT_NEAR(a->position().x, aWorld.x, 1e-3);
  EXPECT_NEAR(a->position().y, aWorld.y, 1e-3);

  MyWidget::ToFullScreen2(Ref<GameObject>(&panel->gameObject()));
  EXPECT_EQ(panel->localScale(), Vec3(1.5f, 1.5f, 1.5f));
  // An object without a rect transform gets one.
  Ref<GameObject> plain = GameObject::Create("plain", &canvas_->transform());
  MyWidget::ToFullScreen(plain);
  EXPECT_TRUE(plain->GetComponent<RectTransform>());
}

TEST_F(Widgets, SortingAndScalesAndPictureSizes) {
  Ref<GameObject> plain = GameObject::Create("plain", &canvas_->transform());
  MyWidget::ToTop(&plain->transform());
  auto c = plain->GetComponent<engine::Canvas>();
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->overrideSorting());
  EXPECT_EQ(c->sortingOrder(), 88);
  MyWidget::ToTop2(&plain->transform());
  // The Canvas that ToTop added is reused, so the handle taken before the call sees the new order.
  EXPECT_EQ(c->sortingOrder(), 102);
  // Disabled first, so that the check below shows ToNormal enabling it again.
  c->set_enabled(false);
  MyWidget::ToNormal(&plain->transform(), true);
  EXPECT_TRUE(c->enabled());
  EXPECT_FALSE(c->overrideSorting());
  EXPECT_EQ(c->sortingOrder(), 0);
  EXPECT_TRUE(plain->GetComponent<engine::GraphicRaycaster>());

  MyWidget::ScaleAndFade(item_, true, 0.5f);
  EXPECT_EQ(item_->localScale(), Vec3(0.1f, 0.1f, 0.1f));
  EXPECT_FLOAT_EQ(alpha(), 1);
  StepFor(0.25 + kFrame);
  EXPECT_NEAR(item_->localScale().x, 0.1f + 0.9f * (0.25f + kFrame) / 0.5f, 0.01f) << "Linear";
  StepFor(0.3);
  EXPECT_EQ(item_->localScale(), Vec3(1, 1, 1));
  MyWidget::ScaleAndFade(item_, false, 0.5f);
  // 0.05 s before the end of the shrink; the next step passes the end, and alpha drops to 0.
  StepFor(0.45);
  EXPECT_FLOAT_EQ(alpha(), 1) << "hidden only at the end";
  StepFor(0.1);
  EXPECT_FLOAT_EQ(alpha(), 0);
  EXPECT_NEAR(item_->localScale().x, 0.1f, 1e-4);

  // Punches complete what runs on the transform and end at rest.
  bool done = false;
  // Far longer than the test runs, so done can be set only by Spring completing it. That puts the
  // scale at 2, where the punch must come to rest.
  engine::tweens::ScaleTo(*item_, 2.0f, 5).OnComplete([&] { done = true; });
  Step();
  MyWidget::Spring(item_);
  EXPECT_TRUE(done);
  StepFor(0.6);
  EXPECT_EQ(item_->localScale(), Vec3(2, 2, 2));
  MyWidget::YinZhang(item_);
  EXPECT_EQ(item_->localScale(), Vec3(2, 2, 2)) << "the stamp starts at 2";
  StepFor(0.6);
  EXPECT_EQ(item_->localScale(), Vec3(1, 1, 1));

  testing_support::FakePictures pictures;
  auto image = item_->gameObject().AddComponent<engine::Image>();
  // The picture is twice as wide as high: width 50 gives height 25, and height 50 gives width 100.
  image->set_sprite(pictures.Sprite({200, 100}));
  MyWidget::RectScaleWithWidth(item_, 50);
  EXPECT_EQ(item_->sizeDelta(), Vec2(50, 25));
  MyWidget::RectScaleWithHeight(item_, 50);
  EXPECT_EQ(item_->sizeDelta(), Vec2(100, 50));
  item_->set_sizeDelta({400, 100});
  MyWidget::RectScale(item_, 300, 300);
  // Keeping the width of 300 gives 300 / 2 = 150. Keeping the height would have given 600 by 300.
  EXPECT_EQ(item_->sizeDelta(), Vec2(300, 150)) << "the wider rectangle keeps the width";
}

TEST_F(Widgets, PointerDistanceOnlyWhileHeld) {
  // Half the view is 5.4 units high, so 1080 pixels show 10.8 units, or 100 pixels to a unit. The
  // press lies 1.3 - 1 = 0.3 units from the thing, which is 30 UI units, between the limits 29 and
  // 31 below.
  MakeMainCamera(5.4f);
  Ref<GameObject> thing = GameObject::Create("thing");
  thing->transform().set_position({1, 0, 0});
  // With nothing pressed the distance is the largest float, so even a radius of 1e9 does not count
  // as a touch.
  EXPECT_EQ(MyWidget::GetTouchDistance(&thing->transform()), std::numeric_limits<float>::max());
  EXPECT_FALSE(MyWidget::IsTouch(&thing->transform(), 1e9f));
  touch_.Press({960 + 130, 540});  // 1.3 world units right of the centre
  EXPECT_NEAR(MyWidget::GetTouchDistance(&thing->transform()), 0.3f, 1e-3);
  EXPECT_TRUE(MyWidget::IsTouch(&thing->transform(), 31));
  EXPECT_FALSE(MyWidget::IsTouch(&thing->transform(), 29)) << "distances are in UI units";
  touch_.Release();
  EXPECT_FALSE(MyWidget::IsTouch(&thing->transform(), 1e9f));

  MyWidget::LookAt(&thing->transform(), Vec3{0, 0, 0});
  EXPECT_NEAR(thing->transform().eulerAngles().z, 90, 1e-3) << "up turned toward -x";
}

TEST_F(Widgets, MissingObjectsAreIgnored) {
  const Ref<Transform> none;
  const Ref<GameObject> noObject;
  // Calls are wrapped in functions so that one loop can run them all and check each for
  // exceptions.
  const std::vector<std::function<void()>> calls = {
      [&] { MyWidget::Fade(none, 1.0f, 1); },
      [&] { MyWidget::Fade(noObject, true); },
      [&] { MyWidget::FadeImmediate(none, 1); },
      [&] { MyWidget::FadeWithRay(none, 1, 1); },
      [&] { MyWidget::Ray(none, true); },
      [&] { MyWidget::ToTop(none); },
      [&] { MyWidget::ToNormal(none, true); },
      [&] {
        MyWidget::AnchorMoveToWithFade(none, {1, 1}, 1);
      },
      [&] {
        MyWidget::AnchorMoveToWithDisplay(none, {1, 1}, 1, true);
      },
      [&] { MyWidget::MoveToOutScreen(none, 1); },
      [&] {
        MyWidget::Rotate(none, {0, 0, 90}, 1);
      },
      [&] { MyWidget::ScaleFadeWithSpring(none, true); },
      [&] { MyWidget::ShowItem(none); },
      [&] { MyWidget::ToFullScreen(noObject); },
      [&] { MyWidget::RectScale(none, 1, 1); },
  };
  for (const auto& call : calls)
    EXPECT_NO_THROW(call());
  // Longer than the 1 s durations above, so a step that acts on the missing object only later
  // would also show up in the log.
  StepFor(1.5);
  EXPECT_TRUE(log_.lines().empty());
}

}  // namespace
