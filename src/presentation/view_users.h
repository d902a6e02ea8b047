// Thin users of the displays: a panel that the whole scene reaches through one static entry
// point, and the fly-in step around one item.
#pragma once

#include <string>

#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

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

// An item that flies in, waits to be taken to its stand-by place, is used and flies out.
class ItemFlyInOut : public engine::Behaviour {
 public:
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
};

}  // namespace game
