// The shop day: which part of the day runs, the pending cleaning task, the customer in the shop
// with the shelves still on the list and the goods taken, the shelves to restock, the shop's own
// coins, the day's spending and earnings and the shelf levels. It lives for the whole run so that
// the hub and the shelf scenes hand the day to each other through it.
#pragma once

#include <string>
#include <vector>

#include "games/supermarket/supermarket_consts.h"
#include "platform/engine.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class ViewItemDisplay;

enum class CustomerActionTypeEnum : std::int32_t { Mai = 0, ChengZhong = 1, FuZhang = 2, End = 3 };

class SupermarketGameManager : public engine::Behaviour {
 public:
  static inline const std::string kTemplate = "SupermarketGameManager";
  static inline const std::string kGoldCoinKey = "goldCoin";
  static constexpr int kFirstCoins = 100;
  static inline const std::string kNoCustomerLog = "Finish";
  static inline const std::string kJumpLog = "加跳转动画";
  static constexpr double kJumpDelay = 0.6;
  static constexpr double kShoppingLoadDelay = 1.5;
  // Day parts.
  static constexpr int kPartNotBegun = -1;
  static constexpr int kPartCleaning = 0;
  static constexpr int kPartCustomers = 2;
  static constexpr int kPartSummary = 3;
  static constexpr int kPartAfter = 4;
  static constexpr int kTaskCount = 10;

  static inline engine::Ref<SupermarketGameManager> mInstance;

  GameType currentGameType = GameType::QingJie;
  int currentPartIndex = 0;
  int SpendGoldCoins = 0;
  int EarnGoldCoins = 0;
  bool isDaSaoShouYinTai = false;
  bool isDaSaoYinLiao = false;
  bool isDaSaoShuiGuo = false;
  bool isDaSaoShuCai = false;
  bool isDaSaoChengZhong = false;
  bool isDaSaoTiaoLiao = false;
  bool isDaSaoRiYong = false;
  bool isDaSaoBingGui = false;
  bool isDaSaoQingJieGongJu = false;
  bool isDaSaoGouWuLan = false;
  int tianShu = 0;
  int customersNum = 0;
  int customersNumMax = 0;
  int customerId = 0;
  int lastCustomerId = 0;
  std::vector<std::string> shelfNameList;
  std::string lastShelfName;
  std::vector<ShoppingItemInfo> allShoppingItems;
  std::vector<ShoppingItemInfo> fruitsShoppingItems;
  CustomerActionTypeEnum customerActionType = CustomerActionTypeEnum::Mai;
  bool isBuHuoTangGuo = false;
  bool isBuHuoYinLiao = false;
  bool isBuHuoShuiGuo = false;
  bool isBuHuoShuCai = false;
  bool isBuHuoTiaoLiao = false;
  bool isBuHuoRiYong = false;
  bool isBuHuoBingGui = false;
  bool isBuHuoXiaoShangPin = false;
  bool isBuHuoDianZi = false;
  int goldCoin = 0;
  engine::Ref<ViewItemDisplay> goldIsNotEnoughView;
  engine::Ref<engine::Button> goldIsNotEnoughCloseBtn;
  engine::Ref<ViewItemDisplay> goldConfirmView;
  engine::Ref<engine::Button> goldConfirmViewCloseBtn;
  int LvTangGuo = 0;
  int LvYinLiao = 0;
  int LvShuiGuo = 0;
  int LvShuCai = 0;
  int LvTiaoLiao = 0;
  int LvRiYongPin = 0;
  int LvBingGui = 0;
  int LvXiaoShangPin = 0;
  int LvDianZi = 0;
  engine::Event<> finEvent;

  // The manager of the run; made from its template when none is loaded.
  static engine::Ref<SupermarketGameManager> Instance();

  void Play() {}
  void Clear() {}
  void Finish() { finEvent.Invoke(); }

  void Part1Init();
  void Part2Init();
  void Part3Init() { currentPartIndex = kPartSummary; }
  void Part4Init() { currentPartIndex = kPartAfter; }

  void AddNewCustomer();
  void NextShelf();
  void MoveOutCustomer();

  void QingJieGameStart(const std::string& keyName, GameType gameType);
  void LvUpBtnClick(const std::string& itemName);

  int GetGoldCoins() const { return goldCoin; }
  // Strict: a price equal to the balance is not enough.
  bool IsGoldCoinsEnough(int value) const { return value < goldCoin; }
  void GoldReduce(int value);
  void GoldAdd(int value);
  void AddGold100();
  void ClearGold();
  void UpdateValue();
  void ShowGoldIsNotEnoughView();
  void ShowGoldCinfirmView();
  int GetSellingPrice(const std::string&) const { return 0; }
  int GetPurchasePrice() const { return 0; }

  void Load();
  // A shelf's upgrade level, 0 to kMaxShelfLevel; another stored value is logged and reads as 0.
  static constexpr int kMaxShelfLevel = 2;
  static int LoadLv(const std::string& key);
  void Save();
  void AuToBuHuo();

  // Set once the leaving customer has been moved out, until the next customer comes.
  bool customerLeft() const { return customerLeft_; }
  void set_customerLeft(bool on) { customerLeft_ = on; }

  // The cleaning flag of task 0..9 (cashier, drinks, fruit, vegetables, scale, seasoning, daily
  // goods, freezer, cleaning tools, baskets); none outside.
  bool* TaskFlag(int task);
  // The level field of a category key, compared exactly; none for another key.
  int* LevelOf(std::string_view key);

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool customerLeft_ = false;
};

}  // namespace game
