// Place-it-on-the-target actions without a target-side reaction: on the item's own object, they
// snap the item onto its target when it arrives, fade it out, report, and bring it back for
// another pass or finish it; the display form swaps scene objects after its one pass.
#pragma once

#include <functional>
#include <string>

#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/ui_events.h"

namespace game {

class DragItem;

class DragItemTrigger1Time : public engine::Behaviour {
 public:
  static inline const std::string kNoItemLog = "dragItem is null";
  static inline const std::string kNoTriggerLog = "itemActionTrigger is null";
  static inline const std::string kChangeTargetLog = "Error";
  static constexpr float kSnapTime = 0.25f;
  static constexpr double kArmDelay = 0.5;
  static constexpr double kDestroyDelay = 0.1;
  static constexpr double kMarkActionDelay = 2.5;

  bool IsDestoryWhenFinish = false;
  bool IsHideWhenFinish = false;
  MyMessage actionMsg;
  engine::Event<> triggerEvent;
  float fadeTime = 0;
  int triggerTime = 1;
  engine::Ref<engine::Transform> triggerPos;
  engine::Ref<DragItem> m_dragItem;

  DragItemTrigger1Time() = default;
  // A copy starts fresh: only the registered fields are copied (by the registry).
  DragItemTrigger1Time(const DragItemTrigger1Time&) = delete;

  // The DragItem on the same object.
  engine::Ref<DragItem> dragItem();

  void ChangeTarget(const engine::Ref<engine::GameObject>& target);
  void Play();
  // One pass: snap, fade out, report, then back for another pass or finished.
  void Action();
  void ShowMark(std::function<void()> action);
  void ShowGuideLoop();
  void HideGuideLoop();

 protected:
  void Awake() override;

 private:
  void AfterFade(int finishesAtStart);
  // The item's finishes so far, so that a pass can tell whether its item already finished
  // through an early release while it ran.
  int itemFinishes_ = 0;
};

class DragItemTrigger1Time_Display : public engine::Behaviour {
 public:
  static constexpr float kSnapTime = 0.25f;
  static constexpr double kArmDelay = 0.8;
  static constexpr double kFinishDelay = 1;
  static constexpr double kMarkActionDelay = 2.5;

  bool IsDestoryWhenFinish = true;
  MyMessage actionMsg;
  engine::Event<> triggerEvent;
  float fadeTime = 0;
  engine::Ref<engine::GameObject> goNew;
  engine::Ref<engine::GameObject> goHide;
  std::string soundName;
  engine::Ref<engine::ParticleSystem> liZi;
  engine::Ref<engine::Transform> triggerPos;
  engine::Ref<engine::Transform> guide;
  engine::Event<> finEvent;

  // The target becomes the object the pass reveals, too.
  void ChangeTarget(const engine::Ref<engine::GameObject>& target);
  void Play();
  void Action();
  void Finish() { finEvent.Invoke(); }
  void ShowMark(std::function<void()> action);
  void ShowGuideLoop();
  void HideGuideLoop();

 protected:
  void Start() override;

 private:
  engine::Ref<DragItem> Item();
  void AfterFade();
};

}  // namespace game
