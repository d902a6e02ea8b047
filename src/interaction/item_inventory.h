// Inventories that carried goods are delivered into, the animation of goods entering one, and
// the checks that end a carrying or touching task and advance the scene's sequencers.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui_events.h"

namespace game {

// A counter with a capacity, shown by display pictures that fill in order by fading in.
class ItemInventory : public engine::Behaviour {
 public:
  static constexpr float kDisplayTime = 0.5f;

  int itemCount = 0;
  int itemCountMax = 10;
  // Its own transform when empty or when the first entry is empty.
  std::vector<engine::Ref<engine::Transform>> displayArray;
  // Fired by every AddItem that leaves the count at or above the capacity.
  engine::Event<> fullEvent;

  bool HaveItem() const { return itemCount > 0; }
  bool HaveSpace() const { return itemCount < itemCountMax; }
  void AddItem();
  // No lower bound: callers test HaveItem first.
  void RemoveItem();
  // Picture i of n covers the fill range [i / n, (i + 1) / n] and shows its share of it.
  void UpdateDisplay(float time);
  void UpdateDisplayTest() { UpdateDisplay(0); }

 protected:
  void Start() override;
};

// One goods object entering an inventory: it spins to the mouth, drops inside and is destroyed
// 0.3 s later; the next one cuts a previous one short.
class ItemEntersInventory : public engine::Behaviour {
 public:
  static constexpr float kTurnTime = 0.2f;
  static constexpr float kSpinTime = 0.1f;
  static constexpr float kStepTime = 0.1f;
  static constexpr double kLingerTime = 0.3;

  engine::Ref<engine::Transform> Entranc;
  engine::Ref<engine::Transform> Inner;
  engine::Tween tweener1;
  engine::Tween tweener2;
  engine::Ref<engine::Transform> lastGoods;
  std::string soundName;
  engine::Event<> finishEvent;
  engine::Ref<engine::GameObject> effectPrafab;
  // The inventory's own transform when unset.
  engine::Ref<engine::Transform> effectDisplayPos;

  void Enter(const engine::Ref<engine::Transform>& item);

 protected:
  void Start() override;

 private:
  void Arrived(const engine::Ref<engine::Transform>& item);
  void Done(const engine::Ref<engine::Transform>& item);
};

// Ends a carrying task when no goods below GoodsParent is a trigger target any more, checked
// after each entry into the inventory.
class ItemDrag2Inventory : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> StartBtn;
  engine::Ref<engine::Transform> Hand;
  engine::Ref<engine::Transform> GoodsParent;
  engine::Ref<engine::Transform> Inventory;
  MyMessage finMsg;
  engine::Event<> finEvent;

  void FinishCheck();

 protected:
  void Start() override;

 private:
  engine::Ref<ItemEntersInventory> listenedTo_;
  engine::ListenerId listener_ = 0;
};

// The same check bound in the scene, for goods that vanish without an inventory.
class ItemDrag2Nothing : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> StartBtn;
  engine::Ref<engine::Transform> Hand;
  engine::Ref<engine::Transform> GoodsParent;
  MyMessage finMsg;

  void FinishCheck();
};

// Ends a touching task when every goods object has been acted on (it has lost its 2D box
// collider or is gone), showing the share done on the scene's progress bar.
class ItemDrag2Trigger : public engine::Behaviour {
 public:
  static constexpr float kBarTime = 0.2f;

  engine::Ref<engine::Transform> StartBtn;
  engine::Ref<engine::Transform> Hand;
  std::vector<engine::Ref<engine::GameObject>> GoodsArray;
  bool IsShowProgressBar = true;
  MyMessage finMsg;
  float completion = 0;
  FloatEvent CompletionChangeEvent;

  void FinishCheck();
  void Finish();
};

// Ends an inventory-to-inventory task when every destination is full.
class ItemDrag2InventoryType2 : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> StartInvs;
  std::vector<engine::Ref<engine::Transform>> EndInvs;
  engine::Ref<engine::Transform> Hand;
  MyMessage finishMessage;
  engine::Event<> finEvent;

  void Play();
  void Finish();
  // Scene authoring: assembles the task: inventories on both ends, and on the hand a check
  // point, the unit picture and a click-started ItemCarry2 between the two ends.
  void EditorInit();

 protected:
  void Start() override;
};

}  // namespace game
