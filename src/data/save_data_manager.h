// The second run-long save manager: in-memory gold and diamond totals shown by the coin counters,
// nine task records with prices and locks, three facility flags, and the plain level-count
// record. It reads the store when it is created and writes it back only in Save.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class ViewItemDisplay;

// One task.
struct RenWuData {
  int index = 0;
  int price = 10;
  bool isOwn = false;
  bool isLock = false;
  std::string lockInfo;
};

// Play counts of levels 1 to 7.
struct SaveData {
  int lv1Count = 0, lv2Count = 0, lv3Count = 0, lv4Count = 0, lv5Count = 0, lv6Count = 0,
      lv7Count = 0;

  // 0 for an index outside 1 to 7.
  int GetCount(int levelIndex) const;
  bool IsNewLevel(int levelIndex) const;
  // A uniformly random level among the new ones; 0 when none is new.
  int GetRandomNewLevel() const;
  bool AllLevelIsFinish() const;
};

class SaveDataManager : public engine::Behaviour {
 public:
  static inline const std::string kTemplate = "SaveDataManager";
  static inline const std::string kGolds = "golds";
  static inline const std::string kDiamondNum = "diamondNum";
  static inline const std::string kItem1Num = "item1Num";
  static inline const std::string kItem2Num = "item2Num";
  static inline const std::string kHuaTiGet = "huaTiGet";
  static inline const std::string kXiuXiQuGet = "xiuXiQuGet";
  static inline const std::string kShuiChuangGet = "shuiChuangGet";
  static inline const std::string kRenWuDatas = "renWuDatas";

  static inline engine::Ref<SaveDataManager> mInstance;

  int golds = 0;
  int diamondNum = 0;
  int EarnGolds = 0;
  int EarnDiamond = 0;
  int item1Num = 0;
  int item2Num = 0;
  bool huaTiGet = false;
  bool xiuXiQuGet = false;
  bool shuiChuangGet = false;
  std::vector<RenWuData> renWuDatas;
  engine::Ref<ViewItemDisplay> goldIsNotEnoughView;
  engine::Ref<ViewItemDisplay> goldConfirmView;
  engine::Event<> finEvent;

  // The manager of the run; made from its template when none is loaded.
  static engine::Ref<SaveDataManager> Instance();

  void Load();
  void Save();
  void SetHuaTiGet(bool value);
  void SetXiuXiQuGet(bool value);
  void SetShuiChuangGet(bool value);
  bool GetHuaTiGet() const { return huaTiGet; }
  bool GetXiuXiQuGet() const { return xiuXiQuGet; }
  bool GetShuiChuangGet() const { return shuiChuangGet; }

  int GetGoldCoins() const { return golds; }
  bool IsGoldCoinsEnough(int value) const { return golds >= value; }
  void GoldAdd(int value);
  void GoldReduce(int value);
  void DiamondAdd(int value);
  void DiamondReduce(int value);
  void AddGold100();
  void ClearGold();
  void AddDiamond100();
  void ClearDiamond();
  void EarnGoldAdd(int value) { EarnGolds += value; }
  void EarnDiamondAdd(int value) { EarnDiamond += value; }
  void UpdateGoldsValue(bool isAnim);
  void ShowGoldIsNotEnoughView();
  void ShowGoldCinfirmView();
  // Deletes every key of the store, not only this manager's.
  void CLearData();
  void Finish() { finEvent.Invoke(); }
  int GetSellingPrice(const std::string&) { return 0; }
  int GetPurchasePrice() { return 0; }
  void Play() {}
  void GoldFinishAdd() {}
  void GoldFinishAdd2() {}

 protected:
  void Awake() override;

 private:
  void BuildRecords();
  void ApplyLocks();
};

}  // namespace game
