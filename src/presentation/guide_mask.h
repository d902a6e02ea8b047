// The spotlight hint: a full-screen overlay that darkens everything but a circular hole, which
// shrinks from the size of the canvas onto one target, and lets presses through to that target
// only.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/graphics.h"
#include "platform/material.h"

namespace game {

// On the overlay: passes presses on to its target when the target lies under the pointer; the
// overlay swallows every other press.
class EventPermeate : public engine::Behaviour,
                      public engine::PointerClickHandler,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler {
 public:
  engine::Ref<engine::GameObject> target;

  void OnPointerClick(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 private:
  void Pass(engine::PointerEventData& e, engine::PointerEvent kind);
};

// The overlay's material cuts a hole of radius "_Silder" around "_Center", both in the local
// units of the scene's canvas (the object named "Canvas").
class Guide_Mask : public engine::Behaviour {
 public:
  static inline const std::string kCanvasName = "Canvas";
  static inline const std::string kRadius = "_Silder";
  static inline const std::string kCenter = "_Center";
  static inline const std::string kNoCanvasLog =
      "Guide_Mask: the scene has no object named \"Canvas\" with a canvas; spotlight skipped";
  static constexpr float kFadeTime = 0.2f;
  static constexpr float kSmoothTime = 0.3f;

  engine::Ref<engine::Image> target;
  engine::Ref<engine::GameObject> tip;
  engine::Ref<engine::GameObject> shou;

  void Show();
  void Hide();

 protected:
  void Start() override;
  void Update() override;

 private:
  const std::shared_ptr<engine::Material>& Material();
  void SetUp(const engine::Canvas& canvas);

  std::shared_ptr<engine::Material> material;
  float diameter = 0;
  float current = 0;
  std::array<engine::Vec3, 4> corners{};
  float yVelocity = 0;
  bool isPlaying = false;
};

}  // namespace game
