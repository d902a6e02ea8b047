/*
 * Stores achievement progress, levels, flags and coins in the preference store, with integer reads
 * naming an allowed range and a fallback. Achievement progress is held twice, in the run-long
 * chengjiuList and under one key per id: ChengJiu raises the list entry and writes it through,
 * while GetChengJiu looks only at the store. The objxl records supply each achievement's type and
 * cap. The sum helpers at the top keep arithmetic inside the int range.
 */
#include "data/globe.h"

#include <algorithm>
#include <limits>

#include "data/load_json.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace game {

namespace prefs = engine::prefs;

// screenW and screenH refer to PSScale's variables, so zeroing them here zeroes those. Stored
// progress stays, and ChengJiu refills the emptied list from it.
void Globe::ResetRun() {
  chengjiuList.clear();
  drag = nullptr;
  dragName.clear();
  isDrag = false;
  isFuZhuangDaLou = false;
  huazhuang_index = 0;
  screenW = 0;
  screenH = 0;
}

int ClampedSum(int total, long long change) {
  // Every int plus every int fits a long long; a change beyond that is brought in first.
  constexpr long long kMin = std::numeric_limits<int>::min(),
                      kMax = std::numeric_limits<int>::max();
  const long long sum = total + std::clamp(change, 2 * kMin, 2 * kMax);
  return static_cast<int>(std::clamp(sum, kMin, kMax));
}

// A spend stops at 0, or at the total itself when that is already negative: 30 with -50 gives 0,
// and -10 with -5 stays -10.
int WalletTotal(int total, long long change) {
  const int sum = ClampedSum(total, change);
  return change < 0 ? std::max(sum, std::min(total, 0)) : sum;
}

// Widened before the minus sign, because the negative of -2147483648 does not fit an int; it ends
// as 2147483647.
int Negated(int amount) {
  return ClampedSum(0, -static_cast<long long>(amount));
}

std::vector<std::string> SplitList(std::string_view text, std::string_view separator) {
  std::vector<std::string> out;
  // An empty separator would be found at `start` again and again without moving it on, so the loop
  // below would never end.
  if (separator.empty()) {
    if (!text.empty()) out.emplace_back(text);
    return out;
  }
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t at = text.find(separator, start);
    std::size_t end = at == std::string_view::npos ? text.size() : at;
    // With separator "," the text "a,,b," gives "a" and "b": the gap and the rest after the last
    // separator have no length.
    if (end > start) out.emplace_back(text.substr(start, end - start));
    if (at == std::string_view::npos) break;
    start = at + separator.size();
  }
  return out;
}

std::vector<std::string> ReadStoredList(std::string_view key, std::string_view separator) {
  return SplitList(prefs::ReadString(key), separator);
}

namespace {
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Any int of the right kind: flags and counters without a range of their own.
int AnyInt(const std::string& key) {
  return prefs::ReadInt(key, kIntMin, kIntMax, 0);
}

std::optional<objinfo_chengjiu> AchievementRecord(int index, std::string_view caller) {
  auto rec = objxl::GetObjinfoId(index);
  if (!rec)
    engine::log::Error(std::string(caller) + ": no achievement record with id " +
                       std::to_string(index));
  return rec;
}
}  // namespace

int Globe::StoredProgress(int id) {
  // Looked up without logging, since ChengJiu also asks for ids that have no record while it fills
  // the list.
  auto rec = objxl::GetObjinfoId(id);
  return prefs::ReadInt(chengjiu + std::to_string(id), 0, rec ? std::max(rec->max, 0) : kIntMax, 0);
}

void Globe::ChengJiu(int index, int num) {
  auto rec = AchievementRecord(index, "Globe.ChengJiu");
  if (!rec || index < 0) return;
  const std::string key = chengjiu + std::to_string(index);
  // A list not filled by the achievement reader takes the stored progress, so a raise never
  // starts over from zero.
  while (static_cast<int>(chengjiuList.size()) <= index)
    chengjiuList.push_back(StoredProgress(static_cast<int>(chengjiuList.size())));
  // Taken after the filling loop, because push_back may move the elements and leave an earlier
  // reference dangling.
  int& entry = chengjiuList[static_cast<std::size_t>(index)];
  if (entry >= rec->max) return;
  // With a max of 10, raising 8 by 5 first stores 13, then the cap below stores 10.
  entry = ClampedSum(entry, num);
  prefs::SetInt(key, entry);
  if (entry >= rec->max) {
    entry = rec->max;
    prefs::SetInt(key, rec->max);
  }
}

