// The step sequencer: the steps (UIInteractiveItem components) found below a UIInteractiveManager
// when it starts are enabled one at a time, in hierarchy order; a step that is done calls
// NextStep and the sequencer moves on, finishing after the last one.
//
// Re-entrancy is part of the contract: a step may call NextStep from inside its own Play or
// SetEnable, and the nested PlayNext runs to its end before the outer call returns. PlayNext
// moves the index before it disables the leaving step, so such nesting advances correctly.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui_events.h"

namespace game {

class UIInteractiveManager;

class UIInteractiveItem : public engine::Behaviour {
 public:
  // The object the step acts on; resolved by This() when unset, then kept here.
  engine::Ref<engine::GameObject> InteractiveItem;

  UIInteractiveItem() = default;
  // A copy starts as a new step: only the registered settings are copied (by the registry).
  UIInteractiveItem(const UIInteractiveItem&) = delete;

  // InteractiveItem when set; else the parent of a sequencer on the step's own object; else a
  // sequencer object that is the step's parent; else the step's own object.
  engine::Ref<engine::GameObject> This();

  // Called once when the sequencer starts.
  virtual void Init() {}
  // Starts (true) or stops (false) the step's work; the base switches the component.
  virtual void SetEnable(bool value);
  virtual void Play();
  // Hands over to the nearest active sequencer on the step's object or above it.
  virtual void NextStep();
};

class UIInteractiveManager : public engine::Behaviour {
 public:
  static inline const std::string kErrorSound = "错误音";
  static inline const std::string kFinishSound = "xiaochenggong";
  static inline const std::string kFinishEffect = "Particle/Star";
  static inline const std::string kNoMarkLog = " 缺少mark";
  static inline const std::string kMissingMarkLog = "Missing mark:";
  static constexpr float kFinishEffectLife = 5;
  static constexpr double kMarkDelay = 2;
  static constexpr int kMarkStars = 3;

  bool AutoPlayFirst = true;
  // Alpha 0 at start (Play sets 1 again).
  bool HideWhenStart = false;
  bool effectWhenFinish = false;
  bool MarkWhenFinish = false;
  // The mark is used on request; it is only hidden at start.
  bool MarkWhenCall = false;
  engine::Ref<engine::Transform> mark;
  bool ShowWhenFinish = false;
  // A press on the sequencer while it is not playing shakes it with the error sound.
  bool ShakeWhenDisable2 = true;
  // State: the steps, in the order collected at start.
  std::vector<engine::Ref<UIInteractiveItem>> items;
  // State: -1 idle, the step count when finished.
  int currentIndex = -1;
  // For scene wiring; the sequencer never raises it.
  engine::Event<> StartEvent;
  // State: the running shake.
  engine::Tween tweener;
  // State: Finish has run since the last Play.
  bool isFinish = false;

  UIInteractiveManager() = default;
  // A copy starts as a new sequencer: the steps of the original are not its own.
  UIInteractiveManager(const UIInteractiveManager&) = delete;

  bool UseMark() const { return MarkWhenFinish || MarkWhenCall; }
  bool isPlaying() const {
    return currentIndex != -1 && currentIndex < static_cast<int>(items.size());
  }

  // Restarts the sequence from its first step.
  void Play();
  // Leaves the current step and plays the next, or finishes after the last.
  void PlayNext();
  // Ends the sequence at once, with its finish effects; once per Play.
  void Finish();
  void click();
  void Punch(float delay);
  void Stop();
  // Flies the reward mark into the parent of `mark` (from the effect's screen-centre point or
  // from `startPos`) and shows `mark` 2 s later.
  void ShowMark();
  void ShowMark(engine::Vec3 startPos);

 protected:
  void Start() override;

 private:
  void DisableAll();
};

// Tags sequence objects for authoring; nothing reads it.
class UIInteractiveCreate : public engine::Behaviour {};

}  // namespace game
