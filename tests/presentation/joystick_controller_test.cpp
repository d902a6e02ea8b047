/*
 * Drives one joystick through a press, a drag beyond its reach and a release, using simulated
 * touches on a 1920 x 1080 canvas. The callbacks record every start, move and end, so the checks
 * can compare the reported values with the knob's own position. The steps build on one another:
 * the spring-back figures hold only because the drag left the knob at its limit.
 */
#include "presentation/joystick_controller.h"

#include <vector>

#include "platform/graphics.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::JoystickController;

namespace {

class JoystickTest : public testing_support::UITest {};

TEST_F(JoystickTest, KnobFollowsTheFingerWithinItsRadiusAndSpringsBack) {
  auto canvas = MakeCanvas("Canvas");
  auto panel = MakeRect("Panel", canvas->transform(), {}, {1920, 1080});
  auto base = MakeImage("Base", *MakeRect("Pad", *panel, {}, {400, 400}), {}, {200, 200});
  auto knob = MakeImage("Knob", canvas->transform(), {700, 300}, {60, 60});
  auto stick = base->gameObject().AddComponent<JoystickController>();
  stick->handle = dynamic_cast<RectTransform*>(&knob->transform());
  stick->pressedColor = Color{1, 0, 0, 1};
  stick->pressedScale = 1.2f;
  std::vector<Vec2> starts, moves;
  int ends = 0;
  stick->OnStartJoystickMovement = [&](JoystickController&, Vec2 v) { starts.push_back(v); };
  stick->OnJoystickMovement = [&](JoystickController&, Vec2 v) { moves.push_back(v); };
  stick->OnEndJoystickMovement = [&](JoystickController&) { ++ends; };
  // The first frame lets the component find its canvas and take the knob, made directly under the
  // canvas, as a child of the base.
  Step();
  EXPECT_EQ(stick->canvasRect().get(), &canvas->transform()) << "found two levels up";
  EXPECT_EQ(knob->transform().parent(), &base->transform());

  const Vec2 centre{960, 540};
  touch_.Press(centre + Vec2{30, 0});
  ASSERT_EQ(starts.size(), 1u);
  // The knob's reach is 50 units, so a finger 30 units out reports 30 / 50 = 0.6.
  EXPECT_NEAR(starts[0].x, 0.6f, 1e-4);
  EXPECT_EQ(knob->color(), stick->pressedColor);
  // The pressed scale covers x and y only and leaves z at 0.
  EXPECT_EQ(knob->transform().localScale(), Vec3(1.2f, 1.2f, 0));
  touch_.MoveTo(centre + Vec2{200, 0}, 4);
  EXPECT_NEAR(stick->handle->anchoredPosition().x, 50, 1e-3) << "held at the radius";
  EXPECT_TRUE(stick->IsDragging());
  ASSERT_FALSE(moves.empty());
  EXPECT_NEAR(moves.back().x, 1, 1e-4);
  EXPECT_NEAR(stick->MoveValue(), 1, 1e-4);

  touch_.Release();
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(stick->IsDragging());
  EXPECT_EQ(knob->color(), Color::White());
  const float afterRelease = stick->handle->anchoredPosition().x;
  EXPECT_NEAR(afterRelease, 50 * 0.5f, 1e-3) << "the release frame already took half the way back";
  Step();
  // From 50 the knob goes to 25 in the release frame and to 12.5 in this one.
  EXPECT_NEAR(stick->handle->anchoredPosition().x, afterRelease * 0.5f, 1e-3);
  StepFor(4);
  EXPECT_NEAR(stick->handle->anchoredPosition().x, 0, 1e-6);

  // A long frame lands the knob on the centre instead of throwing it past.
  touch_.Press(centre + Vec2{-40, 0});
  // The release runs a frame of its own, so the knob is already on its way back when the long step
  // begins.
  touch_.Release();
  Step(0.2);
  EXPECT_EQ(stick->handle->anchoredPosition(), Vec2());
}

}  // namespace
