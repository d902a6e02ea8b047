/*
 * Keeps the state of the supermarket day across its scenes: the part of the day, cleaning tasks,
 * customers, shelf levels and coins. Part1Init opens a day with restocked shelves and Part2Init
 * brings in the customers, each with a queue of shelves in shelfNameList. QingJieGameStart enters
 * a scene, and a finished ShoppingGame adds its purchases and moves the queue on with NextShelf.
 * Levels and coins are read in Start and change in memory; Save has to be called for those changes
 * to be stored.
 */
#include "games/supermarket/supermarket_game_manager.h"

#include <limits>

#include "core/array_tools.h"
#include "core/delay_call.h"
#include "core/scene_loader.h"
#include "data/gold_coin.h"
#include "data/persistent_manager.h"
#include "games/supermarket/customer_display.h"
#include "games/supermarket/lv_up.h"
#include "games/supermarket/supermarket_hub.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

namespace {

// Ties a shelf key to the member holding its level, so that LevelOf, Load and Save work from the
// same rows. A shelf with a level needs a row here and one in the table behind
// MyConst::LevelKeyOf.
struct LevelField {
  const std::string& key;
  int SupermarketGameManager::*field;
};

const std::vector<LevelField>& LevelFields() {
  using M = SupermarketGameManager;
  static const std::vector<LevelField> rows = {
      {MyConst::tangGuoKey, &M::LvTangGuo},   {MyConst::yinLiaoKey, &M::LvYinLiao},
      {MyConst::shuiGuoKey, &M::LvShuiGuo},   {MyConst::ShuCaiKey, &M::LvShuCai},
      {MyConst::TiaoLiaoKey, &M::LvTiaoLiao}, {MyConst::RiYongPinKey, &M::LvRiYongPin},
      {MyConst::BingGuiKey, &M::LvBingGui},   {MyConst::XiaoShangPinKey, &M::LvXiaoShangPin},
      {MyConst::DianZiKey, &M::LvDianZi},
  };
  return rows;
}

// Looks the counter up on every call, so no reference to one from a scene already left is kept. A
// scene without a counter is simply skipped.
void RefreshCounter(bool anim) {
  if (Ref<GoldCoinDisplay> counter = engine::Engine::Current().FindObjectOfType<GoldCoinDisplay>())
    counter->UpdateValue(anim);
}

}  // namespace

Ref<SupermarketGameManager> SupermarketGameManager::Instance() {
  return FindOrCreateManager(mInstance, kTemplate);
}

void SupermarketGameManager::Awake() {
  // A second manager stops here, before it can touch mInstance.
  if (!KeepOnlyFirstManager(*this)) return;
  // Instance may have filled this in already, so it is set only when empty.
  if (!mInstance) mInstance = this;
}

void SupermarketGameManager::Start() {
  // Wires both close buttons alike: each hides its own view. A missing button is skipped.
  for (auto [btn, view] : {std::pair{goldIsNotEnoughCloseBtn, goldIsNotEnoughView},
                           std::pair{goldConfirmViewCloseBtn, goldConfirmView}}) {
    if (!btn) continue;
    // The listener outlives this loop, so it holds its own reference and tests it again on each
    // click.
    Ref<ViewItemDisplay> v = view;
    btn->onClick.AddListener([v] {
      if (v) v->Hide(true);
    });
  }
  currentPartIndex = kPartNotBegun;
  // Coins have to be loaded before the counter is refreshed, or it would show the old value. The
  // false sets it without animation.
  Load();
  RefreshCounter(false);
}

// The position in the array is the task number: 0 is isDaSaoShouYinTai, 2 is isDaSaoShuiGuo.
// Reordering it changes which task a number means.
bool* SupermarketGameManager::TaskFlag(int task) {
  bool* flags[kTaskCount] = {&isDaSaoShouYinTai, &isDaSaoYinLiao,    &isDaSaoShuiGuo,
                             &isDaSaoShuCai,     &isDaSaoChengZhong, &isDaSaoTiaoLiao,
                             &isDaSaoRiYong,     &isDaSaoBingGui,    &isDaSaoQingJieGongJu,
                             &isDaSaoGouWuLan};
  if (task < 0 || task >= kTaskCount) return nullptr;
  return flags[task];
}

