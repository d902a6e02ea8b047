/*
 * Checks the geometry that the UI rests on: screen size and safe area, camera conversions, canvas
 * scaling, pointer hits and canvas sorting. Most tests place a camera or canvas, change the screen
 * through the static Screen calls and compare positions worked out by hand. Several read results
 * right after a change, without stepping a frame, so those values have to be current at once.
 */
#include "platform/canvas.h"

#include <gmock/gmock.h>

#include <cmath>

#include "platform/screen_camera.h"
#include "support/ui_fixture.h"

using namespace engine;
using testing_support::UITest;

namespace {

// Compares axis by axis, so a failure names the axis that is off. Pixel results are given a wider
// tolerance than world units, since they are about a hundred times larger.
void ExpectNear(Vec3 a, Vec3 b, const char* what, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

class CanvasTest : public UITest {};

TEST_F(CanvasTest, ScreenIsSettable) {
  EXPECT_EQ(Screen::width(), 1920);
  EXPECT_EQ(Screen::height(), 1080);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1920, 1080));
  Screen::SetResolution(1080, 2340);
  Screen::SetOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 2340));  // follows the size until set
  Screen::SetSafeArea({0, 0, 1080, 2240});
  // The safe area was set by hand just before, so it must stay 2240 high although the screen grows
  // to 2400. ResetSafeArea makes it follow the size again.
  Screen::SetResolution(1080, 2400);
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 2240));
  Screen::ResetSafeArea();
  EXPECT_EQ(Screen::safeArea(), Rect(0, 0, 1080, 2400));
  // A zero width is refused with an error, and the earlier size stays in force.
  Screen::SetResolution(0, 100);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "Screen.SetResolution"));
  EXPECT_EQ(Screen::width(), 1080);
}

TEST_F(CanvasTest, CameraConvertsBetweenScreenAndWorld) {
  auto cam = MakeMainCamera(5);
  EXPECT_EQ(Camera::main(), cam);
  struct Case {
    Vec3 screen, world;
  };
  // Half the visible width: the orthographic size 5 is half the height, and 1920 / 1080 widens it
  // to about 8.89. In the last row x = 480 lies halfway between the left edge and the centre,
  // giving -w / 2, and y = 810 lies halfway up the upper half, giving 2.5.
  const float w = 5.0f * 1920 / 1080;
  const Case cases[] = {
      {{960, 540, 0}, {0, 0, -10}},   // the centre, at the camera's own depth
      {{0, 0, 0}, {-w, -5, -10}},     // lower-left corner
      {{1920, 1080, 10}, {w, 5, 0}},  // upper-right corner, 10 in front
      {{480, 810, 0}, {-w / 2, 2.5f, -10}},
  };
  for (const auto& c : cases) {
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world, "screen to world");
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, "world to screen", 1e-2f);
  }
  // A moved and turned camera.
  cam->transform().set_position({2, 3, -10});
  cam->transform().set_eulerAngles({0, 0, 90});
  // 108 pixels are one world unit across; turned a quarter, screen right is world up.
  ExpectNear(cam->ScreenToWorldPoint({960 + 108, 540, 0}), {2, 4, -10}, "turned");

  // Only an enabled camera tagged "MainCamera" is the main one.
  cam->set_enabled(false);
  EXPECT_FALSE(Camera::main());
  cam->set_enabled(true);
  cam->gameObject().set_tag("Untagged");
  EXPECT_FALSE(Camera::main());
}

