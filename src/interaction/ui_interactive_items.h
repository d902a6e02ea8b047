// The small ready-made steps of the step sequencer, the two hint components that watch a
// sequencer, and a chain of panels that starts the sequencer of each. Every step acts on This()
// and follows the step contract: Play enables it, SetEnable(false) stops it, NextStep moves on.
// Timings are game time.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "interaction/pointer_down.h"
#include "interaction/ui_interactive.h"
#include "platform/ease.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"
#include "presentation/guide.h"
#include "presentation/sprite_canvas_anim.h"  // Direction

namespace game {

class ViewItemDisplay;

// Moves on only when scene wiring calls NextStep; SendEvent calls a method on another object.
class UIInteractiveTriggerItem : public UIInteractiveItem {
 public:
  engine::Ref<engine::GameObject> triggerGO;
  std::string triggerEventName = "Play";

  // Calls `triggerEventName` on `triggerGO` by name; a missing receiver is an error.
  virtual void SendEvent();
};

// Fades This out over 0.2 s, switching off its particle objects, and moves on when faded.
class UIItemFade : public UIInteractiveItem {
 public:
  static constexpr float kFadeTime = 0.2f;

  // Not read: the fade always takes kFadeTime.
  float time = 0.5f;
  // State: the running fade.
  engine::Tween tweener;

  void SetEnable(bool value) override;
};

// Moves on at once; its settings carry no behaviour.
class UIItemScale : public UIInteractiveItem {
 public:
  engine::Vec2 ScaleOld{1, 1};
  engine::Vec2 ScaleNew{1, 1};
  float Time = 0.2f;
  engine::Ease ease = engine::Ease::Linear;
  bool ImmediateFinish = false;

  void Play() override;
};

// Plays its sound and moves on at once.
class UIItemSound : public UIInteractiveItem {
 public:
  std::string soundName;

  void Play() override;
};

// Moves This back to local (0, 0, 0) over 0.2 s and moves on when there.
class UIPosReset : public UIInteractiveItem {
 public:
  static constexpr float kMoveTime = 0.2f;

  // State: the running move.
  engine::Tween tweener;

  void SetEnable(bool value) override;
};

// Sends its message when enabled; the receiver leads to GoOn, which moves on.
class CallExternalMethod : public UIInteractiveItem {
 public:
  MyMessage messageInfo;

  void SetEnable(bool value) override;
  void GoOn();
};

// Slides This 1.5 screen widths off screen (or back in from there) over 1 s, then moves on. The
// slide is not stopped by disabling the step.
class MoveOutScreen : public UIInteractiveItem {
 public:
  static inline const std::string kLog = "MoveOutScreen";
  static inline const std::string kOutSound = "chuxian";
  static inline const std::string kInSound = "daojuchuxian";
  static constexpr float kMoveTime = 1;
  static constexpr float kScreenWidths = 1.5f;

  Direction direction = Direction::Right;
  bool isOut = true;

  void SetEnable(bool value) override;
};

// Waits for a click (or a press) on This; plays its hint after 5 s without one.
class ClickOneTime : public UIInteractiveItem {
 public:
  static constexpr double kGuideInterval = 5;
  static constexpr float kActivationFade = 0.2f;

  bool IsPointerDown = false;
  // State: a press is being held (pointer-down mode).
  bool isClicked = false;
  bool oneTimeFinish = true;
  MyMessage clickEvent;
  // Hide This while `manager` plays, show it otherwise.
  bool isActivationManager = false;
  engine::Ref<UIInteractiveManager> manager;
  // State: game time of the last click, enable or hint.
  float lastClickTime = 1;
  GuideInfo guideInfo;

  void Init() override;
  void SetEnable(bool value) override;
  void PointerDownEvent();
  void Fun() {}

 protected:
  void Update() override;

 private:
  void Unlisten();
  // Where PointerDownEvent was added, so that disabling removes exactly those listeners.
  engine::Ref<PointerDown> listenedDown_;
  engine::Ref<engine::Button> listenedButton_;
  std::vector<engine::ListenerId> listeners_;
  bool reportedNoManager_ = false;
};

// Springs its display while its sequencer plays: at once, then every 3 s.
class InteractiveGuide : public engine::Behaviour {
 public:
  static inline const std::string kNoSequencerLog = "Dragitem is null";
  static inline const std::string kLimitKey = "Guide";
  static constexpr double kInterval = 3;
  static constexpr double kSecondSpringDelay = 0.5;
  static constexpr float kSpring = 0.2f;

  bool isActiveWithDragItem = true;
  engine::Ref<UIInteractiveManager> dragItem;
  bool isActive = true;
  engine::Ref<engine::Transform> displayTran;
  engine::Event<> finEvent;

  void Play();
  void AnimPlay();
  void Finish();

 protected:
  void Start() override;
  void Update() override;
};

// Keeps the scene's point hint on its object while its sequencer plays.
class InteractiveGuide2 : public engine::Behaviour {
 public:
  bool isActiveWithDragItem = true;
  engine::Ref<UIInteractiveManager> dragItem;
  bool isActive = true;
  engine::Event<> finEvent;

  void Play();
  void Finish();

 protected:
  void Start() override;
  void Update() override;
};

// A row of panels shown one after another; each Play moves one panel on and plays the
// sequencer of the panel it shows.
class UIButtonChange : public engine::Behaviour {
 public:
  static constexpr double kShowDelay = 0.8;

  std::vector<engine::Ref<ViewItemDisplay>> viewItems;
  // State: the panel showing.
  int index = 0;

  void Play();
  void ShowNext();
  void ShowItem();
};

}  // namespace game