bool Globe::GetChengJiu(int index) {
  const std::string key = chengjiu + std::to_string(index);
  // Absent progress reads as 0, so without this test a record with a max of 0 would count as
  // reached before anything was stored.
  if (!prefs::HasKey(key)) return false;
  auto rec = AchievementRecord(index, "Globe.GetChengJiu");
  return rec && StoredProgress(index) >= rec->max;
}

void Globe::ChengJiuAddType(int type, int num) {
  for (int id = 0; id <= 29; ++id) {
    auto rec = objxl::GetObjinfoId(id);
    if (rec && rec->type == type) ChengJiu(id, num);
  }
}

int PlayerSaveData::GetLastLevel() {
  return prefs::ReadInt(LastLevelKey, 0, kMaxLevel, 0);
}
void PlayerSaveData::SetLastLevel(int value) {
  prefs::SetInt(LastLevelKey, value);
}
int PlayerSaveData::GetPassedLevel() {
  // Negative values are the cleared progress, as ClearPassedLevel writes it.
  const int v = prefs::ReadInt(PassedLevelKey, kIntMin, kMaxLevel, 0);
  return v < 0 ? -1 : v;
}
// After ClearPassedLevel even level 0 is written, being above -1; with no key the value reads as
// 0, so only 1 and up is.
void PlayerSaveData::SetPassedLevel(int value) {
  if (value > GetPassedLevel()) prefs::SetInt(PassedLevelKey, value);
}
void PlayerSaveData::ClearPassedLevel() {
  prefs::SetInt(PassedLevelKey, -1);
}
bool PlayerSaveData::GetBool(const std::string& key) {
  return AnyInt(key) > 0;
}
void PlayerSaveData::SetBool(const std::string& key, bool value) {
  prefs::SetInt(key, value ? 1 : 0);
}

namespace {
// Counts and indexes: a negative one reads as 0.
int NonNegative(const std::string& key) {
  return prefs::ReadInt(key, 0, kIntMax, 0);
}
}  // namespace

int PlayerSaveDataEx::GetPetIndex() {
  return NonNegative(PetIndexKey);
}
void PlayerSaveDataEx::SetPetIndex(int value) {
  prefs::SetInt(PetIndexKey, value);
}
bool PlayerSaveDataEx::PetHasKey() {
  return prefs::HasKey(PetIndexKey);
}
bool PlayerSaveDataEx::GetIsFreedom() {
  return AnyInt(IsFreedomKey) > 0;
}
void PlayerSaveDataEx::SetIsFreedom(bool value) {
  prefs::SetInt(IsFreedomKey, value ? 1 : 0);
}
int PlayerSaveDataEx::GetYinLiaoLv() {
  return NonNegative(YinLiaoLvKey);
}
void PlayerSaveDataEx::SetYinLiaoLv(int value) {
  prefs::SetInt(YinLiaoLvKey, value);
}
std::string PlayerSaveDataEx::GetGameName() {
  std::string v = prefs::ReadString(GameNameKey);
  if (v == "ZhanDouJi" || v == "KeJi" || v == "ZhiShengJi") return v;
  return "ZhanDouJi";
}
void PlayerSaveDataEx::SetGameName(const std::string& value) {
  prefs::SetString(GameNameKey, value);
}
int PlayerSaveDataEx::GetGameIndex() {
  return NonNegative(GameIndexKey);
}
void PlayerSaveDataEx::SetGameIndex(int value) {
  prefs::SetInt(GameIndexKey, value);
}
int PlayerSaveDataEx::GetCoin() {
  return NonNegative(Globe::jinbi);
}
void PlayerSaveDataEx::SetCoin(int value) {
  prefs::SetInt(Globe::jinbi, value);
}
// The grant replaces any coins already stored rather than adding to them; the flag keeps later
// calls from doing so again.
void PlayerSaveDataEx::CoinInit() {
  if (AnyInt(CoinInitKey) > 0) return;
  prefs::SetInt(CoinInitKey, 1);
  prefs::SetInt(Globe::jinbi, 500);
}

static const auto kRegPlayerSaveDataEx =
    engine::Register<PlayerSaveDataEx, engine::Behaviour>("PlayerSaveDataEx");

}  // namespace game
