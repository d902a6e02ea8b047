// A touch joystick: a knob that follows the finger within a radius of its base and springs back
// to the centre when released, reporting its position as a vector of length at most 1.
#pragma once

#include <functional>

#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/rect_transform.h"

namespace game {

class JoystickController : public engine::Behaviour,
                           public engine::PointerDownHandler,
                           public engine::DragHandler,
                           public engine::PointerUpHandler {
 public:
  engine::Ref<engine::RectTransform> handle;
  float autoReturnSpeed = 30;
  float radius = 50;
  engine::Color pressedColor = engine::Color::White();
  float pressedScale = 1;
  std::function<void(JoystickController&, engine::Vec2)> OnStartJoystickMovement;
  std::function<void(JoystickController&, engine::Vec2)> OnJoystickMovement;
  std::function<void(JoystickController&)> OnEndJoystickMovement;

  // The knob's offset in radii, of length at most 1.
  engine::Vec2 Coordinates() const;
  float MoveValue() const { return Coordinates().Length(); }
  bool IsDragging() const { return _isDragging; }
  engine::Ref<engine::RectTransform> canvasRect() const { return _canvas; }

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void FollowPointer(const engine::PointerEventData& e);
  void SetKnobLook(engine::Color color, float scale);

  bool _returnHandle = false;
  engine::Ref<engine::RectTransform> _canvas;
  bool _isDragging = false;
};

}  // namespace game
