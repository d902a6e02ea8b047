/*
 * Holds one run's totals, facility flags and task records in memory and moves them to and from the
 * preference store. Awake stops early for a duplicate manager; otherwise it builds the records
 * from a fixed table and then loads stored values over them, so that order matters. The flag
 * setters recompute record locks and the gold and diamond changes refresh the on-screen counters,
 * but neither writes the store: a change outlives the run only after Save. The level-count queries
 * work on a separate plain record that Load and Save do not touch.
 */
#include "data/save_data_manager.h"

#include <limits>

#include "core/array_tools.h"
#include "data/globe.h"
#include "data/gold_coin.h"
#include "data/persistent_manager.h"
#include "platform/prefs.h"
#include "presentation/view_item_display.h"

namespace game {

namespace prefs = engine::prefs;

int SaveData::GetCount(int levelIndex) const {
  switch (levelIndex) {
    case 1:
      return lv1Count;
    case 2:
      return lv2Count;
    case 3:
      return lv3Count;
    case 4:
      return lv4Count;
    case 5:
      return lv5Count;
    case 6:
      return lv6Count;
    case 7:
      return lv7Count;
    default:
      return 0;
  }
}

// An index outside 1 to 7 also counts as new, because GetCount answers 0 for it.
bool SaveData::IsNewLevel(int levelIndex) const {
  return GetCount(levelIndex) <= 0;
}

// Collects the unplayed levels first and then draws one, so each has the same chance. With counts
// 1,0,2,0,1,1,1 the draw is between 2 and 4. The empty case is answered before the draw, so 0
// means that no level is left.
int SaveData::GetRandomNewLevel() const {
  std::vector<int> fresh;
  for (int i = 1; i <= 7; ++i)
    if (IsNewLevel(i)) fresh.push_back(i);
  return fresh.empty() ? 0 : ArrayTools::GetRandomItem(fresh);
}

bool SaveData::AllLevelIsFinish() const {
  for (int i = 1; i <= 7; ++i)
    if (GetCount(i) <= 0) return false;
  return true;
}

engine::Ref<SaveDataManager> SaveDataManager::Instance() {
  return FindOrCreateManager(mInstance, kTemplate);
}

void SaveDataManager::Awake() {
  if (!KeepOnlyFirstManager(*this)) return;
  if (!mInstance) mInstance = this;
  BuildRecords();
  golds = 0;
  diamondNum = 0;
  Load();
}

void SaveDataManager::BuildRecords() {
  struct Row {
    int price;
    bool locked;
    const char* info;
  };
  // A row's position is its record's index. ApplyLocks, Load and the stored list all address
  // records by that position, so inserting or moving a row would attach saved ownership and locks
  // to a different task.
  static const Row kRows[] = {{50, false, ""},
                              {150, true, "升级水床"},
                              {50, false, ""},
                              {200, false, "升级休息区"},
                              {100, true, "升级水床"},
                              {200, true, "升级水床"},
                              {100, false, "升级休息区"},
                              {200, true, "升级滑梯"},
                              {150, false, ""}};
  renWuDatas.clear();
  int i = 0;
  for (const Row& r : kRows)
    renWuDatas.push_back({i++, r.price, false, r.locked, r.info});
}

// Recomputes the six gated records from the three flags, whichever setter called it, so a flag set
// back to false locks its records again. The size check guards the fixed indices, the highest of
// which is 7.
void SaveDataManager::ApplyLocks() {
  if (renWuDatas.size() < 9) return;
  renWuDatas[7].isLock = !huaTiGet;
  for (int i : {1, 4, 5})
    renWuDatas[static_cast<std::size_t>(i)].isLock = !shuiChuangGet;
  for (int i : {3, 6})
    renWuDatas[static_cast<std::size_t>(i)].isLock = !xiuXiQuGet;
}

void SaveDataManager::Load() {
  // Save writes the gold key together with the others, so its absence is taken to mean nothing was
  // saved, and the values from Awake stay.
  if (!prefs::HasKey(kGolds)) return;
  golds = prefs::ReadInt(kGolds, 0, std::numeric_limits<int>::max(), 0);
  diamondNum = prefs::ReadInt(kDiamondNum, 0, std::numeric_limits<int>::max(), 0);
  huaTiGet = PlayerSaveData::GetBool(kHuaTiGet);
  xiuXiQuGet = PlayerSaveData::GetBool(kXiuXiQuGet);
  shuiChuangGet = PlayerSaveData::GetBool(kShuiChuangGet);
  if (renWuDatas.size() >= 9) {
    if (huaTiGet) renWuDatas[7].isLock = false;
    if (shuiChuangGet)
      for (int i : {1, 4, 5})
        renWuDatas[static_cast<std::size_t>(i)].isLock = false;
  }
  // Records beyond the stored entries keep their state, and so does a record whose entry is
  // neither "1" nor "0" (logged).
  std::vector<std::string> owned = ReadStoredList(kRenWuDatas, ",");
  // Gathered over the whole loop so that a bad list gives one warning. A stored "1,x,0" marks
  // record 0 owned, leaves record 1 alone and marks record 2 not owned.
  bool malformed = false;
  for (std::size_t i = 0; i < owned.size() && i < renWuDatas.size(); ++i) {
    if (owned[i] != "0" && owned[i] != "1") {
      malformed = true;
      continue;
    }
    renWuDatas[i].isOwn = owned[i] == "1";
  }
  if (malformed)
    prefs::WarnBadText(kRenWuDatas, prefs::ReadString(kRenWuDatas), "a list of \"1\" and \"0\"",
                       "the state of each record without one");
}

void SaveDataManager::Save() {
  prefs::SetInt(kGolds, golds);
  prefs::SetInt(kDiamondNum, diamondNum);
  prefs::SetInt(kItem1Num, item1Num);
  prefs::SetInt(kItem2Num, item2Num);
  PlayerSaveData::SetBool(kHuaTiGet, huaTiGet);
  PlayerSaveData::SetBool(kXiuXiQuGet, xiuXiQuGet);
  PlayerSaveData::SetBool(kShuiChuangGet, shuiChuangGet);
  // One digit per record in index order, each followed by a comma, as in "1,0,0,". Load stops at
  // the record count, so text after the last comma cannot reach a record.
  std::string owned;
  for (const auto& r : renWuDatas)
    owned += std::string(r.isOwn ? "1" : "0") + ",";
  prefs::SetString(kRenWuDatas, owned);
}

void SaveDataManager::SetHuaTiGet(bool value) {
  huaTiGet = value;
  ApplyLocks();
}
void SaveDataManager::SetXiuXiQuGet(bool value) {
  xiuXiQuGet = value;
  ApplyLocks();
}
void SaveDataManager::SetShuiChuangGet(bool value) {
  shuiChuangGet = value;
  ApplyLocks();
}

void SaveDataManager::GoldAdd(int value) {
  golds = ClampedSum(golds, value);
  UpdateGoldsValue(true);
}
// Subtracts by adding the negated value. It does not ask whether the total covers the amount;
// IsGoldCoinsEnough is a separate query for the caller.
void SaveDataManager::GoldReduce(int value) {
  golds = ClampedSum(golds, Negated(value));
  UpdateGoldsValue(true);
}
void SaveDataManager::DiamondAdd(int value) {
  diamondNum = ClampedSum(diamondNum, value);
  UpdateGoldsValue(true);
}
void SaveDataManager::DiamondReduce(int value) {
  diamondNum = ClampedSum(diamondNum, Negated(value));
  UpdateGoldsValue(true);
}
void SaveDataManager::AddGold100() {
  GoldAdd(100);
}
void SaveDataManager::ClearGold() {
  golds = 0;
  UpdateGoldsValue(true);
}
void SaveDataManager::AddDiamond100() {
  DiamondAdd(100);
}
void SaveDataManager::ClearDiamond() {
  diamondNum = 0;
  UpdateGoldsValue(true);
}

void SaveDataManager::UpdateGoldsValue(bool isAnim) {
  if (auto d = engine::FindObjectOfType<GoldCoinDisplay>()) d->UpdateValue(isAnim);
  if (auto d = engine::FindObjectOfType<GoldCoinDisplay2>()) d->UpdateValue(isAnim);
}

void SaveDataManager::ShowGoldIsNotEnoughView() {
  if (goldIsNotEnoughView) goldIsNotEnoughView->Show();
}
void SaveDataManager::ShowGoldCinfirmView() {
  if (goldConfirmView) goldConfirmView->Show();
}

// Clears the store only. The totals, flags and records in memory stay, so a later Save writes them
// back.
void SaveDataManager::CLearData() {
  prefs::DeleteAll();
}

static const auto kRegSaveDataManager =
    engine::Register<SaveDataManager, engine::Behaviour>("SaveDataManager")
        .Field("goldIsNotEnoughView", &SaveDataManager::goldIsNotEnoughView)
        .Field("goldConfirmView", &SaveDataManager::goldConfirmView)
        .Field("finEvent", &SaveDataManager::finEvent)
        .Method("Save", &SaveDataManager::Save)
        .Method("AddGold100", &SaveDataManager::AddGold100)
        .Method("ClearGold", &SaveDataManager::ClearGold)
        .Method("AddDiamond100", &SaveDataManager::AddDiamond100)
        .Method("ClearDiamond", &SaveDataManager::ClearDiamond)
        .Method("ShowGoldIsNotEnoughView", &SaveDataManager::ShowGoldIsNotEnoughView)
        .Method("ShowGoldCinfirmView", &SaveDataManager::ShowGoldCinfirmView)
        .Method("CLearData", &SaveDataManager::CLearData)
        .Method("Finish", &SaveDataManager::Finish)
        .Method("Play", &SaveDataManager::Play)
        .Method("GoldFinishAdd", &SaveDataManager::GoldFinishAdd)
        .Method("GoldFinishAdd2", &SaveDataManager::GoldFinishAdd2);

}  // namespace game
