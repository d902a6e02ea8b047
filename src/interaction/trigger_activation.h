// 2D trigger targets and the point check of tools: a target carries a 2D collider and a
// TriggerActivation; a tool casts a zero-length 2D line at its check point, which returns every
// collider containing the point, and activates what it finds.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/ui_events.h"

namespace game {

// (position, activating object). Data files wire it like any engine event.
class TriggerEvent : public engine::Event<engine::Vec3, engine::Ref<engine::GameObject>> {
 public:
  using EngineEventBase = engine::Event<engine::Vec3, engine::Ref<engine::GameObject>>;
  static constexpr const char* kTypeName = "TriggerEvent";
};

// (text, transform, transform), for the drop targets of the older drag kit.
class MyEvent : public engine::Event<std::string, engine::Ref<engine::Transform>,
                                     engine::Ref<engine::Transform>> {
 public:
  using EngineEventBase =
      engine::Event<std::string, engine::Ref<engine::Transform>, engine::Ref<engine::Transform>>;
  static constexpr const char* kTypeName = "MyEvent";
};

class TriggerActivation : public engine::Behaviour {
 public:
  static inline const std::string kLog = "Activation 1 time";
  static constexpr float kDefaultSize = 100;

  // After the first activation the component is switched off and the collider destroyed, so
  // casts no longer find the target (from the next frame on: destruction is deferred).
  bool oneTime = false;
  TriggerEvent OnTrigger;

  void Activation(engine::Ref<engine::GameObject> go);
  // Works on a disabled component too: a spent one-time target still raises its event.
  void Activation(engine::Vec3 pos, engine::Ref<engine::GameObject> go);
  // Scene authoring: a box the size of the image's picture (100 x 100 without one).
  void EditorInit();
};

// Raises `trigger` when another 2D collider enters its object's trigger.
class TriggerEnter2D : public engine::Behaviour, public engine::TriggerListener2D {
 public:
  static inline const std::string kLog = "TriggerEnter2Ds";

  engine::Event<> trigger;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void Play() {}
  void Finish() {}
};

// The point check a tool holds as a field: which of its targets lies under its check point.
class MyTriggerCheck {
 public:
  using EngineRecord = void;

  // Starts true, so that the first check over empty space reports a leave.
  bool isInTrigger = true;
  // Empty: any object that carries a TriggerActivation.
  std::vector<engine::Ref<engine::GameObject>> targetTriggers;
  // Used only without targets, and only when not empty.
  engine::LayerMask castLayerMask;
  engine::Ref<engine::Transform> checkPoint;
  TriggerEvent InTriggerEvent;
  engine::Event<> OutTriggerEvent;
  engine::Vec3 lastPos{};
  // World units the check point must move past before a new cast is made.
  float DetectionErrorValue = 0.2f;

  // The owner's transform becomes the check point when none is set; every target gets a
  // TriggerActivation and a box collider sized to its picture (100 x 100 without one).
  void InitWithGO(const engine::Ref<engine::GameObject>& parent);
  // One check: InTriggerEvent for the first target under the point, or one OutTriggerEvent
  // when the point has left. It never activates the target itself.
  void Check();
  void InTriggerActionInvoke(engine::Vec3 position, engine::Ref<engine::GameObject> collisionGO);
  void OutTriggerActionInvoke();
};

}  // namespace game
