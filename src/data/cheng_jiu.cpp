/*
 * Compares stored achievement progress with the record table and keeps Globe::chengjiuList in step
 * with the store. The list is filled from Awake, while the completeness checks read the store
 * directly and not the list. Two preference keys per id carry the state: the progress, and a mark
 * for a completion already noticed. Ids are taken to run from 0 to the table's size minus 1.
 */
#include "data/cheng_jiu.h"

#include <algorithm>
#include <limits>

#include "data/globe.h"
#include "data/load_json.h"
#include "data/persistent_manager.h"
#include "platform/log.h"
#include "platform/prefs.h"

namespace game {

namespace prefs = engine::prefs;

engine::Ref<ChengJiuManager> ChengJiuManager::Instance() {
  return FindOrCreateManager(mInstance, kTemplate);
}

void ChengJiuManager::Awake() {
  // A duplicate stops here, so it neither replaces mInstance nor refills the list.
  if (!KeepOnlyFirstManager(*this)) return;
  if (!mInstance) mInstance = this;
  ChengjiuInit();
}

void ChengJiuManager::ChengjiuInit() {
  const int n = static_cast<int>(objxl::list_chengjiu.size());
  auto& list = Globe::chengjiuList;
  const bool fresh = list.empty();
  for (int id = 0; id < n; ++id) {
    const std::string key = Globe::chengjiu + std::to_string(id);
    const bool stored = prefs::HasKey(key);
    const int progress = stored ? Globe::StoredProgress(id) : 0;
    if (fresh) {
      list.push_back(progress);
      continue;
    }
    if (static_cast<int>(list.size()) <= id) list.resize(static_cast<std::size_t>(id) + 1, 0);
    int& entry = list[static_cast<std::size_t>(id)];
    // A refill raises an entry or resets it: with 5 in the list, a stored 3 leaves 5, a stored 7
    // gives 7 and a missing key gives 0.
    if (!stored)
      entry = 0;
    else if (entry < progress)
      entry = progress;
  }
}

bool ChengJiuManager::ChengjiuItem(int index) {
  const std::string key = Globe::chengjiu + std::to_string(index);
  if (!prefs::HasKey(key)) return false;
  auto rec = objxl::GetObjinfoId(index);
  if (!rec) {
    engine::log::Error("ChengJiuManager: no achievement record with id " + std::to_string(index));
    return false;
  }
  return Globe::StoredProgress(index) == rec->max;
}

bool ChengJiuManager::ChengjiuList() {
  bool result = false;
  const int n = static_cast<int>(objxl::list_chengjiu.size());
  // The loop does not stop at the first hit, because each newly completed record must get its 0
  // mark in this pass.
  for (int id = 0; id < n; ++id) {
    const std::string key = Globe::chengjiu + std::to_string(id);
    if (!prefs::HasKey(key)) continue;
    auto rec = objxl::GetObjinfoId(id);
    if (!rec) {
      engine::log::Error("ChengJiuManager: no achievement record with id " + std::to_string(id));
      continue;
    }
    if (Globe::StoredProgress(id) != rec->max) continue;
    const std::string seen = Globe::chengjiu2 + std::to_string(id);
    if (prefs::HasKey(seen)) {
      // A mark of 0 means completed but not acknowledged, so repeated calls keep answering true
      // while it stays 0.
      if (prefs::ReadInt(seen, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(),
                         0) == 0)
        result = true;
    } else {
      prefs::SetInt(seen, 0);
      result = true;
    }
  }
  return result;
}

bool ChengJiuManager::ChengJiuTeXiao() {
  bool isNew = ChengjiuList();
  if (isNew) engine::log::Info("1");
  return isNew;
}

static const auto kRegChengJiuManager =
    engine::Register<ChengJiuManager, engine::Behaviour>("ChengJiuManager")
        .Method("ChengjiuInit", &ChengJiuManager::ChengjiuInit)
        .Method("ChengjiuList", &ChengJiuManager::ChengjiuList)
        .Method("ChengJiuTeXiao", &ChengJiuManager::ChengJiuTeXiao);

}  // namespace game
