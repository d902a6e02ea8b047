// Small hint components on interaction pieces and in scenes: shortcuts to the scene's hint, hints
// on a draggable item while it waits, a button that wobbles when left alone, a swipe hint along a
// path, and hands that move by themselves. No hint starts while the primary pointer is held.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui_events.h"

namespace game {

class DragItem;
class DragWithFloatValue2;
class ItemActionTrigger;
class UIMovePath;

// Static shortcuts to the scene's hint.
class Tishi : public engine::Behaviour {
 public:
  // The point hint at the object.
  static void Play(const engine::Ref<engine::GameObject>& go);
  // Ends every hint on screen, whoever started it.
  static void Stop();
};

// Bounces the item twice, 0.5 s apart, every 3 s while it waits to be dragged.
class DragItemGuide : public engine::Behaviour {
 public:
  static inline const std::string kNoItemLog = "Dragitem is null";
  static inline const std::string kLimitKey = "Guide";
  static constexpr double kInterval = 3;
  static constexpr double kSecondSpring = 0.5;
  static constexpr float kStrength = 0.2f;

  bool isActiveWithDragItem = true;
  bool isActive = true;
  engine::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<DragItem> dragItem;
};

// Keeps the point hint on the item while it waits, and sets how its arrival trigger hints.
class DragItemGuide2 : public engine::Behaviour {
 public:
  bool isActiveWithDragItem = true;
  bool isActive = true;
  bool ShowGuide = true;
  bool ShowGuideSelf = true;
  bool guideTypeIsHand = true;
  engine::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<DragItem> dragItem;
  engine::Ref<ItemActionTrigger> itemActionTrigger;
};

// The point hint at a rub task's picture, 1.5 s after each 3 s window opens, while it plays.
class DragFloatGuide : public engine::Behaviour {
 public:
  static constexpr double kDelay = 1.5;

  bool isActiveWithDragItem = true;
  bool isActive = true;
  engine::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<DragWithFloatValue2> dragItem;
};

// Wobbles its button every 5 s of game time without a press.
class UILongTimeReminder : public engine::Behaviour {
 public:
  static constexpr double kWait = 5;
  static constexpr double kInitDelay = 0.1;

  void InitInvoke();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Pressed();
  float lastReminderTime = 0;
  [[maybe_unused]] float waitTime = 5;  // not read: the wait is the constant kWait
};

// A hand (the own ViewItemDisplay) that runs a path: the swipe hint.
class SliderGuideCtrl : public engine::Behaviour {
 public:
  static constexpr double kMoveDelay = 0.8;

  engine::Ref<UIMovePath> movePath;
  engine::Event<> finEvent;

  void Play();
  void Hide();
  void Finish() { finEvent.Invoke(); }
};

// Moves up to `top` and down to `bottem`, forever, from each enabling on.
class HandGuide : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> top;
  engine::Ref<engine::Transform> bottem;

 protected:
  void OnEnable() override;

 private:
  void Leg(bool up);
};

// Slides the hand from `point0` to `point1` over and over, jumping back each time.
class XiaoShouMove : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> xiaoshou;
  engine::Ref<engine::GameObject> point0;
  engine::Ref<engine::GameObject> point1;
  float m_time = 0;
  engine::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void OnEnable() override;

 private:
  void Slide(engine::Vec3 end);
  engine::Tween t;
};

}  // namespace game
