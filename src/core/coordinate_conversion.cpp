/*
 * Maps points between screen pixels, the main camera's world and a canvas, and fits UI objects to
 * the shape of the screen. The conversions keep no state and share one choice of camera, made from
 * the canvas's render mode. The components act on their own transform: at start they show and
 * place a strip, or rescale an object, from the screen size at that moment. Nothing here watches
 * for a later change of size or orientation, so UpdateHeight, UpdateWidth or Resize has to be
 * called again when the screen changes.
 */
#include "core/coordinate_conversion.h"

#include <cmath>
#include <sstream>

#include "core/my_widget.h"
#include "platform/log.h"

namespace game {

namespace {
using engine::Ref;

// A length in the strip's rect units, not screen pixels: it goes straight into sizes and anchored
// positions, and the scale of the canvas applies on top.
constexpr int kNotchHeight = 64;

// The camera through which the canvas is seen as it is set: none for an overlay canvas.
const engine::Camera* CameraOf(const engine::Canvas& canvas) {
  // An overlay canvas is drawn straight in screen space, so a camera that is still set in
  // worldCamera must not be used for it.
  if (canvas.renderMode() == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
  return canvas.worldCamera().get();
}

engine::Vec3 OnCanvasPlane(const engine::Canvas& canvas, engine::Vec2 screen) {
  engine::Vec3 world;
  engine::ScreenPointToWorldPointInRectangle(canvas.rectTransform(), screen, CameraOf(canvas),
                                             world);
  return world;
}

// The rectangle must belong to a canvas: the lookup result is dereferenced directly and there is
// no fallback.
const engine::Canvas& CanvasAbove(const engine::RectTransform& rect) {
  return *engine::Canvas::Of(rect.gameObject());
}

std::string Text(engine::Vec2 v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

// ---- CoordinateConversion ----

engine::Vec3 CoordinateConversion::Screen2World(engine::Vec3 screenPos) {
  // A main camera must exist, as the result of main() is used directly. The point (100, 200, 7) is
  // converted as (100, 200, 0), so points that differ in z alone give the same result.
  return engine::Camera::main()->ScreenToWorldPoint({screenPos.x, screenPos.y, 0});
}

engine::Vec2 CoordinateConversion::Screen2UI(engine::Vec3 screenPos, const engine::Canvas& canvas) {
  engine::Vec2 local;
  // The result is relative to the canvas's own rectangle. For an object under a deeper parent it
  // needs a further conversion into that parent's space.
  engine::ScreenPointToLocalPointInRectangle(canvas.rectTransform(), {screenPos.x, screenPos.y},
                                             CameraOf(canvas), local);
  return local;
}

// Goes through pixels in two steps, and two cameras may be involved: the main camera projects the
// world point, then Screen2UI maps the pixel with the camera that suits the canvas.
engine::Vec2 CoordinateConversion::World2UI(engine::Vec3 wpos, const engine::Canvas& canvas) {
  return Screen2UI(engine::Camera::main()->WorldToScreenPoint(wpos), canvas);
}

engine::Vec3 CoordinateConversion::GetLeftBottom(const engine::Canvas& canvas) {
  return OnCanvasPlane(canvas, {0, 0});
}

engine::Vec3 CoordinateConversion::GetLeftBottom(const engine::RectTransform& rectTransform) {
  return GetLeftBottom(CanvasAbove(rectTransform));
}

// Reads the screen size at the time of the call. Together with GetLeftBottom it spans the visible
// area on the canvas plane, and a stored result goes stale when the resolution changes.
engine::Vec3 CoordinateConversion::GetRightTop(const engine::Canvas& canvas) {
  return OnCanvasPlane(canvas, {static_cast<float>(engine::Screen::width()),
                                static_cast<float>(engine::Screen::height())});
}

engine::Vec3 CoordinateConversion::GetRightTop(const engine::RectTransform& rectTransform) {
  return GetRightTop(CanvasAbove(rectTransform));
}

// ---- BangScreenView ----

void BangScreenView::Start() {
  // The whole hierarchy from the root down outlives a scene load, not just this strip, so its
  // neighbours under the same root stay too.
  engine::DontDestroyOnLoad(transform().root().gameObject());
  // With isVertical off the strip is just shown or hidden; its position and size stay as they were
  // set up.
  if (!isVertical) {
    MyWidget::FadeImmediate(Ref<engine::Transform>(&transform()), IsBangScreen() ? 1.0f : 0.0f);
    return;
  }
  UpdateHeight();
}

// The casts keep the division from truncating: 1080 by 2400 gives 0.45, where integers would give
// 0. So 2400 by 1080 (2.22) and 1080 by 2400 count as long, 1920 by 1080 (1.78) does not, and
// neither does exactly 2:1.
bool BangScreenView::IsBangScreen() const {
  const float ratio =
      static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  return ratio > 2 || ratio < 0.5f;
}

// Puts the strip just below the notch and stretches the background up over it. With lineHeight 10
// and a notch, h is 64: the strip goes to y -69, and the background gets height 64 at y 37.
// Without one, h is 0: the strip goes to y -5 and the background shrinks to height 0.
void BangScreenView::UpdateHeight() {
  // IsBangScreen is also true for a long landscape screen, so the comparison of width and height
  // is what narrows it to the upright case.
  const bool visible = engine::Screen::orientation() == engine::ScreenOrientation::Portrait &&
                       IsBangScreen() && engine::Screen::width() < engine::Screen::height();
  const int h = visible ? kNotchHeight : 0;
  MyWidget::FadeImmediate(Ref<engine::Transform>(&transform()), visible ? 1.0f : 0.0f);
  // The object must carry a RectTransform: for a plain transform the cast gives null, and the
  // lines below use the result directly.
  Ref<engine::RectTransform> rect(dynamic_cast<engine::RectTransform*>(&transform()));
  // Both anchors lie on the parent's top edge, so the y set below counts from there and negative
  // values go down.
  rect->set_anchorMin({0, 1});
  rect->set_anchorMax({1, 1});
  rect->set_anchoredPosition({0, static_cast<float>(-(lineHeight / 2) - h)});
  BGImg->set_sizeDelta({BGImg->sizeDelta().x, static_cast<float>(h)});
  BGImg->set_anchoredPosition({0, static_cast<float>(h / 2) + lineHeight * 0.5f});
}

void BangScreenView::UpdateWidth() {
  const auto o = engine::Screen::orientation();
  const bool landscape = o == engine::ScreenOrientation::LandscapeLeft ||
                         o == engine::ScreenOrientation::LandscapeRight;
  const bool visible =
      landscape && IsBangScreen() && engine::Screen::width() < engine::Screen::height();
  const int h = visible ? kNotchHeight : 0;
  MyWidget::FadeImmediate(Ref<engine::Transform>(&transform()), visible ? 1.0f : 0.0f);
  Ref<engine::RectTransform> rect(dynamic_cast<engine::RectTransform*>(&transform()));
  // The anchors are left alone here, unlike in UpdateHeight, so this offset counts from whatever
  // anchors the object has at the time.
  rect->set_anchoredPosition({static_cast<float>(-(lineHeight / 2) - h), 0});
  BGImg->set_sizeDelta({static_cast<float>(h), BGImg->sizeDelta().y});
  BGImg->set_anchoredPosition({static_cast<float>(h / 2) + lineHeight * 0.5f, 0});
}

// ---- BangScreenUICtrl ----

void BangScreenUICtrl::Finish() {
  finEvent.Invoke();
}

// ---- UIScaleWithScreen ----

namespace {
// Fills the negative one of a remembered width and height from the object's rectangle.
void FillSize(engine::Transform& t, float& width, float& height) {
  auto* rect = dynamic_cast<engine::RectTransform*>(&t);
  if (!rect) return;
  // Just the negative sides are measured, so a size set beforehand wins: with width 300 and height
  // -1 on a 200 by 100 rectangle the result is 300 and 100. Without a RectTransform both keep
  // their values.
  if (width < 0) width = rect->rect().width;
  if (height < 0) height = rect->rect().height;
}
}  // namespace

void UIScaleWithScreen::Start() {
  FillSize(transform(), width, height);
  Resize();
}

// An axis grows by the difference between the screen's aspect and the reference's: with reference
// 1920 by 1080 (1.778) and screen 2400 by 1080 (2.222), x becomes 1.444. The two conditions
// exclude each other, since a wider aspect means a smaller inverse. An axis that does not qualify
// keeps its current scale, even one set by an earlier call.
void UIScaleWithScreen::Resize() {
  // A scaler must exist on the object or above it, as the reference is used without a test.
  Ref<engine::CanvasScaler> scaler = GetComponentInParent<engine::CanvasScaler>(true);
  const engine::Vec2 ref = scaler->referenceResolution();
  const float W = static_cast<float>(engine::Screen::width());
  const float H = static_cast<float>(engine::Screen::height());
  engine::Vec3 s = transform().localScale();
  if (scaleWidth && W / H > ref.x / ref.y) s.x = W / H - ref.x / ref.y + 1;
  if (scaleHeight && H / W > ref.y / ref.x) s.y = H / W - ref.y / ref.x + 1;
  transform().set_localScale(s);
}

// ---- UIScaleWithScreen2 ----

void UIScaleWithScreen2::Start() {
  // Has to come before Resize, which divides width by height to get the picture's aspect.
  FillSize(transform(), width, height);
  Resize();
}

void UIScaleWithScreen2::Resize() {
  Ref<engine::CanvasScaler> scaler = GetComponentInParent<engine::CanvasScaler>(true);
  const int W = engine::Screen::width();
  const int H = engine::Screen::height();
  // The canvas's size is in its own units, which differ from the pixels in W and H once the scaler
  // is at work.
  auto* canvasRect = dynamic_cast<engine::RectTransform*>(&scaler->transform());
  const engine::Vec2 size = canvasRect ? canvasRect->sizeDelta() : engine::Vec2{};
  engine::log::Info("width:" + std::to_string(W) + " height" + std::to_string(H));
  engine::log::Info("referenceResolution:" + Text(scaler->referenceResolution()));
  engine::log::Info("parent size:" + Text(size));
  Ref<engine::Transform> self(&transform());
  // Picks the side that has to match so that the other one overflows. A 1000 by 1000 picture on a
  // 2000 by 1000 screen has aspect 1 against 2, so it takes the canvas width; a picture wider than
  // the screen takes the height. The aspect comes from the remembered size, so repeated calls do
  // not drift.
  if (width / height < static_cast<float>(W) / static_cast<float>(H))
    MyWidget::RectScaleWithWidth(self, static_cast<int>(std::nearbyint(size.x)));
  else
    MyWidget::RectScaleWithHeight(self, static_cast<int>(std::nearbyint(size.y)));
}

// These constants exist for their initialisers, which register the components under string names
// during static initialisation. The strings do not follow a rename of the C++ members.
static const auto kRegBangScreenView =
    engine::Register<BangScreenView, engine::Behaviour>("BangScreenView")
        .Field("BGImg", &BangScreenView::BGImg)
        .Field("isVertical", &BangScreenView::isVertical)
        .Field("lineHeight", &BangScreenView::lineHeight)
        .Method("UpdateHeight", &BangScreenView::UpdateHeight)
        .Method("UpdateWidth", &BangScreenView::UpdateWidth);
static const auto kRegBangScreenUICtrl =
    engine::Register<BangScreenUICtrl, engine::Behaviour>("BangScreenUICtrl")
        .Field("finEvent", &BangScreenUICtrl::finEvent)
        .Method("Play", &BangScreenUICtrl::Play)
        .Method("Finish", &BangScreenUICtrl::Finish);
static const auto kRegUIScaleWithScreen =
    engine::Register<UIScaleWithScreen, engine::Behaviour>("UIScaleWithScreen")
        .Field("scaleWidth", &UIScaleWithScreen::scaleWidth)
        .Field("scaleHeight", &UIScaleWithScreen::scaleHeight)
        .Field("width", &UIScaleWithScreen::width)
        .Field("height", &UIScaleWithScreen::height)
        .Method("Resize", &UIScaleWithScreen::Resize);
static const auto kRegUIScaleWithScreen2 =
    engine::Register<UIScaleWithScreen2, engine::Behaviour>("UIScaleWithScreen2")
        .Field("scaleWidth", &UIScaleWithScreen2::scaleWidth)
        .Field("scaleHeight", &UIScaleWithScreen2::scaleHeight)
        .Field("width", &UIScaleWithScreen2::width)
        .Field("height", &UIScaleWithScreen2::height)
        .Method("Resize", &UIScaleWithScreen2::Resize);

}  // namespace game
