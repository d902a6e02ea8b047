// Restocking a shelf: every goods name missing from it is listed in a paged table with its
// purchase price; dragging the entry's copy onto an empty slot of that good refills every empty
// slot of the name and charges the shop's coins. Short of coins, a rewarded video refills the
// whole shelf for nothing. The slots still empty are stored when the game ends.
#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "games/supermarket/count_mark_item.h"
#include "platform/engine.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class DragItem;
class ScrollRectTable;
class ShoppingDragItem;
class ViewItemDisplay;

class ReplenishmentGame : public Singleton<ReplenishmentGame> {
 public:
  static inline const std::string kNoSlotKeyLog = "缺少saveKey";
  static inline const std::string kEffectKey = "Effect";
  static constexpr double kEffectInterval = 1;
  static constexpr int kPageSize = 4;
  static constexpr double kRewardRefillDelay = 0.8;

  std::string saveKey;
  engine::Ref<engine::Transform> goodsParent;
  std::vector<engine::Ref<ShoppingDragItem>> shoppingDragItems;
  engine::Ref<engine::GameObject> prefab;
  engine::Ref<engine::Transform> slotParent;
  engine::Ref<engine::GameObject> tablePrefab;
  engine::Ref<engine::Transform> tableSlotParent;
  engine::Ref<ScrollRectTable> table;
  std::vector<engine::Ref<DragItem>> dragItems;
  engine::Ref<engine::Button> nextBtn;
  std::vector<engine::Ref<engine::Transform>> queHuoGuideList;
  engine::Ref<ViewItemDisplay> guangGaoView;
  engine::Ref<engine::Button> guangGaoCancelBtn;
  engine::Ref<engine::Button> guangGaoCommitBtn;
  int scoreMax = 0;
  int score = 0;
  engine::Event<> finEvent;

  void Init();
  void Play();
  void ShowItems(const std::string& itemName);
  void ResetItem(const engine::Ref<DragItem>& dragItem);
  int GetTotalPrice(const std::string& itemName) const;
  void Finish();
  void Save();
  void CommitClick();
  void FinishAction();
  void CloseAction();

 protected:
  void Start() override;

 private:
  void SetMarker(const std::string& itemName, bool on);
};

// One entry of the table: "$" and the price at first, the bare number after.
class ReplenishmentDisplayItems : public CountMarkItem {
 public:
  static inline const std::string kPrefix = "$";

  void Init(const std::string& entryKey, const engine::Ref<engine::Transform>& image, int count) {
    Fill(entryKey, image, count, kPrefix, false);
  }
  void Init(const engine::Ref<engine::Transform>& image, int count);
  void NumReduce() { CountDown(); }
};

}  // namespace game
