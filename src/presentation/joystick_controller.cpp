/*
 * Moves a knob with the finger inside a circle and lets it glide back after release. Press and
 * drag place the knob through FollowPointer and then read it back with Coordinates, so the
 * callbacks get the clamped offset, not the raw pointer. _returnHandle hands control over: a press
 * clears it, a release sets it, and Update moves the knob only while it is set. Start has to find
 * the canvas first, as FollowPointer does nothing without one.
 */
#include "presentation/joystick_controller.h"

#include <algorithm>
#include <limits>

#include "platform/canvas.h"
#include "platform/graphics.h"

namespace game {

void JoystickController::Start() {
  _returnHandle = true;
  if (auto* own = dynamic_cast<engine::RectTransform*>(&transform())) own->set_pivot({0.5f, 0.5f});
  if (handle) handle->SetParent(&transform());
  _canvas = nullptr;
  // The walk starts at the joystick itself and goes upward, so the nearest canvas wins.
  for (engine::Transform* t = &transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<engine::Canvas>()) {
      _canvas = dynamic_cast<engine::RectTransform*>(t);
      break;
    }
}

engine::Vec2 JoystickController::Coordinates() const {
  if (!handle || radius <= 0) return {};
  const engine::Vec2 p = handle->anchoredPosition();
  // With radius 50, an offset of (30, 0) gives (0.6, 0); from length 50 on only the direction is
  // kept.
  return p.Length() >= radius ? p.Normalized() : p / radius;
}

void JoystickController::FollowPointer(const engine::PointerEventData& e) {
  if (!handle || !_canvas) return;
  engine::Vec3 world;
  if (!engine::ScreenPointToWorldPointInRectangle(*_canvas, e.position, e.pressEventCamera.get(),
                                                  world))
    return;
  handle->set_position(world);
  // The limit is measured from the anchor, so the knob is placed in the world first and pulled
  // back after. With radius 50, (60, 80) has length 100 and becomes (30, 40).
  const engine::Vec2 p = handle->anchoredPosition();
  if (p.Length() > radius) handle->set_anchoredPosition(p.Normalized() * radius);
}

void JoystickController::SetKnobLook(engine::Color color, float scale) {
  if (!handle) return;
  if (engine::Ref<engine::Image> image = handle->gameObject().GetComponent<engine::Image>())
    image->set_color(color);
  handle->set_localScale({scale, scale, 0});
}

void JoystickController::OnPointerDown(engine::PointerEventData& e) {
  _returnHandle = false;
  FollowPointer(e);
  SetKnobLook(pressedColor, pressedScale);
  if (OnStartJoystickMovement) OnStartJoystickMovement(*this, Coordinates());
}

void JoystickController::OnDrag(engine::PointerEventData& e) {
  FollowPointer(e);
  _isDragging = true;
  if (OnJoystickMovement) OnJoystickMovement(*this, Coordinates());
}

void JoystickController::OnPointerUp(engine::PointerEventData&) {
  SetKnobLook(engine::Color::White(), 1);
  _isDragging = false;
  _returnHandle = true;
  // The knob is still off centre here; the glide back begins in a later Update.
  if (OnEndJoystickMovement) OnEndJoystickMovement(*this);
}

void JoystickController::Update() {
  if (!_returnHandle || !handle) return;
  const engine::Vec2 p = handle->anchoredPosition();
  if (p.Length() <= std::numeric_limits<float>::denorm_min()) {
    _returnHandle = false;
    return;
  }
  // A long frame brings the knob to the centre instead of throwing it past.
  const float share =
      std::min(1.0f, autoReturnSpeed * static_cast<float>(engine::Time::deltaTime()));
  // At speed 30 a 0.02 s frame covers 0.6 of the remaining way: 50, 20, 8 and so on. Frames of
  // 1/30 s or longer land on the centre at once.
  handle->set_anchoredPosition(p - p * share);
}

static const auto kRegJoystickController =
    engine::Register<JoystickController, engine::Behaviour>("JoystickController")
        .Field("handle", &JoystickController::handle)
        .Field("autoReturnSpeed", &JoystickController::autoReturnSpeed)
        .Field("radius", &JoystickController::radius)
        .Field("pressedColor", &JoystickController::pressedColor)
        .Field("pressedScale", &JoystickController::pressedScale);

}  // namespace game