// Returns a pointer into this manager, so callers can read and write the level through it. Keys
// without a level, such as shouYinTai, give null and must be tested for.
int* SupermarketGameManager::LevelOf(std::string_view key) {
  for (const auto& r : LevelFields())
    if (r.key == key) return &(this->*r.field);
  return nullptr;
}

// ---- Day parts ----

void SupermarketGameManager::Part1Init() {
  // Restocks before the day starts, so sales stored on the day before no longer empty the shelves.
  AuToBuHuo();
  currentPartIndex = kPartCleaning;
  // Both sums count one day only, so they start again from zero here.
  SpendGoldCoins = 0;
  EarnGoldCoins = 0;
  const int count = engine::random::Range(1, 2);
  std::vector<int> tasks;
  for (int i = 0; i < kTaskCount; ++i)
    tasks.push_back(i);
  // The null that TaskFlag can return needs no test, since the numbers drawn lie between 0 and
  // kTaskCount - 1.
  for (int task : ArrayTools::GetRandomItem(tasks, count))
    *TaskFlag(task) = true;
}

void SupermarketGameManager::Part2Init() {
  tianShu += 1;
  currentPartIndex = kPartCustomers;
  // Has to be set before AddNewCustomer, which returns at once when no customers remain.
  // customersNum counts down as they leave, while customersNumMax keeps the day's total.
  customersNum = customersNumMax = engine::random::Range(3, 6);
  if (SupermarketDisplayCtrl::Instance) SupermarketDisplayCtrl::Instance->UpdateRenShuTxt();
  AddNewCustomer();
  customerActionType = CustomerActionTypeEnum::Mai;
}

// ---- Customers ----

void SupermarketGameManager::AddNewCustomer() {
  // Returning here leaves the last customer's purchases and flags as they were.
  if (customersNum <= 0) {
    engine::log::Info(kNoCustomerLog);
    return;
  }
  customerLeft_ = false;
  lastShelfName = "";
  const int step = engine::random::Range(1, 4);
  customerActionType = CustomerActionTypeEnum::Mai;
  // The step is 1 to 3 on a ring of four, so the same figure never comes twice in a row: after 2,
  // a step of 3 gives 5 % 4 = 1.
  customerId = (lastCustomerId + step) % 4;
  lastCustomerId = customerId;
  if (Ref<CustomerDisplayCtrl> figure = CustomerDisplayCtrl::Instance()) figure->MoveIn();
  const int shelves = engine::random::Range(2, 4);
  // The list is a queue: its front is the shelf to visit next.
  shelfNameList = ArrayTools::GetRandomItem(MyConst::allShangPinTypeNameArray, shelves);
  // The purchases belong to one customer; without clearing, the next would also carry this one's
  // goods.
  allShoppingItems.clear();
  fruitsShoppingItems.clear();
}

// Takes the front shelf off the queue and remembers it in lastShelfName: from tangGuo, ShuCai it
// leaves ShuCai and records tangGuo. With an empty queue, lastShelfName stays as it was.
void SupermarketGameManager::NextShelf() {
  if (shelfNameList.empty()) return;
  lastShelfName = shelfNameList.front();
  shelfNameList.erase(shelfNameList.begin());
}

void SupermarketGameManager::MoveOutCustomer() {
  // Lowered before UpdateRenShuTxt, so the hub's text is refreshed from the new number. Bringing
  // in the next customer is a separate call.
  customersNum -= 1;
  customerLeft_ = true;
  if (Ref<CustomerDisplayCtrl> figure = CustomerDisplayCtrl::Instance()) figure->MoveOut();
  if (SupermarketDisplayCtrl::Instance) SupermarketDisplayCtrl::Instance->UpdateRenShuTxt();
}

// ---- Scene entry ----

