// The old-for-new swap of a shelf: up to five swappable goods are drawn; the child drags an old
// copy of each into the rubbish bin, then a fresh copy of each from the basket back onto its
// place, while the basket list counts what is still to be placed. Either phase can be off.
#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "games/supermarket/count_mark_item.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class RequirementDisplayItem2;
class ViewItemDisplay;

class ReplenishmentGame2 : public Singleton<ReplenishmentGame2> {
 public:
  static inline const std::string kNoGoodsLog =
      "ReplenishmentGame2: no ReplenishmentGoodsItem under targetParent; the swap ends at once";
  static inline const std::string kNoBinLog =
      "ReplenishmentGame2: laJiTongTarget carries no LaJiTongAnim2; the swap ends at once";
  static constexpr int kMaxGoods = 5;
  static constexpr double kInitDelay = 0.001;
  static constexpr double kArmDelay = 0.8;
  static constexpr float kBarTime = 0.2f;
  static constexpr double kMoveOutOverDelay = 0.5;
  static constexpr double kMoveInStartDelay = 0.8;
  static constexpr double kFinishDelay = 1.2;

  engine::Ref<engine::Transform> targetParent;
  bool isMoveOut = true;
  bool isMoveIn = true;
  std::vector<engine::Ref<engine::Transform>> oldDragItems;
  engine::Ref<engine::Transform> laJiTongTarget;
  engine::Ref<ViewItemDisplay> laJiTongView;
  std::vector<engine::Ref<engine::Transform>> newDragItems;
  std::vector<engine::Ref<engine::Transform>> allTargets;
  engine::Ref<ViewItemDisplay> lanZiView;
  engine::Ref<engine::Transform> content;
  engine::Ref<engine::GameObject> itemPrefab;
  std::vector<engine::Ref<RequirementDisplayItem2>> dragSlotList;
  int moveOutScore = 0;
  int moveInScore = 0;
  int scoreMax = 0;
  engine::Event<> finEvent;

  void Init();
  void Play();
  void MoveOutGameStart();
  void MoveOutAddScore();
  void MoveOutGameOver();
  void MoveInGameStart();
  // A new copy has landed on the shelf good `itemTran`.
  void MoveInAddScore(const engine::Ref<engine::Transform>& itemTran);
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

// A swappable shelf good with its old and its new look.
class ReplenishmentGoodsItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> imageOld;
  engine::Ref<engine::Transform> imageNew;
  engine::Event<> finEvent;

  void ShowNewItem(bool value);
  void Finish() { finEvent.Invoke(); }
  void Play() {}
};

// One basket list entry: a picture, "X" and the count at first, the bare number after, and the
// copies still to be placed stacked in its drag slot.
class RequirementDisplayItem2 : public CountMarkItem {
 public:
  static inline const std::string kPrefix = "X";

  engine::Ref<engine::Transform> dragSlot;

  void Init(const std::string& entryKey, const engine::Ref<engine::Transform>& imageTran,
            int count);
  void Init(const engine::Ref<engine::Transform>& imageTran, int count);
  void AddDragItem(const engine::Ref<engine::Transform>& dragItem);
  void SetNum(int value);
  int GetNum() const { return num; }
  void NumReduce() { CountDown(); }
};

}  // namespace game
