#include "data/globe.h"

#include <algorithm>

#include "platform/prefs.h"

namespace game {

namespace prefs = engine::prefs;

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

int PlayerSaveData::GetLastLevel() {
  return prefs::GetInt(LastLevelKey);
}
void PlayerSaveData::SetLastLevel(int value) {
  prefs::SetInt(LastLevelKey, value);
}
int PlayerSaveData::GetPassedLevel() {
  int v = prefs::GetInt(PassedLevelKey);
  return v < 0 ? -1 : v;
}
void PlayerSaveData::SetPassedLevel(int value) {
  if (value > GetPassedLevel()) prefs::SetInt(PassedLevelKey, value);
}
void PlayerSaveData::ClearPassedLevel() {
  prefs::SetInt(PassedLevelKey, -1);
}
bool PlayerSaveData::GetBool(const std::string& key) {
  return prefs::GetInt(key) > 0;
}
void PlayerSaveData::SetBool(const std::string& key, bool value) {
  prefs::SetInt(key, value ? 1 : 0);
}

namespace {
int NonNegative(const std::string& key) {
  return std::max(0, prefs::GetInt(key));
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
  return prefs::GetInt(IsFreedomKey) > 0;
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
  std::string v = prefs::GetString(GameNameKey);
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
void PlayerSaveDataEx::CoinInit() {
  if (prefs::GetInt(CoinInitKey) > 0) return;
  prefs::SetInt(CoinInitKey, 1);
  prefs::SetInt(Globe::jinbi, 500);
}

static const auto kRegPlayerSaveDataEx =
    engine::Register<PlayerSaveDataEx, engine::Behaviour>("PlayerSaveDataEx");

}  // namespace game