void SupermarketGameManager::QingJieGameStart(const std::string& keyName, GameType gameType) {
  // Set before the load, so that the scene being entered can read what it is for.
  currentGameType = gameType;
  const std::string scene = MyConst::SceneOf(keyName);
  // Cleaning and restocking load their scene at once; only shopping first lets the customer figure
  // jump to the shelf.
  if (gameType != GameType::GouWu) {
    MySceneLoader::LoadScene(scene);
    return;
  }
  engine::log::Info(kJumpLog);
  if (Ref<SupermarketDisplayCtrl> hub = SupermarketDisplayCtrl::Instance;
      hub && hub->xiangFaKuangView)
    hub->xiangFaKuangView->Hide(true);
  // keyName is copied into the callback, because the caller's string may be gone when it runs. The
  // figure is looked up only then.
  MyDelayCall::Run(kJumpDelay, [keyName] {
    if (Ref<CustomerDisplayCtrl> figure = CustomerDisplayCtrl::Instance())
      figure->JumpTo(keyName, true);
  });
  // Timed on its own, not chained to the jump, so kShoppingLoadDelay has to be long enough for the
  // jump to be seen.
  MyDelayCall::Run(kShoppingLoadDelay, [scene] { MySceneLoader::LoadScene(scene); });
}

void SupermarketGameManager::LvUpBtnClick(const std::string& itemName) {
  // A key without a level counts as level 0 at cost 0; on success, no level is written for it.
  const int* field = LevelOf(itemName);
  const int level = field ? *field : 0;
  const int cost = field ? LvUpCheckView::CostOf(level) : 0;
  Ref<LvUpCheckView> view = LvUpCheckView::Instance();
  if (!view) return;
  view->Show(itemName, cost);
  // The view is shared by all shelves. Without this, listeners left from earlier clicks would fire
  // as well and set the levels of other shelves.
  view->successEvent.RemoveAllListeners();
  Ref<SupermarketGameManager> self = this;
  // The new level comes from the one read at the click: a shelf clicked at level 1 becomes 2. It
  // is written before the hub changes the shelf's look and updates its buttons.
  view->successEvent.AddListener([self, itemName, level] {
    if (!self) return;
    const int newLevel = level + 1;
    if (int* f = self->LevelOf(itemName)) *f = newLevel;
    if (Ref<SupermarketDisplayCtrl> hub = SupermarketDisplayCtrl::Instance)
      if (const auto* looks = hub->ArrayOf(itemName)) hub->ChangeItem(*looks, newLevel, true);
    if (Ref<SupermarketDisplayCtrl> hub = SupermarketDisplayCtrl::Instance) hub->UpdateAllBtn();
  });
}

// ---- Coins ----

void SupermarketGameManager::GoldReduce(int value) {
  // The balance is not tested here, so callers have to compare value with goldCoin first.
  // SpendGoldCoins adds up the amounts themselves: reducing by 10 and then 20 makes it 30.
  goldCoin -= value;
  UpdateValue();
  SpendGoldCoins += value;
}

void SupermarketGameManager::GoldAdd(int value) {
  goldCoin += value;
  UpdateValue();
  EarnGoldCoins += value;
}

void SupermarketGameManager::AddGold100() {
  // Changes the balance only; EarnGoldCoins does not count these coins as the day's income.
  goldCoin += 100;
  UpdateValue();
}

void SupermarketGameManager::ClearGold() {
  // The day's sums of spent and earned coins stay as they are.
  goldCoin = 0;
  UpdateValue();
}

// Call this after changing goldCoin, as the methods above do; the true asks the counter for its
// animated update.
void SupermarketGameManager::UpdateValue() {
  RefreshCounter(true);
}

void SupermarketGameManager::ShowGoldIsNotEnoughView() {
  if (goldIsNotEnoughView) goldIsNotEnoughView->Show();
}

void SupermarketGameManager::ShowGoldCinfirmView() {
  if (goldConfirmView) goldConfirmView->Show();
}

// ---- Persistence ----

