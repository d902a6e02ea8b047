/*
 * Opens a shelf scene in one of three modes and records the outcome in the day manager's flags.
 * Start prepares the goods lock, hides the content of all modes, then shows and initialises the
 * chosen one; Play starts it after a short delay. Finish looks up the shelf's flag by saveKey,
 * changes it and raises finEvent. The mode is read from the manager again at each of these stages,
 * so currentGameType has to stay the same while the scene runs.
 */
#include "games/supermarket/category_scene.h"

#include <algorithm>
#include <cctype>

#include "core/delay_call.h"
#include "core/my_message.h"
#include "core/my_play_sound.h"
#include "core/scene_loader.h"
#include "games/supermarket/replenishment_game.h"
#include "games/supermarket/shopping_game.h"
#include "games/supermarket/supermarket_game_manager.h"
#include "platform/registry.h"
#include "presentation/particle_manager.h"
#include "presentation/victory_view.h"

namespace game {

using engine::Ref;

namespace {

std::string Lower(std::string s) {
  // The character is taken as unsigned char because std::tolower is undefined for negative values
  // other than EOF.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

void SetAll(const std::vector<Ref<engine::GameObject>>& gos, bool on) {
  for (const auto& go : gos)
    if (go) go->SetActive(on);
}

// Reaches the target by message name alone, so this code needs no type for the cleaning game. An
// unset target is skipped.
void Send(const Ref<engine::GameObject>& target, const std::string& message) {
  if (target) MyMessage::SendMessageOneTime(*target, message, "", engine::Value());
}

using M = SupermarketGameManager;

// Ties a shelf key to the manager members that hold its flags. The key is a reference, so it has
// to be bound to a string that outlives the table. The flags are member pointers, resolved against
// the manager at lookup, and a null cleaning entry means the shelf has no cleaning flag.
struct ShelfFlags {
  const std::string& key;
  bool M::*restock;
  bool M::*cleaning;
};

const std::vector<ShelfFlags>& Flags() {
  static const std::vector<ShelfFlags> rows = {
      {MyConst::tangGuoKey, &M::isBuHuoTangGuo, nullptr},
      {MyConst::yinLiaoKey, &M::isBuHuoYinLiao, &M::isDaSaoYinLiao},
      {MyConst::shuiGuoKey, &M::isBuHuoShuiGuo, &M::isDaSaoShuiGuo},
      {MyConst::ShuCaiKey, &M::isBuHuoShuCai, &M::isDaSaoShuCai},
      {MyConst::TiaoLiaoKey, &M::isBuHuoTiaoLiao, &M::isDaSaoTiaoLiao},
      {MyConst::RiYongPinKey, &M::isBuHuoRiYong, &M::isDaSaoRiYong},
      {MyConst::BingGuiKey, &M::isBuHuoBingGui, &M::isDaSaoBingGui},
      {MyConst::XiaoShangPinKey, &M::isBuHuoXiaoShangPin, nullptr},
      {MyConst::DianZiKey, &M::isBuHuoDianZi, nullptr},
  };
  return rows;
}

// Both sides are lower-cased, so a saveKey written in another letter case still finds its row. The
// result points into the static table and stays valid; null means an unknown key.
const ShelfFlags* RowOf(const std::string& key) {
  const std::string lower = Lower(key);
  for (const auto& r : Flags())
    if (Lower(r.key) == lower) return &r;
  return nullptr;
}

void ReturnToHub() {
  ParticleManager::BigSuccess();
  MyPlaySound::SmallSuccess();
  // The delay leaves the success effects a second before the scene changes. Nothing is captured,
  // so the load does not depend on the shelf's objects.
  MyDelayCall::Run(GouWuManager::kReturnDelay,
                   [] { MySceneLoader::LoadScene(MyConst::kHubScene); });
}

}  // namespace

// ---- GouWuManager ----

bool* GouWuManager::RestockFlagOf(const std::string& key) {
  // The pointer leads straight into the manager, so writing through it changes the manager's own
  // state. Callers have to test for null, which an unknown key gives.
  const ShelfFlags* r = RowOf(key);
  return r ? &((*SupermarketGameManager::Instance()).*(r->restock)) : nullptr;
}

bool* GouWuManager::CleaningFlagOf(const std::string& key) {
  // Null has two causes here: an unknown key, or a known shelf without a cleaning flag, such as
  // the tangGuoKey row.
  const ShelfFlags* r = RowOf(key);
  return r && r->cleaning ? &((*SupermarketGameManager::Instance()).*(r->cleaning)) : nullptr;
}

void GouWuManager::Start() {
  if (Ref<GoodsLockDisplayCtrl> lock = GetComponent<GoodsLockDisplayCtrl>()) {
    // The key goes in first because Init looks up the level by it.
    lock->key = saveKey;
    lock->Init();
  }
  // Everything is switched off before the mode is chosen, so what the scene file left active does
  // not show beside the chosen game.
  if (shoppingGame) shoppingGame->gameObject().SetActive(false);
  if (replenishmentGame) replenishmentGame->gameObject().SetActive(false);
  if (qingJieGO) qingJieGO->SetActive(false);
  SetAll(shoppingDisplayGOs, false);
  SetAll(replenishmentGOs, false);
  // Both games get the key before their Init or Load can run below.
  if (shoppingGame) shoppingGame->saveKey = saveKey;
  if (replenishmentGame) replenishmentGame->saveKey = saveKey;
  // isTest skips only the showing and initialising step; Play is still called.
  if (!isTest) {
    switch (SupermarketGameManager::Instance()->currentGameType) {
      case GameType::BuHuo:
        ReplenishmentGameInit();
        break;
      case GameType::GouWu:
        ShoppingGameInit();
        break;
      case GameType::QingJie:
        QingJieGameInit();
        break;
    }
  }
  Play();
}

void GouWuManager::QingJieGameInit() {
  if (!qingJieGO) return;
  qingJieGO->SetActive(true);
  Send(qingJieGO, "Init");
}

void GouWuManager::ShoppingGameInit() {
  SetAll(shoppingDisplayGOs, true);
  if (!shoppingGame) return;
  shoppingGame->gameObject().SetActive(true);
  shoppingGame->Init();
}

void GouWuManager::ReplenishmentGameInit() {
  SetAll(replenishmentGOs, true);
  // Restocking also loads the shopping game, although this method does not activate that game's
  // object.
  if (shoppingGame) shoppingGame->Load();
  if (!replenishmentGame) return;
  replenishmentGame->gameObject().SetActive(true);
  replenishmentGame->Init();
}

void GouWuManager::Play() {
  // A refusal by the limiter drops the call outright: no start is scheduled, and so no further
  // finish listener is added.
  if (!LimitExec::Instance()->IsUsable(kPlayKey, kPlayInterval, this)) return;
  Ref<GouWuManager> self = this;
  MyDelayCall::Run(kStartDelay, [self] {
    if (!self) return;
    switch (SupermarketGameManager::Instance()->currentGameType) {
      case GameType::QingJie:
        self->QingJieGameStart();
        break;
      case GameType::GouWu:
        self->ShoppingGameStart();
        break;
      case GameType::BuHuo:
        self->ReplenishmentGameStart();
        break;
    }
  });
}

// Unlike the two starts below, this one adds no finish listener, so in cleaning mode Finish has to
// be called from elsewhere.
void GouWuManager::QingJieGameStart() {
  Send(qingJieGO, "Play");
}

void GouWuManager::ShoppingGameStart() {
  if (!shoppingGame) return;
  shoppingGame->Play();
  Ref<GouWuManager> self = this;
  shoppingGame->finEvent.AddListener([self] {
    if (self) self->Finish();
  });
}

void GouWuManager::ReplenishmentGameStart() {
  if (!replenishmentGame) return;
  replenishmentGame->Play();
  Ref<GouWuManager> self = this;
  replenishmentGame->finEvent.AddListener([self] {
    if (self) self->Finish();
  });
}

// Shopping sets the restocking flag, and restocking or cleaning clears its own, so one mode leaves
// work for another. Cleaning ends in the victory view, while the other two return to the hub.
// finEvent is raised after the flag has changed and before the delayed scene load. An unknown
// shelf key changes no flag, but the ending still runs.
void GouWuManager::Finish() {
  switch (SupermarketGameManager::Instance()->currentGameType) {
    case GameType::QingJie:
      if (bool* flag = CleaningFlagOf(saveKey)) *flag = false;
      if (VictoryView::Instance) VictoryView::Instance->Victory();
      break;
    case GameType::GouWu:
      if (bool* flag = RestockFlagOf(saveKey)) *flag = true;
      ReturnToHub();
      break;
    case GameType::BuHuo:
      if (bool* flag = RestockFlagOf(saveKey)) *flag = false;
      ReturnToHub();
      break;
  }
  finEvent.Invoke();
}

// ---- GoodsLockDisplayCtrl ----

void GoodsLockDisplayCtrl::Init() {
  const int* field = SupermarketGameManager::Instance()->LevelOf(key);
  // A key without a level field counts as level 0, which keeps both upper tiers locked.
  const int level = field ? *field : 0;
  // Goods and locks of a tier are always set to opposite states. At level 1 the lv2 goods show and
  // their locks hide, while the lv3 goods stay hidden behind their locks; level 2 opens both. The
  // first tier's lists are not touched.
  SetAll(lv2GOs, level >= 1);
  SetAll(lock2s, level < 1);
  SetAll(lv3GOs, level >= 2);
  SetAll(lock3s, level < 2);
}

static const auto kRegGouWuManager =
    engine::Register<GouWuManager, engine::Behaviour>("GouWuManager")
        .Field("saveKey", &GouWuManager::saveKey)
        .Field("qingJieGO", &GouWuManager::qingJieGO)
        .Field("shoppingGame", &GouWuManager::shoppingGame)
        .Field("replenishmentGame", &GouWuManager::replenishmentGame)
        .Field("shoppingDisplayGOs", &GouWuManager::shoppingDisplayGOs)
        .Field("replenishmentGOs", &GouWuManager::replenishmentGOs)
        .Field("isTest", &GouWuManager::isTest)
        .Field("finEvent", &GouWuManager::finEvent)
        .Method("Init", &GouWuManager::Init)
        .Method("QingJieGameInit", &GouWuManager::QingJieGameInit)
        .Method("ShoppingGameInit", &GouWuManager::ShoppingGameInit)
        .Method("ReplenishmentGameInit", &GouWuManager::ReplenishmentGameInit)
        .Method("Play", &GouWuManager::Play)
        .Method("QingJieGameStart", &GouWuManager::QingJieGameStart)
        .Method("ShoppingGameStart", &GouWuManager::ShoppingGameStart)
        .Method("ReplenishmentGameStart", &GouWuManager::ReplenishmentGameStart)
        .Method("Finish", &GouWuManager::Finish);

static const auto kRegGoodsLockDisplayCtrl =
    engine::Register<GoodsLockDisplayCtrl, engine::Behaviour>("GoodsLockDisplayCtrl")
        .Field("key", &GoodsLockDisplayCtrl::key)
        .Field("lv1GOs", &GoodsLockDisplayCtrl::lv1GOs)
        .Field("lv2GOs", &GoodsLockDisplayCtrl::lv2GOs)
        .Field("lv3GOs", &GoodsLockDisplayCtrl::lv3GOs)
        .Field("lock1s", &GoodsLockDisplayCtrl::lock1s)
        .Field("lock2s", &GoodsLockDisplayCtrl::lock2s)
        .Field("lock3s", &GoodsLockDisplayCtrl::lock3s)
        .Field("finEvent", &GoodsLockDisplayCtrl::finEvent)
        .Method("Init", &GoodsLockDisplayCtrl::Init)
        .Method("Finish", &GoodsLockDisplayCtrl::Finish)
        .Method("Play", &GoodsLockDisplayCtrl::Play);

}  // namespace game
