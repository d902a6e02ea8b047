// Small building blocks of step sequences and tasks: sequencer steps that do one thing and hand
// over (send a message, wait, relay to another sequence, run a path), a collector that ends a
// task once each of its targets has been triggered, and the map token that walks along chained
// paths between numbered stops.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "interaction/ui_interactive.h"
#include "platform/engine.h"
#include "platform/ui_events.h"
#include "presentation/ui_move_anim.h"

namespace game {

class StepFinish;

// Sends its message, then hands over.
class SendMessageOneTime : public UIInteractiveItem {
 public:
  MyMessage myMessage;
  void Play() override;
};

// Names a target and an event but sends nothing; it only reports a missing target and hands
// over.
class SendEventOneTime : public UIInteractiveItem {
 public:
  static inline const std::string kNoTargetLog = "triggerGO is null";
  engine::Ref<engine::GameObject> triggerGO;
  std::string eventName = "Play";
  void Play() override;
};

// Hands over `delayTime` seconds of game time after it plays. Switched off before then (the
// sequence restarted or finished), it hands over nothing.
class DelayOneTime : public UIInteractiveItem {
 public:
  static inline const std::string kNextStep = "NextStep";
  float delayTime = 1;
  void Play() override;
  void SetEnable(bool value) override;
  void NextStep() override;
};

// Finishes one sequence and starts another, then hands over.
class ItemRelay : public UIInteractiveItem {
 public:
  static inline const std::string kNoEndLog = "endItem don't have UIInteractiveManager";
  static inline const std::string kNoStartLog = "startItem don't have UIInteractiveManager";
  static inline const std::string kFinishLog = "ItemRelay finish";
  engine::Ref<engine::GameObject> endItem;
  engine::Ref<engine::GameObject> startItem;
  void SetEnable(bool value) override;
};

// Runs the path animation on the object it acts on and hands over when the path ends or after
// `duration`, whichever comes first; the other is dropped, so the sequence moves on once.
class PathMove : public UIInteractiveItem {
 public:
  static inline const std::string kNextStep = "NextStep";
  static inline const std::string kPathFinishLog = "dopath finish";
  static inline const std::string kNoPathLog = "PathMove: no TweenPath on ";
  // Below 0: the path's own duration.
  float duration = -1;
  void Init() override;
  void SetEnable(bool value) override;
  void NextStep() override;

 private:
  bool waiting_ = false;
};

// One target of a StepFinish: done when the 2D trigger on its object fires.
class ItemFinish : public engine::Behaviour {
 public:
  static inline const std::string kShow = "Show";
  engine::Ref<StepFinish> stepFinish;
  bool isFinish = false;
  engine::Event<> TriggerEvent;
  void Init(const engine::Ref<StepFinish>& stepFinishNew) { stepFinish = stepFinishNew; }

 protected:
  void Start() override;

 private:
  void Done();
};

// Ends a task 1.5 s after the last of its targets is done. The targets are the ItemFinish
// markers below the TargetParent of the repeated-drags step on the same object.
class StepFinish : public engine::Behaviour {
 public:
  static inline const std::string kCheckLog = "FinishCheck";
  static inline const std::string kNoStepLog = "StepFinish: no repeated-drags step beside it on ";
  static constexpr double kFinishDelay = 1.5;
  std::vector<engine::Ref<ItemFinish>> items;
  MyMessage finishMessage;
  engine::Event<> finishEvent;
  engine::Event<> checkEvent;
  void FinishCheck();
  // The small-success sound, the finish message and the finish event.
  void Finish();

 protected:
  void Start() override;
};

// The level map's token: path pack i holds, as its children, the points from stop i to stop
// i + 1; MoveTo walks the token through the packs between two stops.
class PathMovementItem : public engine::Behaviour {
 public:
  static inline const std::string kBadIndexLog = "PathMovementItem: no path pack for stop ";
  static inline const std::string kNoMoverLog = "PathMovementItem: no movePath on ";
  int currentPathIndex = 0;
  std::vector<engine::Ref<engine::Transform>> pathPackArray;
  engine::Ref<UIMovePath> movePath;
  int testPosIndex = 0;
  void MoveTo(int posIndex);
  void MoveToImmediate(int) {}
  void MoveTest() { MoveTo(testPosIndex); }
};

}  // namespace game