TEST_F(CanvasTest, OverlayCanvasWorldSpaceIsScreenPixels) {
  auto canvas = MakeCanvas("Canvas");
  auto img = MakeImage("Img", canvas->transform(), {10, 20}, {100, 50});
  // Anchors and pivot all go to the lower-left corner, so the anchored position {10, 20} is
  // counted from the screen's origin and equals the pixel position.
  img->rectTransform().set_anchorMin({0, 0});
  img->rectTransform().set_anchorMax({0, 0});
  img->rectTransform().set_pivot({0, 0});
  auto corners = canvas->rectTransform().worldCorners();
  ExpectNear(corners[0], {0, 0, 0}, "canvas lower-left");
  ExpectNear(corners[2], {1920, 1080, 0}, "canvas upper-right");
  ExpectNear(img->transform().position(), {10, 20, 0}, "a child's world position is its pixel");

  // The canvas follows a new screen size at once.
  Screen::SetResolution(1280, 720);
  ExpectNear(canvas->rectTransform().worldCorners()[2], {1280, 720, 0}, "resized");
}

TEST_F(CanvasTest, ScalerMapsTheReferenceResolution) {
  struct Case {
    const char* name;
    int w, h;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float scale;
  };
  using M = CanvasScaler::ScreenMatchMode;
  // Matching width takes w / 1920, matching height h / 1080, and a match between them mixes the
  // two as powers: half and half at 2340 x 1080 gives sqrt(1.21875 * 1), about 1.104. Expand uses
  // the smaller ratio, Shrink the larger. At half size both ratios are 0.5, so the match value
  // makes no difference.
  const Case cases[] = {
      {"same size", 1920, 1080, M::MatchWidthOrHeight, 0, 1},
      {"wider, match width", 2340, 1080, M::MatchWidthOrHeight, 0, 2340.0f / 1920},
      {"wider, match height", 2340, 1080, M::MatchWidthOrHeight, 1, 1},
      {"wider, half and half", 2340, 1080, M::MatchWidthOrHeight, 0.5f, std::sqrt(2340.0f / 1920)},
      {"half size", 960, 540, M::MatchWidthOrHeight, 0.3f, 0.5f},
      {"portrait, expand", 1080, 2340, M::Expand, 0, 1080.0f / 1920},
      {"portrait, shrink", 1080, 2340, M::Shrink, 0, 2340.0f / 1080},
  };
  auto canvas = MakeCanvas("Canvas");
  auto scaler = canvas->gameObject().AddComponent<CanvasScaler>();
  scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->set_referenceResolution({1920, 1080});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scaler->set_screenMatchMode(c.mode);
    scaler->set_matchWidthOrHeight(c.match);
    Screen::SetResolution(c.w, c.h);
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    // The canvas measures the screen in UI units. For 2340 x 1080 matched to width, the scale
    // 1.21875 gives 1920 x about 886.
    Vec2 size = canvas->rectTransform().sizeDelta();
    EXPECT_NEAR(size.x, static_cast<float>(c.w) / c.scale, 1e-2f);
    EXPECT_NEAR(size.y, static_cast<float>(c.h) / c.scale, 1e-2f);
  }
}

// The game's layout: a camera canvas matched to a 1080-high reference, seen by a camera of
// orthographic size 5.4, puts 100 UI units in one world unit on every screen width.
TEST_F(CanvasTest, CameraCanvasHasAHundredUIUnitsPerWorldUnit) {
  auto cam = MakeMainCamera(5.4f);
  auto canvas = MakeCanvas("Canvas", 0, cam);
  auto scaler = canvas->gameObject().AddComponent<CanvasScaler>();
  scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler->set_referenceResolution({1920, 1080});
  // Matching height alone keeps the scale at 1 for both widths below. The camera shows 2 * 5.4 =
  // 10.8 units over 1080 pixels, so one world unit is 100 pixels and 100 UI units.
  scaler->set_matchWidthOrHeight(1);
  auto img = MakeImage("Img", canvas->transform(), {100, 0});
  for (int width : {1920, 2340}) {
    Screen::SetResolution(width, 1080);
    EXPECT_NEAR(canvas->transform().lossyScale().x, kWorldUnitsPerUIUnit, 1e-6f);
    // The camera stands at z = -10, so a plane at z = 90 lies 100 units in front of it.
    ExpectNear(canvas->transform().position(), {0, 0, 90}, "plane distance in front");
    ExpectNear(img->transform().position(), {1, 0, 90}, "100 UI units = 1 world unit");
    EXPECT_NEAR(canvas->rectTransform().rect().width, static_cast<float>(width), 1e-2f);
  }
  // Moving the camera moves the canvas with it before the next hit test or frame.
  cam->transform().set_position({3, 0, -10});
  Step();
  ExpectNear(canvas->transform().position(), {3, 0, 90}, "follows the camera");
}