void SupermarketGameManager::Load() {
  // Levels are read within 0 to kMaxShelfLevel, so a stored number can't lead beyond the last
  // level.
  for (const auto& r : LevelFields())
    this->*r.field = LoadLv(MyConst::LevelKeyOf(r.key));
  // A missing key marks the first start, which grants kFirstCoins and stores them at once. A
  // player who saved 0 coins has the key and so gets no second grant.
  if (!engine::prefs::HasKey(kGoldCoinKey)) {
    goldCoin = kFirstCoins;
    engine::prefs::SetInt(kGoldCoinKey, goldCoin);
  } else {
    goldCoin = engine::prefs::ReadInt(kGoldCoinKey, 0, std::numeric_limits<int>::max(), 0);
  }
}

int SupermarketGameManager::LoadLv(const std::string& key) {
  return engine::prefs::ReadInt(key, 0, kMaxShelfLevel, 0);
}

// Writes the same keys that Load reads, both taken from LevelFields, so a new row is stored and
// loaded without further changes.
void SupermarketGameManager::Save() {
  for (const auto& r : LevelFields())
    engine::prefs::SetInt(MyConst::LevelKeyOf(r.key), this->*r.field);
  engine::prefs::SetInt(kGoldCoinKey, goldCoin);
}

// Deletes the list of sold-out slots stored under each shelf key. A ShoppingGame whose saveKey is
// that key then finds nothing in Load and marks no good as used. Levels and coins have other keys
// and are kept.
void SupermarketGameManager::AuToBuHuo() {
  for (const std::string& key : MyConst::allShangPinTypeNameArray)
    engine::prefs::DeleteKey(key);
}

