/*
 * Implements the behaviour of the canvas groups, buttons, sliders and scrollbars, and registers
 * these types, the mask and the outline by name. Group settings are not cached: each query walks
 * up the parents from the object asked about, and a widget's interactable test goes through that
 * walk. Pointer events pass a button and interactable test, are turned into a position along the
 * widget's axis and end in its Set, which stores the value, moves the anchors and then notifies.
 * The grab offset taken at the press or at the start of a drag is shared state that later drag
 * events depend on.
 */
#include "platform/ui_widgets.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"
#include "platform/screen_camera.h"

namespace engine {

// ---- CanvasGroup ----------------------------------------------------------------------------

void CanvasGroup::set_blocksRaycasts(bool on) {
  // Only a real change marks the scene, so setting the same value repeatedly costs nothing.
  if (on == blocksRaycasts_) return;
  blocksRaycasts_ = on;
  MarkSceneChanged();
}

void CanvasGroup::set_ignoreParentGroups(bool on) {
  if (on == ignoreParentGroups_) return;
  ignoreParentGroups_ = on;
  MarkSceneChanged();
}

namespace {
// Calls f for each enabled group at and above `go`, nearest first, up to and including the first
// that ignores its parents.
template <class F>
void ForGroups(const GameObject& go, const F& f) {
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject().components()) {
      auto* g = dynamic_cast<CanvasGroup*>(c.get());
      if (!g || !g->alive() || !g->isActiveAndEnabled()) continue;
      f(*g);
      if (g->ignoreParentGroups()) stop = true;
    }
    // Checked after the whole component list, so other enabled groups on the same object still
    // count, whichever comes first; only the ancestors are cut off.
    if (stop) return;
  }
}
}  // namespace

// Multiplies the alphas found on the way up: groups of 0.5 and 0.4 give 0.2. With no group the
// result is 1.
float CanvasGroup::AlphaFor(const GameObject& go) {
  float a = 1;
  ForGroups(go, [&](const CanvasGroup& g) { a *= g.alpha(); });
  return a;
}

// One group that is off is enough to make the result false; with no group it is true.
bool CanvasGroup::InteractableFor(const GameObject& go) {
  bool on = true;
  ForGroups(go, [&](const CanvasGroup& g) { on = on && g.interactable(); });
  return on;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject& go) {
  bool on = true;
  ForGroups(go, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts(); });
  return on;
}

// ---- Selectable and Button ------------------------------------------------------------------

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::InteractableFor(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button == PointerButton::Left) pointerDown_ = true;
}
void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button == PointerButton::Left) pointerDown_ = false;
}
void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
}
void Selectable::OnDisable() {
  // A release or exit may not reach a disabled widget, so both flags are cleared here rather than
  // left set for the next enable.
  pointerDown_ = pointerInside_ = false;
}