TEST_F(CanvasTest, ScreenPointToLocalPointWithAndWithoutCamera) {
  auto cam = MakeMainCamera(5.4f);
  auto overlay = MakeCanvas("Overlay");
  auto camCanvas = MakeCanvas("CamCanvas", 0, cam);
  // The same numbers must hold for both canvases: the overlay has no event camera and is asked
  // with null, the other with its camera. The camera canvas has no scaler, so here too one UI unit
  // is one pixel.
  for (Canvas* c : {overlay.get(), camCanvas.get()}) {
    SCOPED_TRACE(c->name());
    auto rt = MakeRect("Box", c->transform(), {100, 50}, {40, 20});
    const Camera* eye = c->eventCamera().get();
    EXPECT_EQ(eye != nullptr, c == camCanvas.get());
    Vec2 local;
    // The box centre is 100 right and 50 above the screen centre, so a point at 110 and 55 is {10,
    // 5} inside it. The box reaches from 80 to 120 across, which is why 130 misses further down.
    ASSERT_TRUE(ScreenPointToLocalPointInRectangle(*rt, {960 + 110, 540 + 55}, eye, local));
    EXPECT_NEAR(local.x, 10, 1e-2f);
    EXPECT_NEAR(local.y, 5, 1e-2f);
    EXPECT_TRUE(RectangleContainsScreenPoint(*rt, {960 + 110, 540 + 55}, eye));
    EXPECT_FALSE(RectangleContainsScreenPoint(*rt, {960 + 130, 540 + 55}, eye));
    Vec2 back = WorldToScreenPoint(eye, rt->position());
    EXPECT_NEAR(back.x, 1060, 1e-2f);
    EXPECT_NEAR(back.y, 590, 1e-2f);
  }
  // A rectangle seen edge-on has no point under the pointer.
  auto edge = MakeRect("Edge", overlay->transform());
  // Turned a quarter about y, the rectangle's plane runs along the viewing direction, and the
  // pointer's ray meets it in no single point.
  edge->set_localEulerAngles({0, 90, 0});
  Vec2 local;
  EXPECT_FALSE(ScreenPointToLocalPointInRectangle(*edge, {960, 540}, nullptr, local));
}

TEST_F(CanvasTest, NestedCanvasesSortByOverrideOrTheirParent) {
  auto root = MakeCanvas("Root", 5);
  auto inherits = MakeRect("Inherits", root->transform())->gameObject().AddComponent<Canvas>();
  // Stored but without effect while the parent canvas is enabled, since this canvas does not
  // override sorting. It takes the root's 5 until the root is disabled, and then its own 40
  // counts.
  inherits->set_sortingOrder(40);
  auto overrides = MakeSortedCanvas("Overrides", root->transform(), 88);
  EXPECT_TRUE(root->isRootCanvas());
  EXPECT_FALSE(inherits->isRootCanvas());
  EXPECT_EQ(inherits->rootCanvas(), root);
  EXPECT_EQ(inherits->effectiveSortingOrder(), 5);
  EXPECT_EQ(overrides->effectiveSortingOrder(), 88);
  // A disabled canvas draws nothing; a canvas below it becomes a root of its own.
  root->set_enabled(false);
  EXPECT_TRUE(inherits->isRootCanvas());
  EXPECT_EQ(inherits->effectiveSortingOrder(), 40);
}

}  // namespace
