/*
 * Exercises the day manager without the hub: stored coins and levels, the single instance, the
 * daily cleaning task, customers and their shelf queue, the coin totals and the way to other
 * scenes. Tests put its public fields into the state they need, call an operation, then read the
 * fields, prefs or log. MakeManager steps the engine once, so the first load is over before a test
 * looks.
 */
#include "games/supermarket/supermarket_game_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "core/scene_loader.h"
#include "games/supermarket/supermarket_fixture.h"
#include "platform/prefs.h"

namespace {

using engine::Ref;
using game::CustomerActionTypeEnum;
using game::GameType;
using game::MyConst;
using game::SupermarketGameManager;
using Manager = Ref<SupermarketGameManager>;

class SupermarketGameManagerTest : public testing_support::SupermarketTest {
 protected:
  int FlagsSet(const Manager& m) {
    int n = 0;
    for (int t = 0; t < SupermarketGameManager::kTaskCount; ++t)
      n += *m->TaskFlag(t) ? 1 : 0;
    return n;
  }
  // Seconds until the active scene is `name`, at most 10.
  double UntilScene(const std::string& name) {
    // On a timeout this returns about 10 rather than failing, so callers have to compare the
    // result with a smaller limit.
    double t = 0;
    while (engine().activeScene().name() != name && t < 10) {
      Step(0.05);
      t += 0.05;
    }
    return t;
  }
};

TEST_F(SupermarketGameManagerTest, FirstLoadStoresTheCoinsAndLevelsWaitForTheSummary) {
  Manager m = MakeManager();
  EXPECT_EQ(m->currentPartIndex, -1);
  EXPECT_EQ(m->goldCoin, 100);
  EXPECT_EQ(engine::prefs::GetInt("goldCoin", -5), 100) << "stored at once";
  for (const auto& key : MyConst::allShangPinTypeNameArray) {
    EXPECT_FALSE(engine::prefs::HasKey(MyConst::LevelKeyOf(key))) << key;
    EXPECT_EQ(*m->LevelOf(key), 0);
  }
  EXPECT_EQ(m->LevelOf("shuiGuo"), nullptr) << "levels are found by the exact key";

  m->LvDianZi = 2;
  m->goldCoin = 37;
  m->Save();
  EXPECT_EQ(engine::prefs::GetInt("LvDianZi"), 2);
  // The default of -5 tells a stored 0 from a missing key.
  EXPECT_EQ(engine::prefs::GetInt("LvTangGuo", -5), 0);
  EXPECT_EQ(engine::prefs::GetInt("goldCoin"), 37);
  // Changes the field only, so the 2 read below must have come from the prefs.
  m->LvDianZi = 0;
  m->Load();
  EXPECT_EQ(m->LvDianZi, 2);
  EXPECT_EQ(m->goldCoin, 37);
  EXPECT_EQ(SupermarketGameManager::LoadLv("LvMissing"), 0);
}

TEST_F(SupermarketGameManagerTest, OneManagerPerRun) {
  Manager first = MakeManager();
  // MakeManager steps the engine, and the Ref tests false once the second object is destroyed.
  Manager second = MakeManager();
  EXPECT_TRUE(first);
  EXPECT_FALSE(second) << "a later copy destroys itself";
  EXPECT_EQ(SupermarketGameManager::Instance(), first);
}

TEST_F(SupermarketGameManagerTest, EachDayStartsWithOneCleaningTaskAndFullShelves) {
  Manager m = MakeManager();
  std::set<int> drawn;
  for (int day = 0; day < 60; ++day) {
    // Stands for goods sold the day before. The new day must delete these keys, or the shelves
    // would start with empty slots.
    for (const auto& key : MyConst::allShangPinTypeNameArray)
      engine::prefs::SetString(key, "a,");
    // Part1Init leaves pending tasks alone, so without clearing them the flags would pile up over
    // the 60 days and the count of 1 would fail.
    for (int t = 0; t < SupermarketGameManager::kTaskCount; ++t)
      *m->TaskFlag(t) = false;
    m->SpendGoldCoins = 4;
    m->EarnGoldCoins = 5;
    m->Part1Init();
    ASSERT_EQ(FlagsSet(m), 1);
    for (int t = 0; t < SupermarketGameManager::kTaskCount; ++t)
      if (*m->TaskFlag(t)) drawn.insert(t);
    EXPECT_EQ(m->currentPartIndex, 0);
    EXPECT_EQ(m->SpendGoldCoins, 0);
    EXPECT_EQ(m->EarnGoldCoins, 0);
    for (const auto& key : MyConst::allShangPinTypeNameArray)
      EXPECT_FALSE(engine::prefs::HasKey(key));
  }
  EXPECT_EQ(drawn.size(), 10u) << "every task can be drawn";
  // A task left pending stays pending.
  m->isDaSaoGouWuLan = true;
  m->Part1Init();
  EXPECT_TRUE(m->isDaSaoGouWuLan);
}

TEST_F(SupermarketGameManagerTest, CustomersComeWithDistinctShelvesAndNeverTheSameFigureTwice) {
  Manager m = MakeManager();
  m->Part2Init();
  EXPECT_EQ(m->tianShu, 1);
  EXPECT_EQ(m->currentPartIndex, 2);
  EXPECT_GE(m->customersNum, 3);
  EXPECT_LE(m->customersNum, 5);
  EXPECT_EQ(m->customersNumMax, m->customersNum);
  EXPECT_NE(m->customerId, 0) << "the first figure follows figure 0";
  int last = m->customerId;
  for (int i = 0; i < 80; ++i) {
    // Keeps the shop from running out of customers during the 80 rounds. The lines after it leave
    // behind the goods and shelf of a previous customer, which the next one must not inherit.
    m->customersNum = 3;
    m->allShoppingItems = {{"苹果", 1}};
    m->fruitsShoppingItems = {{"苹果", 1}};
    m->lastShelfName = "ShuiGuo";
    m->AddNewCustomer();
    EXPECT_NE(m->customerId, last);
    last = m->customerId;
    EXPECT_EQ(m->lastCustomerId, m->customerId);
    EXPECT_EQ(m->lastShelfName, "");
    EXPECT_EQ(m->customerActionType, CustomerActionTypeEnum::Mai);
    EXPECT_TRUE(m->allShoppingItems.empty());
    EXPECT_TRUE(m->fruitsShoppingItems.empty());
    ASSERT_GE(m->shelfNameList.size(), 2u);
    ASSERT_LE(m->shelfNameList.size(), 3u);
    std::set<std::string> shelves(m->shelfNameList.begin(), m->shelfNameList.end());
    // A set drops duplicates, so equal sizes mean that no shelf is listed twice.
    EXPECT_EQ(shelves.size(), m->shelfNameList.size());
  }
  // The queue moves on one shelf at a time and stops when it is empty.
  m->shelfNameList = {"tangGuo", "DianZi"};
  m->NextShelf();
  EXPECT_EQ(m->lastShelfName, "tangGuo");
  m->NextShelf();
  // The third call finds the queue empty and leaves lastShelfName at "DianZi".
  m->NextShelf();
  EXPECT_EQ(m->lastShelfName, "DianZi");
  EXPECT_TRUE(m->shelfNameList.empty());

  m->customersNum = 0;
  const int id = m->customerId;
  m->AddNewCustomer();
  EXPECT_TRUE(log_.Contains("Finish"));
  EXPECT_EQ(m->customerId, id) << "nobody comes";
}

TEST_F(SupermarketGameManagerTest, CoinsAreTestedStrictlyAndMayGoBelowZero) {
  Manager m = MakeManager();
  m->goldCoin = 3;
  EXPECT_TRUE(m->IsGoldCoinsEnough(2));
  EXPECT_FALSE(m->IsGoldCoinsEnough(3)) << "spending every coin is refused";
  // GoldReduce does not ask whether there are enough coins: 3 - 5 gives -2, and the whole 5 counts
  // as spent.
  m->GoldReduce(5);
  EXPECT_EQ(m->goldCoin, -2);
  EXPECT_EQ(m->SpendGoldCoins, 5);
  m->GoldAdd(4);
  EXPECT_EQ(m->goldCoin, 2);
  EXPECT_EQ(m->EarnGoldCoins, 4);
  m->AddGold100();
  m->ClearGold();
  EXPECT_EQ(m->goldCoin, 0);
  EXPECT_EQ(m->SpendGoldCoins, 5) << "test operations leave the day's totals";
  EXPECT_EQ(m->EarnGoldCoins, 4);
  EXPECT_EQ(engine::prefs::GetInt("goldCoin"), 100) << "coins are stored at the summary";
}

TEST_F(SupermarketGameManagerTest, ShoppingWaitsForTheHopOtherScenesLoadAtOnce) {
  // Empty builders are enough here, since only the name of the active scene is looked at. The
  // shelf keys used below lead to these scene names.
  for (const char* scene : {"Map", "糖果架", "饮料冰箱"})
    engine().RegisterSceneBuilder(scene, [] {});
  engine().LoadScene("Map");
  Manager m = MakeManager();
  m->QingJieGameStart("tangGuo", GameType::GouWu);
  EXPECT_TRUE(log_.Contains("加跳转动画"));
  EXPECT_EQ(m->currentGameType, GameType::GouWu);
  StepFor(1.4);
  // The loader may not exist yet at this point, so its instance is tested before its flag.
  EXPECT_FALSE(game::MySceneLoader::SceneLoaderInstance &&
               game::MySceneLoader::SceneLoaderInstance->Loading);
  EXPECT_LT(UntilScene("糖果架"), 6);
  // The first change of scene must be completely over, or Loading could still be true from it when
  // the cleaning game is started.
  StepFor(3);
  ASSERT_FALSE(game::MySceneLoader::SceneLoaderInstance->Loading);
  // The manager outlives the change of scene: the same Ref is used again after the first shelf has
  // loaded.
  m->QingJieGameStart("yinLiao", GameType::QingJie);
  EXPECT_TRUE(game::MySceneLoader::SceneLoaderInstance->Loading) << "at once";
  EXPECT_LT(UntilScene("饮料冰箱"), 6);
  EXPECT_EQ(m->currentGameType, GameType::QingJie);
}

}  // namespace
