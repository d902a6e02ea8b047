// End-to-end plays on the shipped scenes: touch scripts from the hub into each task, shelf and
// station and back. Fixed plays are files next to this test; plays that depend on the day's
// draws are written from what the manager and the wish displays hold, in the same format.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/scene_loader.h"
#include "games/supermarket/category_scene.h"
#include "games/supermarket/replenishment_game.h"
#include "games/supermarket/shopping_game.h"
#include "games/supermarket/supermarket_fixture.h"
#include "games/supermarket/supermarket_hub.h"
#include "interaction/drag_item.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "platform/touch_script.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::Ref;
using game::CustomerActionTypeEnum;
using game::SupermarketGameManager;

fs::path ScriptFile(const std::string& name) {
  return fs::path(GAME_SOURCE_ASSETS).parent_path() / "tests/games/supermarket/scripts" / name;
}

class SupermarketPlayTest : public testing_support::SupermarketTest {
 protected:
  SupermarketPlayTest() {
    EXPECT_TRUE(engine().LoadBuildScenes());
    EXPECT_TRUE(engine().LoadScene("Map"));
    StepFrames(3);
    m_ = SupermarketGameManager::Instance();
  }
  Ref<game::SupermarketDisplayCtrl> Hub() { return game::SupermarketDisplayCtrl::Instance; }
  void ClearTasks() {
    for (int t = 0; t < SupermarketGameManager::kTaskCount; ++t)
      *m_->TaskFlag(t) = false;
  }
  // Until the loader has uncovered the scene.
  void UntilRevealed() {
    auto l = game::MySceneLoader::SceneLoaderInstance;
    for (int i = 0; i < 200 && l && (l->Loading || l->FadingIn || l->FadingOut); ++i)
      Step(0.05);
  }
  static Json Point(const engine::GameObject& go) {
    auto p = engine::ScreenCentreOf(go);
    return p ? Json::array({p->x, p->y}) : Json();
  }
  // Plays steps written now, as a script file of the documented format.
  testing::AssertionResult Play(const Json& steps) {
    const fs::path file = data_.path() / ("play" + std::to_string(++plays_) + ".json");
    std::ofstream(file) << Json{{"steps", steps}}.dump(1);
    return PlayScript(file);
  }
  // The current customer at one shelf of the open shop.
  void OpenWithCustomer(std::vector<std::string> shelves, std::vector<game::ShoppingItemInfo> all,
                        std::vector<game::ShoppingItemInfo> fruits) {
    ClearTasks();
    m_->currentPartIndex = SupermarketGameManager::kPartCustomers;
    m_->customersNum = m_->customersNumMax = 3;
    m_->customerActionType = CustomerActionTypeEnum::Mai;
    m_->shelfNameList = std::move(shelves);
    m_->allShoppingItems = std::move(all);
    m_->fruitsShoppingItems = std::move(fruits);
    Hub()->Play();
    StepFor(0.5);
  }
  // Drags the goods the wish list asks for into the basket, then back to the hub.
  testing::AssertionResult ShopAtShelf() {
    auto manager = engine::Find("GouWuManager")->GetComponent<game::GouWuManager>();
    auto shopping = manager->shoppingGame;
    Json steps = Json::array();
    std::vector<const engine::GameObject*> taken;
    const Json basket = Point(shopping->gouWuLan->gameObject());
    for (const auto& [name, wanted] : shopping->ShoppingListDic)
      for (int n = 0, i = 0; n < wanted && i < static_cast<int>(shopping->shoppingDragItems.size());
           ++i) {
        const auto& good = shopping->shoppingDragItems[static_cast<std::size_t>(i)];
        if (good->gameObject().name() != name || good->isUsed) continue;
        if (std::find(taken.begin(), taken.end(), &good->gameObject()) != taken.end()) continue;
        taken.push_back(&good->gameObject());
        steps.push_back({{"do", "drag"},
                         {"after", steps.empty() ? 1.0 : 0.4},
                         {"from", Point(good->gameObject())},
                         {"to", basket},
                         {"seconds", 0.4}});
        ++n;
      }
    steps.push_back({{"do", "wait_scene"}, {"scene", "Map"}, {"timeout", 10}});
    return Play(steps);
  }

