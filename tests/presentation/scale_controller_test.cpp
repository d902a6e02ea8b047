/*
 * Switches a panel between a normal and a zoomed layout and checks that a tween is made just for
 * the part, scale or position, that differs between the two. CurrentValue2Normal runs first,
 * because it stores the panel's present position as the normal one that ToNormalImmediate later
 * goes back to.
 */
#include "presentation/scale_controller.h"

#include "platform/tween.h"
#include "support/ui_fixture.h"

using namespace engine;
using game::ScaleController;

namespace {

class ScaleControllerTest : public testing_support::UITest {};

TEST_F(ScaleControllerTest, SwitchesLayoutsAndTweensOnlyWhatDiffers) {
  auto canvas = MakeCanvas("Canvas");
  auto panel = MakeRect("Panel", canvas->transform(), {10, 20});
  auto zoom = panel->gameObject().AddComponent<ScaleController>();
  zoom->zoomScale = {2, 2, 1};
  zoom->zoomPos = {100, -50, 7};
  Step();
  ASSERT_EQ(zoom->targetRect.get(), panel.get()) << "its own rectangle when none is set";
  zoom->CurrentValue2Normal();
  EXPECT_EQ(zoom->normalPos, Vec3(10, 20, 0));
  EXPECT_EQ(zoom->lastScale, Vec3(1, 1, 1));

  zoom->ToZoom();
  StepFor(0.5);
  EXPECT_GT(panel->localScale().x, 1.4f);
  EXPECT_LT(panel->localScale().x, 2);
  StepFor(0.55);
  EXPECT_EQ(panel->localScale(), Vec3(2, 2, 1));
  EXPECT_EQ(panel->anchoredPosition(), Vec2(100, -50));
  zoom->ToNormalImmediate();
  EXPECT_EQ(panel->localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(panel->anchoredPosition(), Vec2(10, 20));

  // Equal positions in both layouts: only the scale moves, the position is left alone.
  zoom->zoomPos = zoom->normalPos;
  // Moved away from both layouts, so that a position tween would show if one were made.
  panel->set_anchoredPosition({-300, 0});
  zoom->ToZoom();
  StepFor(1.1);
  EXPECT_EQ(panel->localScale(), Vec3(2, 2, 1));
  EXPECT_EQ(panel->anchoredPosition(), Vec2(-300, 0));
  zoom->zoomScale = zoom->normalScale;
  zoom->ToNormal();
  // Kill returns how many tweens it stopped. The panel still stands at scale 2 here, so it is the
  // two layouts that are compared, not the panel's present state.
  EXPECT_EQ(tweens::Kill(*panel), 0) << "no tween when the layouts do not differ";
}

}  // namespace
