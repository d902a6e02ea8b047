// The follow-the-finger step: while enabled and following, the tool (the step's This) sticks to
// the first touch (or the mouse). Every checkDistance UI units of movement it tests for success:
// in distance mode it arrives within targetDistance of a target object, moves onto it and
// advances the sequencer; in trigger mode a zero-length 2D cast under its check point activates
// the TriggerActivation targets found there and sends InTriggerMessage at a limited rate, and
// with useTriggerValue the tenth send completes the step.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "interaction/ui_interactive.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/tween.h"
#include "platform/ui_events.h"

namespace game {

class TriggerActivation;

enum class FollowStartType { AutoStart = 0, ClickStart = 1 };

class FollowMouse : public UIInteractiveItem {
 public:
  static inline const std::string kStartSound = "doudou";
  static inline const std::string kSortingTag = "ChangeOverrideSorting";
  static inline const std::string kCheckLog = "TriggerCheck 1 Time";
  static inline const std::string kEffectLog = "Create Effect";
  static constexpr int kDragSortingOrder = 80;
  static constexpr double kShakeInterval = 5;
  static constexpr double kGuideDelay = 0.1;
  static constexpr float kMoveTime = 0.5f;
  static constexpr double kSortingResetDelay = 0.2;
  static constexpr double kStopSoundDelay = 0.5;

  engine::Ref<engine::GameObject> targetPosGO;
  std::vector<engine::Ref<engine::Transform>> targetPosGOArray;
  // World units; taken from the target's UI width at Init when not positive.
  float targetDistance = -1;
  bool isDraging = false;
  // Following is paused: moving onto the target, or waiting after a trigger hit.
  bool inAction = false;
  FollowStartType followStartType = FollowStartType::AutoStart;
  MyMessage actionMessage;
  float actionWaitTime = 0;
  bool actionOneTimeDestory = false;
  MyMessage cancelMessage;
  bool NotCancel = false;
  bool positionResetWhenUntouch = false;
  bool oneTriggerOneTime = false;
  bool isTriggerCheck = false;
  // The check point of trigger mode; This when unset.
  engine::Ref<engine::Transform> Point;
  // Empty: any object carrying a TriggerActivation.
  std::vector<engine::Ref<engine::Transform>> targetTriggers;
  // Used only without targetTriggers, and only when not empty.
  engine::LayerMask castLayerMask;
  float InTriggerWaitTime = 0;
  MyMessage InTriggerMessage;
  MyMessage OutTriggerMessage;
  bool useTriggerValue = false;
  float triggerDurationTime = 1;
  float lastSendTime = 0;
  // Progress, +0.1 per InTriggerMessage; kept when the step is replayed.
  float triggerValue = 0;
  bool isEffectTop = false;
  engine::Ref<engine::GameObject> triggerEffectPrefab;
  engine::Ref<engine::Transform> triggerExportPoint;
  float triggerEffectLife = 5;
  float triggerEffectCreateInterval = 0.5f;
  float lastCreateTime = 0;
  std::string triggerSound;
  bool ShakeWhenWait = false;
  engine::Ref<engine::Canvas> mCanvas;
  engine::Ref<engine::GameObject> dragEffect;
  engine::Event<> dragStartEvent;
  engine::Event<> dragEndEvent;
  MyMessage dragStartMsg;
  MyMessage dragEndMsg;
  bool isShowGuide = true;
  engine::Tween tweener;
  engine::Vec3 lastPos{};
  float lastClickTime = 1;
  // UI units of movement between two checks.
  float checkDistance = 20;
  bool useParticleGuide = false;

  float triggerMessageSendInterval() const { return triggerDurationTime / 10; }

  void Init() override;
  void SetEnable(bool value) override;

  void DragStart();
  void DragEnd();
  // Sends cancelMessage.
  void Cancel();
  void TriggerCheck();
  void TriggerCheck(engine::Vec3 position);
  void InTrigger(engine::Vec3 position, const engine::Ref<TriggerActivation>& triggerActivation);
  void OutTrigger();
  void ActionStart();
  void ActionEnd() { inAction = false; }
  void StartTriggerSound();
  void StopTriggerSound();
  void StopTriggerSoundInvoke();
  void ShowGuide();
  void ChangeSortingTop() {}
  void ChangeSortingReduction() {}
  // The press on the tool that starts following with ClickStart.
  void PointerDownStart();
  // Scene authoring: a check point child, and a target child with its collider.
  void AddPoint();
  engine::Ref<engine::GameObject> AddTriggerActivation();

 protected:
  void Update() override;

 private:
  void Follow();
  void Check();
  void Released();
  void PlaceAtPointer();

  engine::ListenerId pressListener_ = 0;
};

}  // namespace game
