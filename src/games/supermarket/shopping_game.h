// The customer's visit to a shelf: a wish list of two to four goods with counts, goods dragged
// from the shelf into the basket (wanted ones drop in and tick their wish down, others fly back),
// and, when every wish is met, the basket handed to the day manager and the emptied slots stored.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "games/supermarket/count_mark_item.h"
#include "games/supermarket/supermarket_consts.h"
#include "interaction/drag_item_anim.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class ShoppingBasketCtrl;
class ShoppingDragItem;
class RequirementDisplayItem;

class ShoppingGame : public engine::Behaviour {
 public:
  static inline const std::string kEmptyQueueLog = "队列已经为空";
  static inline const std::string kNoSlotKeyLog = "缺少saveKey";
  static inline const std::string kMissingDisplayLog =
      "ShoppingGame: fewer wish displays than wishes; no display for ";
  static constexpr int kMaxNames = 4;
  static constexpr double kFinishCheckDelay = 1;

  engine::Ref<engine::Transform> shoppingItemParent;
  std::vector<engine::Ref<ShoppingDragItem>> shoppingDragItems;
  engine::Ref<ShoppingBasketCtrl> gouWuLan;
  engine::Ref<engine::Transform> gouWuLanContent;
  // The wish list: goods name and the number still wanted, in display order.
  std::vector<std::pair<std::string, int>> ShoppingListDic;
  int buyNumMin = 2;
  int buyNumMax = 4;
  std::vector<engine::Ref<RequirementDisplayItem>> requirementDisplayItems;
  std::string saveKey = "saveKey";
  engine::Event<> finEvent;

  void Init();
  void Load();
  void Play();
  bool ItemCheck(const std::string& itemName) const;
  void BuyItem(const std::string& itemName);
  void RequirementItemUpdate(const std::string& key, int value);
  void FinishCheck();
  void Finish();
  void Save();

  // The slot keys of a stored text, empty entries dropped.
  static std::vector<std::string> SplitKeys(const std::string& text);
  // One record per goods name of the active goods below `parent`, in first-seen order.
  static std::vector<ShoppingItemInfo> Summarise(const engine::Transform& parent);

 private:
  std::vector<engine::Ref<ShoppingDragItem>> ActiveGoods(const engine::Transform* parent) const;
  bool finished_ = false;
  // Init found every good of the shelf sold out.
  bool soldOut_ = false;
};

// The basket as the goods' drop target.
class ShoppingBasketCtrl : public DragItemAnimLauncher {
 public:
  static inline const std::string kDropSound = "扔进垃圾箱";
  static inline const std::string kWrongSound = "错误音";
  static constexpr float kToStartTime = 0.2f;
  static constexpr float kToEndTime = 0.25f;
  static constexpr float kFadeTime = 0.5f;
  static constexpr double kRearmDelay = 0.5;

  engine::Ref<engine::Transform> slot;
  engine::Ref<engine::Transform> startPos;
  engine::Ref<engine::Transform> endPos;
  engine::Ref<ShoppingGame> shoppingGame;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Finish() { finEvent.Invoke(); }
  void Play() {}

 protected:
  void Start() override;
};

// A good on the shelf; in restocking it is also the drop target of the table's copies.
class ShoppingDragItem : public DragItemAnimLauncher {
 public:
  static constexpr double kReturnDelay = 0.1;

  std::string saveKey;
  bool isUsed = false;
  engine::Ref<engine::Transform> slot;

  void ShowOutLine();
  void SetUsed(bool value);
  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Finish() { finEvent.Invoke(); }
  void Play() {}

 protected:
  void Awake() override;
};

// One wish of the list: "X" and the count at first, the bare count after.
class RequirementDisplayItem : public CountMarkItem {
 public:
  static inline const std::string kPrefix = "X";

  void Init(const std::string& entryKey, const engine::Ref<engine::Transform>& image, int count) {
    Fill(entryKey, image, count, kPrefix, true);
  }
  void Init(const engine::Ref<engine::Transform>& image, int count);
  // The argument is not used: one less each call.
  void NumReduce(int) { CountDown(); }
};

}  // namespace game
