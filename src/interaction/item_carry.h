// Hand carrying: a hand that follows the finger while the screen is pressed touches goods and
// carries them into an inventory (ItemCarry), acts on them in place (ItemTrigger), or moves
// counted units from one inventory to another (ItemCarry2). Each works in stages: 1 looking,
// 2 carrying or acting, 3 done, then back to 1 for the next goods or unit. The hand itself only
// hears by-name calls ("AnimPlay", "AnimStop", "ShowItem", "HideItem"), which need no receiver.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "interaction/follow_mouse.h"
#include "interaction/trigger_activation.h"
#include "interaction/ui_interactive.h"
#include "platform/engine.h"

namespace game {

class ItemInventory;

// Sounds and names shared by the carriers.
struct HandCarry {
  static inline const std::string kPickSound = "doudou";
  static inline const std::string kStepLog = "Step2";
  static inline const std::string kAnimPlay = "AnimPlay";
  static inline const std::string kAnimStop = "AnimStop";
};

// The hand picks up a goods object it touches and drops it into the inventory; without an
// inventory the goods vanish after the hand's animation. Releasing the finger ends the step.
class ItemCarry : public UIInteractiveItem {
 public:
  static constexpr double kNextGoodsDelay = 0.5;
  static constexpr float kReturnTime = 0.5f;

  bool isActive = false;
  bool isAction = false;
  FollowStartType followStartType = FollowStartType::AutoStart;
  MyTriggerCheck myTriggerCheck;
  MyTriggerCheck myTriggerCheck2;
  int currentStep = 0;
  std::vector<engine::Ref<engine::GameObject>> goodsList;
  engine::Ref<engine::GameObject> Hand;
  engine::Ref<engine::Transform> HandContent;
  float HandAnimTime = 0.1f;
  engine::Ref<engine::GameObject> InventoryGO;
  engine::Vec3 InventoryDisplayPos{};
  engine::Ref<engine::Transform> goods;
  engine::Ref<engine::Transform> goodsParentOld;
  engine::Vec3 goodsPositionOld{};

  void Init() override;
  void SetEnable(bool value) override;
  void StartNewRound();
  void ActionStart() { isAction = true; }
  void ActionEnd() { isAction = false; }
  void ToStep1();
  void ToStep2();
  void ToStep3();
  void InTrigger(engine::Vec3 position, engine::Ref<engine::GameObject> touched);
  void InTrigger2(engine::Vec3 position, engine::Ref<engine::GameObject> touched);
  void Cancel();
  void HandAnimPlay();

 protected:
  void Update() override;

 private:
  void PulseGoods(bool on);
};

// The hand touches a goods object and acts on it; the goods get "AnimPlay" and stop being a
// target, and finishCheckMsg goes out. Releasing the finger ends the step.
class ItemTrigger : public UIInteractiveItem {
 public:
  bool isActive = false;
  bool isAction = false;
  FollowStartType followStartType = FollowStartType::AutoStart;
  int currentStep = 0;
  engine::Ref<engine::GameObject> Hand;
  engine::Ref<engine::Transform> goods;
  MyTriggerCheck myTriggerCheck;
  std::vector<engine::Ref<engine::GameObject>> goodsList;
  float animTime = 0.2f;
  MyMessage finishCheckMsg;
  bool sendTrigger2Hand = false;
  bool autoCloseToTrigger = false;
  engine::Vec3 triggerPosOffset{};

  void Init() override;
  void SetEnable(bool value) override;
  void StartNewRound();
  void ActionStart() { isAction = true; }
  void ActionEnd() { isAction = false; }
  void ToStep1();
  void ToStep3();
  void InTrigger(engine::Vec3 position, engine::Ref<engine::GameObject> touched);
  void Cancel();
  void HandAnimPlay(engine::Ref<engine::GameObject> touched);

 protected:
  void Update() override;
};

// The hand takes one unit from a source inventory it touches and puts it into a destination
// inventory with space; releasing the finger returns a held unit to its source.
class ItemCarry2 : public engine::Behaviour {
 public:
  static constexpr double kHandAnimTime = 0.2;
  static inline const std::string kShowItem = "ShowItem";
  static inline const std::string kHideItem = "HideItem";

  bool isActive = false;
  bool isAction = false;
  FollowStartType followStartType = FollowStartType::AutoStart;
  int currentStep = 0;
  MyTriggerCheck StartingPoint;
  MyTriggerCheck EndPoint;
  engine::Ref<engine::GameObject> Hand;
  std::string pickUpSound = "shua";
  std::string pickDownSound = "shua";
  bool isHaveGoods = false;
  engine::Ref<ItemInventory> fromInv;
  bool resetPosWhenCancel = true;

  void StartNewRound();
  void ActionStart() { isAction = true; }
  void ActionEnd() { isAction = false; }
  void ToStep1();
  void ToStep2();
  void ToStep3();
  void InTrigger(engine::Vec3 position, engine::Ref<engine::GameObject> touched);
  void InTrigger2(engine::Vec3 position, engine::Ref<engine::GameObject> touched);
  void Cancel();
  void HandAnimPlay();

 protected:
  void Start() override;
  void Update() override;
};

// On the hand: the picture of the held unit fades in and out on request by name.
class ItemCarryHand : public engine::Behaviour {
 public:
  static constexpr float kFadeTime = 0.5f;

  engine::Ref<engine::Transform> DisplayGoods;

  virtual void ShowItem();
  virtual void HideItem();

 protected:
  void Start() override;
};

// The hand picture itself changes at once: with a unit (touchDisplay) or without (cancelDisplay).
class ItemCarryHand2 : public ItemCarryHand {
 public:
  engine::Ref<engine::Transform> touchDisplay;
  engine::Ref<engine::Transform> cancelDisplay;

  void ShowItem() override;
  void HideItem() override;

 protected:
  void Start() override;
};

// Base receiver of the "PickUp" and "PickDown" calls to goods taken and returned by ItemCarry.
class PickUpItemAnimBase : public engine::Behaviour {
 public:
  static inline const std::string kPickUpLog = "PickUp";
  static inline const std::string kPickDownLog = "PickDown";

  virtual void PickUp();
  virtual void PickDown();
  void Play() {}
};

}  // namespace game