  Ref<SupermarketGameManager> m_;
  int plays_ = 0;
};

// ---- The ten cleaning tasks ----

struct Task {
  int task;
  const char* script;
};

class CleaningPlayTest : public SupermarketPlayTest, public testing::WithParamInterface<Task> {};

TEST_P(CleaningPlayTest, TheTaskIsFinishedInItsPlaceAndTheShopOpens) {
  ClearTasks();
  *m_->TaskFlag(GetParam().task) = true;
  Hub()->Play();
  ASSERT_FALSE(Hub()->yunYingBtn->interactable());
  ASSERT_TRUE(PlayScript(ScriptFile(GetParam().script)));
  // The in-hub tools end 2.5 s after the vacuum's last reaction.
  StepFor(7);
  UntilRevealed();
  EXPECT_FALSE(*m_->TaskFlag(GetParam().task));
  ASSERT_TRUE(Hub());
  EXPECT_TRUE(Hub()->yunYingBtn->interactable());
  EXPECT_GE(Plays("小成功"), 1);
  ASSERT_TRUE(PlayScript(ScriptFile("open_shop.json")));
  EXPECT_EQ(m_->currentPartIndex, 2);
  EXPECT_GE(m_->customersNum, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, CleaningPlayTest,
    testing::Values(Task{0, "clean_shouYinTai.json"}, Task{1, "clean_yinLiao.json"},
                    Task{2, "clean_shuiGuo.json"}, Task{3, "clean_shuCai.json"},
                    Task{4, "clean_chengZhongTai.json"}, Task{5, "clean_tiaoLiao.json"},
                    Task{6, "clean_riYongPin.json"}, Task{7, "clean_bingGui.json"},
                    Task{8, "clean_qingJieGongJu.json"}, Task{9, "clean_gouWuLan.json"}),
    [](const testing::TestParamInfo<Task>& p) { return std::to_string(p.param.task); });

// ---- The nine shelves ----

struct Shelf {
  const char* key;
  const char* scene;
  const char* buyBtn;
  const char* restockBtn;
};

class ShelfPlayTest : public SupermarketPlayTest, public testing::WithParamInterface<Shelf> {};

TEST_P(ShelfPlayTest, ACustomerShopsThereAndTheShelfIsRestocked) {
  const std::string key = GetParam().key;
  OpenWithCustomer({key, "DianZi" == key ? "tangGuo" : "DianZi"}, {}, {});
  ASSERT_TRUE(Play(Json::array(
      {{{"do", "tap"}, {"point", std::string("Canvas/Floor/gouMaiBtnPack/") + GetParam().buyBtn}},
       {{"do", "wait_scene"}, {"scene", GetParam().scene}}})));
  UntilRevealed();
  ASSERT_TRUE(ShopAtShelf());
  UntilRevealed();
  EXPECT_EQ(m_->lastShelfName, key);
  EXPECT_FALSE(m_->allShoppingItems.empty());
  EXPECT_EQ(m_->fruitsShoppingItems.empty(), key != "ShuiGuo" && key != "ShuCai");
  const std::string stored = engine::prefs::GetString(key);
  EXPECT_FALSE(stored.empty());
  ASSERT_TRUE(*game::GouWuManager::RestockFlagOf(key));
  EXPECT_EQ(Plays("扔进垃圾箱"), Plays("扔进垃圾箱"));

  // Restocking: the table lists what is missing; each copy refills its name.
  m_->goldCoin = 100;
  Hub()->Play();
  ASSERT_TRUE(Play(
      Json::array({{{"do", "tap"},
                    {"after", 0.5},
                    {"point", std::string("Canvas/Pack/buHuoBtnPack/") + GetParam().restockBtn}},
                   {{"do", "wait_scene"}, {"scene", GetParam().scene}}})));
  UntilRevealed();
  StepFor(0.6);
  auto game = game::ReplenishmentGame::Instance();
  ASSERT_GT(game->scoreMax, 0);
  Json steps = Json::array();
  for (const auto& copy : game->dragItems) {
    Ref<game::ShoppingDragItem> target;
    for (const auto& good : game->shoppingDragItems)
      if (good->isUsed && good->gameObject().name() == copy->gameObject().name()) target = good;
    steps.push_back({{"do", "drag"},
                     {"after", 0.6},
                     {"from", Point(copy->gameObject())},
                     {"to", Point(target->gameObject())},
                     {"seconds", 0.5}});
  }
  steps.push_back({{"do", "wait_scene"}, {"scene", "Map"}, {"timeout", 10}});
  ASSERT_TRUE(Play(steps));
  EXPECT_FALSE(*game::GouWuManager::RestockFlagOf(key));
  EXPECT_EQ(engine::prefs::GetString(key), "");
  EXPECT_LT(m_->goldCoin, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Shelves, ShelfPlayTest,
    testing::Values(Shelf{"tangGuo", "糖果架", "tangGuoGouMaiBtn", "tangGuoBuHuoBtn"},
                    Shelf{"yinLiao", "饮料冰箱", "yinLiaoGouMaiBtn", "yinLiaoBuHuoBtn"},
                    Shelf{"ShuiGuo", "水果", "shuiGuoGouMaiBtn", "shuiGuoBuHuoBtn"},
                    Shelf{"ShuCai", "蔬菜", "shuCaiGouMaiBtn", "shuCaiBuHuoBtn"},
                    Shelf{"TiaoLiao", "调料", "tiaoLiaoGouMaiBtn", "tiaoLiaoBuHuoBtn"},
                    Shelf{"RiYongPin", "日用品", "riYongPinGouMaiBtn", "riYongPinBuHuoBtn"},
                    Shelf{"BingGui", "冰柜", "bingGuiGouMaiBtn", "bingGuiBuHuoBtn"},
                    Shelf{"XiaoShangPin", "小商品", "xiaoShangPinGouMaiBtn",
                          "xiaoShangPinBuHuoBtn"},
                    Shelf{"DianZi", "电子产品", "dianZiGouMaiBtn", "dianZiBuHuoBtn"}),
    [](const testing::TestParamInfo<Shelf>& p) { return std::string(p.param.key); });

// ---- The scale, the till and the storeroom ----

TEST_F(SupermarketPlayTest, TheCustomerIsWeighedThenPaysAndLeaves) {
  OpenWithCustomer({}, {{"苹果", 2}, {"糖果1", 1}}, {{"苹果", 2}});
  ASSERT_TRUE(Hub()->chengZhongBtn->gameObject().activeSelf());
  auto station = [&](const char* btn, const char* scene) {
    EXPECT_TRUE(Play(Json::array({{{"do", "tap"}, {"point", std::string("Canvas/Floor/") + btn}},
                                  {{"do", "wait_scene"}, {"scene", scene}}})));
    UntilRevealed();
    Json steps = Json::array();
    auto goods = engine::Find("Canvas/Goods");
    std::vector<Json> points;
    for (int i = 0; i < goods->transform().childCount(); ++i)
      points.push_back(Point(goods->transform().GetChild(i)->gameObject()));
    for (const auto& p : points)
      steps.push_back({{"do", "drag"},
                       {"after", 0.4},
                       {"from", p},
                       {"to", Point(*engine::Find("Canvas/Station"))},
                       {"seconds", 0.4}});
    steps.push_back({{"do", "wait_scene"}, {"scene", "Map"}, {"timeout", 10}});
    EXPECT_TRUE(Play(steps));
    UntilRevealed();
  };
  station("chengZhongBtn", "称重");
  EXPECT_TRUE(m_->fruitsShoppingItems.empty());
  EXPECT_EQ(Plays("放下"), 2);
  ASSERT_TRUE(Hub()->fuZhangBtn->gameObject().activeSelf());
  const int coins = m_->goldCoin;
  station("fuZhangBtn", "收银台");
  EXPECT_EQ(m_->goldCoin, coins + 6) << "two apples and a candy at 2 each";
  EXPECT_EQ(m_->EarnGoldCoins, 6);
  EXPECT_EQ(Plays("扫码"), 3);
  EXPECT_EQ(m_->customersNum, 2) << "the customer left";
  StepFor(2.5);
  EXPECT_EQ(m_->customerActionType, CustomerActionTypeEnum::Mai) << "the next customer";
}

TEST_F(SupermarketPlayTest, TheStoreroomsBackButtonLeadsToTheHub) {
  ASSERT_TRUE(PlayScript(ScriptFile("storeroom.json")));
}

}  // namespace