void Button::OnPointerClick(PointerEventData& e) {
  // Tested at the click itself, so a button switched off between press and release does not fire.
  if (e.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

// ---- Slider ---------------------------------------------------------------------------------

namespace {
int AxisOf(SliderDirection d) {
  return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
bool Reversed(SliderDirection d) {
  // True where the value grows towards smaller coordinates, that is leftwards or downwards.
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
float& At(Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
bool MayDrag(const Selectable& s, const PointerEventData& e) {
  return s.isActiveAndEnabled() && s.IsInteractable() && e.button == PointerButton::Left;
}
// The parent is the area the handle or fill moves in. Null when the reference is unset or the
// parent is not a RectTransform.
RectTransform* ParentRect(const Ref<RectTransform>& r) {
  return r ? dynamic_cast<RectTransform*>(r->parent()) : nullptr;
}
}  // namespace

void Slider::set_minValue(float v) {
  if (v == min_) return;
  min_ = v;
  // Brings the value into the new range, notifying only if that changes it. Set returns early on
  // an unchanged value, yet its place in the range has moved, so the visuals are updated
  // separately: 5 in 0 to 10 sits at 0.5, but at 0.25 once the maximum is 20.
  Set(value_, true);
  UpdateVisuals();
}
void Slider::set_maxValue(float v) {
  if (v == max_) return;
  max_ = v;
  Set(value_, true);
  UpdateVisuals();
}
void Slider::set_wholeNumbers(bool on) {
  if (on == wholeNumbers_) return;
  wholeNumbers_ = on;
  Set(value_, true);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // With equal ends there is no range to divide by, so the position is 0.
  return mathf::Approximately(min_, max_) ? 0.0f : mathf::InverseLerp(min_, max_, value_);
}
void Slider::set_normalizedValue(float v) {
  set_value(mathf::Lerp(min_, max_, v));
}

void Slider::Set(float v, bool notify) {
  // The ends may be given in either order; the clamp needs them sorted.
  float lo = std::min(min_, max_), hi = std::max(min_, max_);
  float nv = mathf::Clamp(v, lo, hi);
  if (wholeNumbers_) nv = std::round(nv);
  if (nv == value_) return;
  // Stored and drawn before the event, so listeners see the new state. A listener that sets the
  // same value again stops at the test above instead of recursing.
  value_ = nv;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(nv);
}

// Turns the value into anchors. At 0.25 from right to left, pos is 0.75: the fill spans 0.75 to 1
// and the handle sits at 0.75.
void Slider::UpdateVisuals() {
  int axis = AxisOf(direction);
  float nv = normalizedValue();
  float pos = Reversed(direction) ? 1 - nv : nv;
  if (RectTransform* fill = fillRect.get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    auto img = fill->GetComponent<Image>();
    if (img && img->type == Image::Type::Filled) {
      // A filled image shows the value through its fill amount, so its rectangle keeps the full 0
      // to 1 anchors. It gets nv, not the mirrored pos.
      img->set_fillAmount(nv);
    } else if (Reversed(direction)) {
      At(lo, axis) = pos;
    } else {
      At(hi, axis) = pos;
    }
    fill->set_anchorMin(lo);
    fill->set_anchorMax(hi);
  }
  if (RectTransform* handle = handleRect.get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    // Both anchors meet at one point on the slider's axis and span the whole area on the other.
    At(lo, axis) = At(hi, axis) = pos;
    handle->set_anchorMin(lo);
    handle->set_anchorMax(hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& e, const Camera* cam) {
  RectTransform* area = ParentRect(handleRect);
  if (!area) area = ParentRect(fillRect);
  if (!area) return;
  int axis = AxisOf(direction);
  Rect r = area->rect();
  float size = At(r.size(), axis);
  if (size <= 0) return;
  Vec2 local;
  if (!ScreenPointToLocalPointInRectangle(*area, e.position, cam, local)) return;
  // Makes the point relative to the area's minimum corner. In an area 200 long, a pointer at 150
  // with a grab offset of 10 gives 0.7, or 0.3 when reversed.
  local -= r.min();
  float v = mathf::Clamp01(At(local - offset_, axis) / size);
  set_normalizedValue(Reversed(direction) ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
  if (!MayDrag(*this, e)) return;
  Selectable::OnPointerDown(e);
  // Cleared first, so a press beside the handle does not use the offset of an earlier grab.
  offset_ = {};
  const Camera* cam = e.pressEventCamera.get();
  // Grabbing the handle keeps it where it was grabbed instead of jumping to the pointer.
  if (handleRect && RectangleContainsScreenPoint(*handleRect, e.position, cam)) {
    Vec2 local;
    if (ScreenPointToLocalPointInRectangle(*handleRect, e.position, cam, local)) offset_ = local;
  } else {
    UpdateDrag(e, cam);
  }
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
  // Dragging starts with the first movement, without waiting for the threshold distance.
  e.useDragThreshold = false;
}

void Slider::OnDrag(PointerEventData& e) {
  if (!MayDrag(*this, e)) return;
  UpdateDrag(e, e.pressEventCamera.get());
}

void Slider::OnEnable() {
  float v = value_;
  // NaN equals nothing, so Set cannot return early: the stored value is clamped and rounded to the
  // current settings and drawn, without notifying.
  value_ = std::nanf("");
  Set(v, false);
  UpdateVisuals();
}

// ---- Scrollbar ------------------------------------------------------------------------------

void Scrollbar::set_size(float s) {
  s = mathf::Clamp01(s);
  if (s == size_) return;
  size_ = s;
  UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
  float nv = mathf::Clamp01(v);
  if (nv == value_) return;
  value_ = nv;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(nv);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  int axis = AxisOf(direction);
  Vec2 lo{0, 0}, hi{1, 1};
  // The handle covers size_ of the track, so only the rest is left to move in. With value 0.5 and
  // size 0.2 the movement is 0.4 and the handle spans 0.4 to 0.6.
  float movement = value_ * (1 - size_);
  if (Reversed(direction)) {
    At(lo, axis) = 1 - movement - size_;
    At(hi, axis) = 1 - movement;
  } else {
    At(lo, axis) = movement;
    At(hi, axis) = movement + size_;
  }
  handle->set_anchorMin(lo);
  handle->set_anchorMax(hi);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) {
  e.useDragThreshold = false;
}

void Scrollbar::OnBeginDrag(PointerEventData& e) {
  if (!MayDrag(*this, e) || !handleRect) return;
  // Stays zero when the press was outside the handle; dragging then centres the handle on the
  // pointer.
  offset_ = {};
  const Camera* cam = e.pressEventCamera.get();
  // Where the handle was grabbed, from the press (the drag begins some pixels later).
  Vec2 local;
  if (RectangleContainsScreenPoint(*handleRect, e.pressPosition, cam) &&
      ScreenPointToLocalPointInRectangle(*handleRect, e.pressPosition, cam, local))
    offset_ = local - handleRect->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& e) {
  if (!MayDrag(*this, e)) return;
  RectTransform* track = ParentRect(handleRect);
  if (!track) return;
  Vec2 local;
  if (!ScreenPointToLocalPointInRectangle(*track, e.position, e.pressEventCamera.get(), local))
    return;
  int axis = AxisOf(direction);
  Rect tr = track->rect();
  Vec2 centre = local - offset_ - tr.min();
  // Goes from the wanted centre to the lower edge of the handle's anchored span, leaving out the
  // extra size that sizeDelta adds. On a track of 100 with size 0.2, no sizeDelta and the centre
  // at 50, the corner is 40, the remaining travel 80 and the value 0.5.
  Vec2 corner = centre - (handleRect->rect().size() - handleRect->sizeDelta()) * 0.5f;
  float remaining = At(tr.size(), axis) * (1 - size_);
  // A handle that fills the track has no travel, and the division below would be by zero.
  if (remaining <= 0) return;
  float v = At(corner, axis) / remaining;
  set_value(Reversed(direction) ? 1 - v : v);
}

void Scrollbar::OnEnable() {
  // Unlike the slider's value, this one needs no new clamp: its range is fixed at 0 to 1 and both
  // setters keep to it.
  UpdateVisuals();
}

// ---- Registration ---------------------------------------------------------------------------

static const auto kRegCanvasGroup =
    Register<CanvasGroup, Behaviour>("CanvasGroup")
        .Property("alpha", &CanvasGroup::alpha, &CanvasGroup::set_alpha)
        .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::set_interactable)
        .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::set_blocksRaycasts)
        .Property("ignoreParentGroups", &CanvasGroup::ignoreParentGroups,
                  &CanvasGroup::set_ignoreParentGroups);

static const auto kRegSelectable =
    Register<Selectable, Behaviour>("Selectable")
        .Property("interactable", &Selectable::interactable, &Selectable::set_interactable)
        .Field("targetGraphic", &Selectable::targetGraphic);

static const auto kRegButton =
    Register<Button, Selectable>("Button").Field("onClick", &Button::onClick);

// The value is registered with the silent setter, so writing it by name does not invoke
// onValueChanged. The range and whole-number setters can still do so when they change the value.
static const auto kRegSlider =
    Register<Slider, Selectable>("Slider")
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Property("minValue", &Slider::minValue, &Slider::set_minValue)
        .Property("maxValue", &Slider::maxValue, &Slider::set_maxValue)
        .Property("wholeNumbers", &Slider::wholeNumbers, &Slider::set_wholeNumbers)
        .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
        .Field("onValueChanged", &Slider::onValueChanged);

static const auto kRegScrollbar =
    Register<Scrollbar, Selectable>("Scrollbar")
        .Field("handleRect", &Scrollbar::handleRect)
        .Field("direction", &Scrollbar::direction)
        .Property("value", &Scrollbar::value, &Scrollbar::SetValueWithoutNotify)
        .Property("size", &Scrollbar::size, &Scrollbar::set_size)
        .Field("onValueChanged", &Scrollbar::onValueChanged);

static const auto kRegMask =
    Register<Mask, Behaviour>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);

static const auto kRegOutline = Register<Outline, Behaviour>("Outline")
                                    .Field("effectColor", &Outline::effectColor)
                                    .Field("effectDistance", &Outline::effectDistance)
                                    .Field("useGraphicAlpha", &Outline::useGraphicAlpha);

}  // namespace engine
