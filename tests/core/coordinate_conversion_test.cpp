/*
 * Checks conversions between screen, UI and world coordinates, and the components that fit UI to
 * the screen's shape. The layout tests are tables of resolutions: each row sets the screen, builds
 * a fresh canvas, steps a frame so that the component under test can act, compares the resulting
 * layout and destroys the canvas. The screen has to be set before the canvas is built, since the
 * expected sizes follow from it.
 */
#include "core/coordinate_conversion.h"

#include "platform/ui_widgets.h"
#include "support/fake_pictures.h"
#include "support/ui_fixture.h"

using namespace game;
using engine::CanvasScaler;
using engine::GameObject;
using engine::RectTransform;
using engine::Ref;
using engine::Screen;
using engine::ScreenOrientation;
using engine::Vec2;
using engine::Vec3;

namespace {

class Coordinates : public testing_support::UITest {
 protected:
  static void ExpectNear(Vec3 got, Vec3 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3) << what;
  }
  Ref<CanvasScaler> AddScaler(engine::Canvas& c, Vec2 reference) {
    auto s = c.gameObject().AddComponent<CanvasScaler>();
    s->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    s->set_referenceResolution(reference);
    // Applies the scale at once, so that whatever is built or measured next sees the scaled canvas
    // size.
    engine::Canvas::ForceUpdateCanvases();
    return s;
  }
};

TEST_F(Coordinates, OverlayAndCameraCanvases) {
  // An orthographic half-height of 5.4 makes 1080 pixels span 10.8 world units, which is 100
  // pixels per unit; the half-width is 5.4 * 1920 / 1080 = 9.6. The expected values below rest on
  // this.
  auto cam = MakeMainCamera(5.4f);
  auto overlay = MakeCanvas("Overlay");
  auto seen = MakeCanvas("Seen", 0, cam);
  seen->set_planeDistance(10);
  // Offset from the centre on purpose: a result taken from this rect instead of its canvas would
  // be off.
  Ref<RectTransform> inner = MakeRect("inner", seen->transform(), {300, 0});
  engine::Canvas::ForceUpdateCanvases();

  struct Case {
    const char* what;
    engine::Canvas* canvas;
    Vec3 leftBottom, rightTop;
  };
  // The two canvas kinds share their UI coordinates, with the origin at the centre, but not their
  // corners: the overlay's are in pixels, the camera canvas's in world units.
  for (const Case& k : {Case{"overlay", overlay.get(), {0, 0, 0}, {1920, 1080, 0}},
                        Case{"camera", seen.get(), {-9.6f, -5.4f, 0}, {9.6f, 5.4f, 0}}}) {
    EXPECT_EQ(CoordinateConversion::Screen2UI({960, 540, 0}, *k.canvas), Vec2(0, 0)) << k.what;
    // The z of 5 must have no effect on the result.
    Vec2 corner = CoordinateConversion::Screen2UI({0, 0, 5}, *k.canvas);
    EXPECT_NEAR(corner.x, -960, 1e-2) << k.what;
    EXPECT_NEAR(corner.y, -540, 1e-2) << k.what;
    Vec2 ui = CoordinateConversion::World2UI({1, -0.5f, 0}, *k.canvas);
    EXPECT_NEAR(ui.x, 100, 1e-2) << k.what << ": 100 UI units per world unit";
    EXPECT_NEAR(ui.y, -50, 1e-2) << k.what;
    ExpectNear(CoordinateConversion::GetLeftBottom(*k.canvas), k.leftBottom, k.what);
    ExpectNear(CoordinateConversion::GetRightTop(*k.canvas), k.rightTop, k.what);
  }
  ExpectNear(CoordinateConversion::GetLeftBottom(*inner), {-9.6f, -5.4f, 0}, "nearest canvas");
  ExpectNear(CoordinateConversion::GetRightTop(*inner), {9.6f, 5.4f, 0}, "nearest canvas");

  // The screen z never moves the world point.
  for (float z : {0.0f, 7.0f, -3.0f}) {
    // Pixel (1060, 490) lies 100 right of and 50 below the centre, hence world (1, -0.5).
    Vec3 w = CoordinateConversion::Screen2World({960 + 100, 540 - 50, z});
    EXPECT_NEAR(w.x, 1, 1e-4);
    EXPECT_NEAR(w.y, -0.5f, 1e-4);
  }
  EXPECT_FLOAT_EQ(CoordinateConversion::UIDistance2World * 50, 0.5f);
}

