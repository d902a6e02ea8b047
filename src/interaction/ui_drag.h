// Light drag components for UI objects and the drag-once step: UIDragFSM follows the engine's
// drag gestures and may activate the trigger target under its check point; UIDragAbility makes
// an object follow the pointer after a press on it; DragOneTime is the sequencer step in which
// the child drags the item near its target, which it then slides onto.
#pragma once

#include <string>

#include "interaction/ui_interactive.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/physics2d.h"
#include "platform/rect_transform.h"
#include "platform/tween.h"

namespace game {

class UIDragFSM : public engine::Behaviour,
                  public engine::BeginDragHandler,
                  public engine::DragHandler,
                  public engine::EndDragHandler {
 public:
  bool isDraging = false;
  bool isTriggerWithDraging = false;
  bool isTriggerWithDragEnd = false;
  bool isTriggerWithHover = false;
  // The check point; the component's own transform when unset.
  engine::Ref<engine::Transform> Point;
  // Handed to activated targets; its own object when unset at start.
  engine::Ref<engine::GameObject> mainGO;
  bool TopLayerWhenDrag = false;
  engine::Ref<engine::RectTransform> parentTran;
  engine::Ref<engine::Canvas> parentCanvas;
  bool ResetPosWhenDragEnd = false;
  bool UseStartPos = false;
  engine::Vec3 defaultPos{};
  // Follow the pointer every frame until mouse button 0 is up.
  bool followMouse = false;
  // All default layers when empty.
  engine::LayerMask castLayerMask;

  void FollowMouseStart() { followMouse = true; }
  void FollowMouseEnd() { followMouse = false; }
  void TriggerCheck();
  // The first trigger target under the point is activated with mainGO.
  void TriggerCheck(engine::Vec3 position);
  void SendEvent(const std::string&) {}

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 protected:
  void Start() override;
  void Update() override;
  // A switched-off handler gets no end of its drag: it is not dragging any more.
  void OnDisable() override { isDraging = false; }

 private:
  void Follow();
};

class UIDragAbility : public engine::Behaviour {
 public:
  static constexpr int kDragSortingOrder = 2;

  bool m_isDraging = false;
  engine::Ref<engine::Canvas> canvas;
  bool isEnable = true;

  bool isDraging() const { return m_isDraging; }
  void Touch();
  void DragStart();
  void DragEnd();
  // Off also ends a drag at once.
  void SetEnable(bool value);

 protected:
  void Start() override;
  void Update() override;
};

class DragOneTime : public UIInteractiveItem {
 public:
  static inline const std::string kNoTargetLog = "trigger is null";
  static inline const std::string kInAreaLog = "InArea";
  static constexpr float kTweenTime = 0.5f;

  engine::Ref<engine::GameObject> targetPosGO;
  // World units; the target's UI width in world units when not positive at Init.
  float targetDistance = 0;
  engine::Ref<UIDragFSM> dragFSM;
  engine::Tween tweener;
  // The target has not been reached since the step was last enabled.
  bool CanUsed = true;

  void Init() override;
  void SetEnable(bool value) override;
  void InArea();

 protected:
  void Update() override;
};

// Holds the fields of a point check for scenes; it checks nothing.
class DragToTrigger : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> Point;
  bool isDraging = false;
  engine::LayerMask castLayerMask;

  void TriggerCheck();
  void TriggerCheck(engine::Vec3) {}

 protected:
  void Update() override;
};

}  // namespace game