// The registry knows members by these strings, so renaming a C++ member does not rename its entry.
static const auto kRegSupermarketGameManager =
    engine::Register<SupermarketGameManager, engine::Behaviour>("SupermarketGameManager")
        .Field("currentGameType", &SupermarketGameManager::currentGameType)
        .Field("currentPartIndex", &SupermarketGameManager::currentPartIndex)
        .Field("SpendGoldCoins", &SupermarketGameManager::SpendGoldCoins)
        .Field("EarnGoldCoins", &SupermarketGameManager::EarnGoldCoins)
        .Field("isDaSaoShouYinTai", &SupermarketGameManager::isDaSaoShouYinTai)
        .Field("isDaSaoYinLiao", &SupermarketGameManager::isDaSaoYinLiao)
        .Field("isDaSaoShuiGuo", &SupermarketGameManager::isDaSaoShuiGuo)
        .Field("isDaSaoShuCai", &SupermarketGameManager::isDaSaoShuCai)
        .Field("isDaSaoChengZhong", &SupermarketGameManager::isDaSaoChengZhong)
        .Field("isDaSaoTiaoLiao", &SupermarketGameManager::isDaSaoTiaoLiao)
        .Field("isDaSaoRiYong", &SupermarketGameManager::isDaSaoRiYong)
        .Field("isDaSaoBingGui", &SupermarketGameManager::isDaSaoBingGui)
        .Field("isDaSaoQingJieGongJu", &SupermarketGameManager::isDaSaoQingJieGongJu)
        .Field("isDaSaoGouWuLan", &SupermarketGameManager::isDaSaoGouWuLan)
        .Field("tianShu", &SupermarketGameManager::tianShu)
        .Field("customersNum", &SupermarketGameManager::customersNum)
        .Field("customersNumMax", &SupermarketGameManager::customersNumMax)
        .Field("customerId", &SupermarketGameManager::customerId)
        .Field("lastCustomerId", &SupermarketGameManager::lastCustomerId)
        .Field("shelfNameList", &SupermarketGameManager::shelfNameList)
        .Field("lastShelfName", &SupermarketGameManager::lastShelfName)
        .Field("allShoppingItems", &SupermarketGameManager::allShoppingItems)
        .Field("fruitsShoppingItems", &SupermarketGameManager::fruitsShoppingItems)
        .Field("customerActionType", &SupermarketGameManager::customerActionType)
        .Field("isBuHuoTangGuo", &SupermarketGameManager::isBuHuoTangGuo)
        .Field("isBuHuoYinLiao", &SupermarketGameManager::isBuHuoYinLiao)
        .Field("isBuHuoShuiGuo", &SupermarketGameManager::isBuHuoShuiGuo)
        .Field("isBuHuoShuCai", &SupermarketGameManager::isBuHuoShuCai)
        .Field("isBuHuoTiaoLiao", &SupermarketGameManager::isBuHuoTiaoLiao)
        .Field("isBuHuoRiYong", &SupermarketGameManager::isBuHuoRiYong)
        .Field("isBuHuoBingGui", &SupermarketGameManager::isBuHuoBingGui)
        .Field("isBuHuoXiaoShangPin", &SupermarketGameManager::isBuHuoXiaoShangPin)
        .Field("isBuHuoDianZi", &SupermarketGameManager::isBuHuoDianZi)
        .Field("goldCoin", &SupermarketGameManager::goldCoin)
        .Field("goldIsNotEnoughView", &SupermarketGameManager::goldIsNotEnoughView)
        .Field("goldIsNotEnoughCloseBtn", &SupermarketGameManager::goldIsNotEnoughCloseBtn)
        .Field("goldConfirmView", &SupermarketGameManager::goldConfirmView)
        .Field("goldConfirmViewCloseBtn", &SupermarketGameManager::goldConfirmViewCloseBtn)
        .Field("LvTangGuo", &SupermarketGameManager::LvTangGuo)
        .Field("LvYinLiao", &SupermarketGameManager::LvYinLiao)
        .Field("LvShuiGuo", &SupermarketGameManager::LvShuiGuo)
        .Field("LvShuCai", &SupermarketGameManager::LvShuCai)
        .Field("LvTiaoLiao", &SupermarketGameManager::LvTiaoLiao)
        .Field("LvRiYongPin", &SupermarketGameManager::LvRiYongPin)
        .Field("LvBingGui", &SupermarketGameManager::LvBingGui)
        .Field("LvXiaoShangPin", &SupermarketGameManager::LvXiaoShangPin)
        .Field("LvDianZi", &SupermarketGameManager::LvDianZi)
        .Field("finEvent", &SupermarketGameManager::finEvent)
        .Method("Play", &SupermarketGameManager::Play)
        .Method("Clear", &SupermarketGameManager::Clear)
        .Method("Finish", &SupermarketGameManager::Finish)
        .Method("Part1Init", &SupermarketGameManager::Part1Init)
        .Method("Part2Init", &SupermarketGameManager::Part2Init)
        .Method("Part3Init", &SupermarketGameManager::Part3Init)
        .Method("Part4Init", &SupermarketGameManager::Part4Init)
        .Method("AddNewCustomer", &SupermarketGameManager::AddNewCustomer)
        .Method("NextShelf", &SupermarketGameManager::NextShelf)
        .Method("MoveOutCustomer", &SupermarketGameManager::MoveOutCustomer)
        .Method("LvUpBtnClick", &SupermarketGameManager::LvUpBtnClick)
        .Method("GoldReduce", &SupermarketGameManager::GoldReduce)
        .Method("GoldAdd", &SupermarketGameManager::GoldAdd)
        .Method("AddGold100", &SupermarketGameManager::AddGold100)
        .Method("ClearGold", &SupermarketGameManager::ClearGold)
        .Method("UpdateValue", &SupermarketGameManager::UpdateValue)
        .Method("ShowGoldIsNotEnoughView", &SupermarketGameManager::ShowGoldIsNotEnoughView)
        .Method("ShowGoldCinfirmView", &SupermarketGameManager::ShowGoldCinfirmView)
        .Method("Load", &SupermarketGameManager::Load)
        .Method("Save", &SupermarketGameManager::Save)
        .Method("AuToBuHuo", &SupermarketGameManager::AuToBuHuo);

}  // namespace game