// With isVertical set, a long portrait screen gets a 64-unit strip: the view moves to -(100 / 2 +
// 64) = -114 and the background centres at 100 / 2 + 64 / 2 = 82. Without a strip the same sums
// give -50 and 50. With isVertical off, only the alpha changes, and the layout keeps its starting
// values: 2340x1080 (2.17:1) shows the view, 2160x1080 (2:1) does not.
TEST_F(Coordinates, NotchStripFollowsScreenShape) {
  struct Case {
    int w, h;
    ScreenOrientation orientation;
    bool isVertical;
    float alpha;
    Vec2 viewPos;  // only where the view is laid out
    float bgHeight, bgY;
  };
  const auto P = ScreenOrientation::Portrait;
  const auto L = ScreenOrientation::LandscapeLeft;
  for (const Case& k :
       {Case{1080, 2340, P, true, 1, {0, -114}, 64, 82},
        Case{1080, 1920, P, true, 0, {0, -50}, 0, 50},
        Case{2340, 1080, L, true, 0, {0, -50}, 0, 50}, Case{2340, 1080, L, false, 1, {7, 7}, 30, 7},
        Case{2160, 1080, L, false, 0, {7, 7}, 30, 7}}) {
    Screen::SetResolution(k.w, k.h);
    Screen::SetOrientation(k.orientation);
    auto canvas = MakeCanvas("Bang");
    // The 7s and the height of 30 are marker values that show whether the component has touched
    // the layout.
    Ref<RectTransform> view = MakeRect("view", canvas->transform(), {7, 7});
    Ref<RectTransform> bg = MakeRect("bg", *view, {0, 7}, {500, 30});
    auto b = view->gameObject().AddComponent<BangScreenView>();
    b->BGImg = bg;
    b->isVertical = k.isVertical;
    b->lineHeight = 100;
    Step();
    const std::string what = std::to_string(k.w) + "x" + std::to_string(k.h) +
                             (k.isVertical ? " vertical" : " horizontal");
    EXPECT_FLOAT_EQ(view->gameObject().GetComponent<engine::CanvasGroup>()->alpha(), k.alpha)
        << what;
    EXPECT_EQ(view->anchoredPosition(), k.viewPos) << what;
    EXPECT_EQ(bg->sizeDelta(), Vec2(500, k.bgHeight)) << what;
    EXPECT_EQ(bg->anchoredPosition().y, k.bgY) << what;
    // The canvas ends up in the persistent scene, so it would outlive a scene change; each row
    // therefore destroys its own.
    EXPECT_EQ(canvas->gameObject().scene(), &engine().persistentScene()) << what;
    engine::DestroyImmediate(canvas->gameObject());
  }
}

// The scale grows by the difference of the aspect ratios. For 2340x1080 the width gets 1 +
// 2340/1080 - 1920/1080 = 1.3889; for 1440x1080 the height gets 1 + 1080/1440 - 1080/1920 =
// 1.1875. An axis whose flag is off, or whose ratio does not exceed the reference, stays at 1.
TEST_F(Coordinates, ScaleWithScreenStretchesOnlyBeyondTheReference) {
  struct Case {
    int w, h;
    bool scaleWidth, scaleHeight;
    Vec3 scale;
  };
  for (const Case& k :
       {Case{2340, 1080, true, false, {1.3889f, 1, 1}},
        Case{1440, 1080, true, true, {1, 1.1875f, 1}}, Case{1440, 1080, true, false, {1, 1, 1}},
        Case{2340, 1080, false, true, {1, 1, 1}}}) {
    Screen::SetResolution(k.w, k.h);
    auto canvas = MakeCanvas("Canvas");
    AddScaler(*canvas, {1920, 1080});
    Ref<RectTransform> r = MakeRect("r", canvas->transform(), {}, {300, 200});
    auto s = r->gameObject().AddComponent<UIScaleWithScreen>();
    s->scaleWidth = k.scaleWidth;
    s->scaleHeight = k.scaleHeight;
    Step();
    ExpectNear(r->localScale(), k.scale, std::to_string(k.w) + "x" + std::to_string(k.h));
    // The recorded size is the rect's own, before scaling.
    EXPECT_EQ(s->width, 300);
    EXPECT_EQ(s->height, 200);
    engine::DestroyImmediate(canvas->gameObject());
  }
}

TEST_F(Coordinates, PictureCoversItsCanvas) {
  testing_support::FakePictures pictures;
  struct Case {
    int w, h;
    Vec2 size;
    const char* parentSize;
  };
  // A 2:1 picture: on a 16:9 screen it takes the canvas height, on a longer one its width.
  for (const Case& k : {Case{1920, 1080, {2160, 1080}, "parent size:(1920, 1080)"},
                        Case{2340, 1080, {1920, 960}, "parent size:(1920, 886.154)"}}) {
    // Keeps a line logged by the previous row from satisfying this row's checks.
    log_.Clear();
    Screen::SetResolution(k.w, k.h);
    auto canvas = MakeCanvas("Canvas");
    AddScaler(*canvas, {1920, 1080});
    auto image = MakeImage("picture", canvas->transform(), {}, {200, 100});
    // The sprite's 400x200 supplies the 2:1 ratio; the final size depends on the canvas, not on
    // these pixels.
    image->set_sprite(pictures.Sprite({400, 200}));
    image->gameObject().AddComponent<UIScaleWithScreen2>();
    Step();
    EXPECT_EQ(image->rectTransform().sizeDelta(), k.size) << k.w;
    EXPECT_TRUE(log_.Contains("width:" + std::to_string(k.w) + " height1080"));
    EXPECT_TRUE(log_.Contains("referenceResolution:(1920, 1080)"));
    EXPECT_TRUE(log_.Contains(k.parentSize)) << log_.texts().back();
    engine::DestroyImmediate(canvas->gameObject());
  }
}

}  // namespace
