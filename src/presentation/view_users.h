// Thin users of the displays: the wait overlay of the ad flows, a panel that the whole scene
// reaches through one static entry point, panels driven by scene wiring, an object seen only in
// the scene editor, and the fly-in step around one item.
#pragma once

#include <string>

#include "core/my_message.h"
#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class PointerDown;

// The wait overlay, shown and hidden at once.
class WaitView : public Singleton<WaitView> {
 public:
  void Show();
  void Hide();
};

// The scene's UI panel, shown and hidden from anywhere (a held drag item hides it, for one).
class UIView : public engine::Behaviour {
 public:
  static inline const std::string kItemSound = "daojuchuxian";
  static constexpr double kItemSoundDelay = 0.65;
  static constexpr float kItemSoundStep = 0.1f;

  bool IsInstance = true;
  bool isWithSound = true;
  // The registered panel. It is never cleared: after a scene change it reads as none until a
  // new panel registers.
  static inline engine::Ref<UIView> instance;

  static engine::Ref<UIView> Instance() { return instance; }
  // Nothing in a scene without a registered panel.
  static void Show();
  static void Hide();
  void SelfShow();
  void SelfHide();

 protected:
  void Awake() override;
};

// The panel display of its object, driven by scene wiring.
class ViewController : public engine::Behaviour {
 public:
  void Play();
  void End();
};

// A panel with a message before it shows and one after it has hidden.
class MyScreenShowCtrl : public engine::Behaviour {
 public:
  static constexpr double kMessageWait = 1;

  MyMessage BeforeShowMsg;
  MyMessage AfterHideMsg;

  void Play();
  void End();
  // The delayed halves of Play and End.
  void ShowDisplay();
  void SendAfterHideMsg();

 private:
  bool isShowing = false;
};

// Visible while a scene is edited, transparent in the game.
class DisplayInEditor : public engine::Behaviour {
 public:
  void Play() {}

 protected:
  void Awake() override;
};

// An item that flies in, waits to be taken to its stand-by place, is used and flies out.
class ItemFlyInOut : public engine::Behaviour {
 public:
  static inline const std::string kOutSound = "物品离场";
  static inline const std::string kStandByMessage = "StandBy";
  static constexpr float kFlyTime = 0.5f;
  static constexpr float kOutMoveTime = 0.2f;
  static constexpr double kStepWait = 0.5;

  engine::Ref<engine::GameObject> mainItem;
  bool isUseDragItem = false;
  engine::Ref<engine::GameObject> mainItemSlot;
  engine::Ref<engine::GameObject> startPos;
  engine::Ref<engine::GameObject> inPos;
  engine::Ref<engine::GameObject> standByPos;
  engine::Ref<engine::GameObject> usePos;
  engine::Ref<engine::GameObject> outPos;
  bool ItemAutoPlay = true;
  float PlayingTime = 5;
  MyMessage finishMessage;
  engine::Event<> finEvent;

  void Play();
  void MoveOutScreen();
  void Finish();
  // The steps, called by name after their waits.
  void GuideShow();
  void StandBy();
  void Click();
  void MainItemPlay();

 protected:
  void Awake() override;

 private:
  void BindGuideHide();
  void GuideHide();
  engine::Ref<PointerDown> guidePointer_;
  engine::ListenerId guideListener_ = 0;
};

}  // namespace game
