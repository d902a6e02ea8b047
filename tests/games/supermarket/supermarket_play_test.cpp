// End-to-end plays on the shipped scenes: touch scripts from the hub into each task, shelf and
// station and back. Fixed plays are files next to this test; plays that depend on the day's
// draws are written from what the manager and the wish displays hold, in the same format.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/start_canvas_hosts.h"
#include "core/scene_loader.h"
#include "games/supermarket/category_scene.h"
#include "games/supermarket/customer_display.h"
#include "games/supermarket/new_goods.h"
#include "games/supermarket/old_goods.h"
#include "games/supermarket/replenishment_game.h"
#include "games/supermarket/replenishment_game2.h"
#include "games/supermarket/shelf_cleaning.h"
#include "games/supermarket/shopping_game.h"
#include "games/supermarket/supermarket_fixture.h"
#include "games/supermarket/supermarket_hub.h"
#include "interaction/drag_item.h"
#include "interaction/item_action_trigger.h"
#include "platform/files.h"
#include "platform/json.h"
#include "platform/prefs.h"
#include "platform/touch_script.h"
#include "platform/ui_widgets.h"
#include "presentation/view_item_display.h"
#include "support/promotion_fixture.h"
#include "support/screen_check.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;
using engine::Ref;
using game::CustomerActionTypeEnum;
using game::SupermarketGameManager;

fs::path ScriptFile(const std::string& name) {
  return fs::path(GAME_SOURCE_ASSETS).parent_path() / "tests/games/supermarket/scripts" / name;
}

// The daily-goods shelf and the fruit stand: their scripts only enter the scene, the swap (and
// at the fruit stand the flies first) is played from the scene. The seasoning shelf's script
// ends with its wipe: the goods-in game after it is played from the scene too.
constexpr int kSwapTask = 6;
constexpr int kFruitTask = 2;
constexpr int kNewGoodsTask = 5;

// Whether the screen rectangles of two objects overlap.
bool Overlap(const engine::GameObject& a, const engine::GameObject& b) {
  engine::Vec3 ca[4], cb[4];
  static_cast<const engine::RectTransform&>(a.transform()).GetWorldCorners(ca);
  static_cast<const engine::RectTransform&>(b.transform()).GetWorldCorners(cb);
  return ca[0].x < cb[2].x && cb[0].x < ca[2].x && ca[0].y < cb[2].y && cb[0].y < ca[2].y;
}

// The shown buttons a child can press, below `root`.
std::vector<engine::Ref<engine::Button>> ShownButtons(const engine::GameObject& root) {
  std::vector<engine::Ref<engine::Button>> out;
  for (const auto& b : root.GetComponentsInChildren<engine::Button>())
    if (b->isActiveAndEnabled() && b->interactable()) out.push_back(b);
  return out;
}

// The play helpers over either fixture: the hub's state, scripts written from it, and waits.
template <class Base>
class PlayHelpers : public Base {
 protected:
  Ref<game::SupermarketDisplayCtrl> Hub() { return game::SupermarketDisplayCtrl::Instance; }
  void ClearTasks() {
    for (int t = 0; t < SupermarketGameManager::kTaskCount; ++t)
      *m_->TaskFlag(t) = false;
  }
  int Heard(const std::string& sound) {
    return this->engine().template Get<engine::SoundPlayer>().PlayCount(sound);
  }
  // Until the loader has uncovered the scene.
  void UntilRevealed() {
    auto l = game::MySceneLoader::SceneLoaderInstance;
    for (int i = 0; i < 400 && l && (l->Loading || l->FadingIn || l->FadingOut); ++i)
      this->Step(0.05);
  }
  static Json Point(const engine::GameObject& go) {
    auto p = engine::ScreenCentreOf(go);
    return p ? Json::array({p->x, p->y}) : Json();
  }
  // Plays steps written now, as a script file of the documented format.
  testing::AssertionResult Play(const Json& steps) {
    const fs::path file = this->data_.path() / ("play" + std::to_string(++plays_) + ".json");
    std::ofstream(file) << Json{{"steps", steps}}.dump(1);
    return this->PlayScript(file);
  }
  testing::AssertionResult TapAndWait(const std::string& path, const std::string& scene) {
    // The map asks for a rating at every fourth visit; a child closes it first.
    auto rate = engine::Find("RateUs");
    auto prompt = rate ? rate->GetComponent<engine::CanvasGroup>() : nullptr;
    if (prompt && prompt->blocksRaycasts()) {
      if (auto r = Play(Json::array({{{"do", "tap"}, {"point", "RateUs/Panel/LaterBtn"}}})); !r)
        return r;
      this->StepFor(0.6);
    }
    auto r = Play(Json::array({{{"do", "tap"}, {"after", 0.3}, {"point", path}},
                               {{"do", "wait_scene"}, {"scene", scene}}}));
    UntilRevealed();
    return r;
  }
  // Drags the goods the wish list asks for into the basket, then back to the hub.
  testing::AssertionResult ShopAtShelf() {
    // A sold-out shelf ends the visit by itself, maybe before it was uncovered.
    auto root = engine::Find("GouWuManager");
    if (!root) return testing::AssertionSuccess();
    auto shopping = root->GetComponent<game::GouWuManager>()->shoppingGame;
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
        ++dropped_;
        steps.push_back({{"do", "drag"},
                         {"after", steps.empty() ? 1.0 : 0.4},
                         {"from", Point(good->gameObject())},
                         {"to", basket},
                         {"seconds", 0.4}});
        ++n;
      }
    steps.push_back({{"do", "wait_scene"}, {"scene", "Map"}, {"timeout", 10}});
    auto r = Play(steps);
    UntilRevealed();
    return r;
  }
  // The old-for-new swap of the scene just entered: its old copies into the bin, then the top
  // copy of each basket stack onto its own shelf good, then the victory panel's button. The
  // goods are drawn at random, so the drags are written from the live scene.
  testing::AssertionResult PlaySwap() {
    this->StepFor(0.3);
    auto go = engine::Find("Canvas/Swap/Game");
    if (!go) return testing::AssertionFailure() << "no swap in the scene";
    auto swap = go->GetComponent<game::ReplenishmentGame2>();
    Json steps = Json::array();
    const Json bin = Point(swap->laJiTongTarget->gameObject());
    for (const auto& old : swap->oldDragItems)
      steps.push_back({{"do", "drag"},
                       {"after", steps.empty() ? 4.0 : 0.5},
                       {"from", Point(old->gameObject())},
                       {"to", bin},
                       {"seconds", 0.5}});
    bool first = true;
    for (const auto& entry : swap->dragSlotList)
      for (int i = entry->dragSlot->childCount() - 1; i >= 0; --i) {
        auto copy = entry->dragSlot->GetChild(i);
        auto target = copy->gameObject()
                          .GetComponent<game::DragItem>()
                          ->GetItemActionTrigger()
                          ->targetTrans[0];
        steps.push_back({{"do", "drag"},
                         {"after", first ? 5.0 : 0.5},
                         {"from", Point(entry->dragSlot->gameObject())},
                         {"to", Point(target->gameObject())},
                         {"seconds", 0.5}});
        first = false;
      }
    steps.push_back({{"do", "tap"},
                     {"after", 5.0},
                     {"point", "Canvas/Victory/group_fade/NextBtn"},
                     {"timeout", 10}});
    steps.push_back({{"do", "wait_scene"}, {"scene", "Map"}, {"timeout", 10}});
    auto r = Play(steps);
    return r;
  }
  // The fly game of the fruit stand: the first swat once the hint has started, then one swat on
  // a fly in flight after each score until the last; then the flies left get away. The flies
  // are drawn at random and move, so each drag is written when it is due.
  testing::AssertionResult PlayFlies() {
    auto go = engine::Find("Canvas/Swap/Flies");
    if (!go) return testing::AssertionFailure() << "no fly game in the scene";
    auto flies = go->GetComponent<game::GhostGame>();
    for (int i = 0; i < 200 && engine::Time::timeScale() == 1; ++i)
      this->Step(0.05);
    if (engine::Time::timeScale() == 1) return testing::AssertionFailure() << "no hint";
    const Json swatter = Point(flies->dragItem->gameObject());
    for (int n = 1; n <= flies->scoreMax; ++n) {
      Ref<game::GhostItemCtrl> fly;
      for (int i = 0; i < 400 && !fly; ++i) {
        for (int c = 0; c < flies->ghostParent->childCount() && !fly; ++c) {
          auto f =
              flies->ghostParent->GetChild(c)->gameObject().GetComponent<game::GhostItemCtrl>();
          auto p = engine::ScreenCentreOf(f->moveItem->gameObject());
          // Well inside the screen, so that the swat lands before it leaves.
          if (f->isActive && !f->isDead && p && p->x > 300 && p->x < 1620) fly = f;
        }
        if (!fly) this->Step();
      }
      if (!fly) return testing::AssertionFailure() << "no fly to swat for hit " << n;
      auto r = Play(Json::array({{{"do", "drag"},
                                  {"from", swatter},
                                  {"to", Point(fly->moveItem->gameObject())},
                                  {"seconds", 0.2}}}));
      if (!r) return r;
      for (int i = 0; i < 200 && flies->score < n; ++i)
        this->Step();
      if (flies->score < n) return testing::AssertionFailure() << "hit " << n << " missed";
    }
    for (int i = 0; i < 300 && flies->isPlaying; ++i)
      this->Step(0.05);
    if (flies->isPlaying) return testing::AssertionFailure() << "the fly game did not end";
    return testing::AssertionSuccess();
  }
  // The second form of the goods-in game after the seasoning shelf's wipe: each basket copy
  // onto its own empty place, once the basket has come up, then the victory panel's button.
  // The places are drawn at random, so the drags are written from the live scene.
  testing::AssertionResult PlayNewGoods2() {
    auto go = engine::Find("Canvas/Wipe/NewGoods2");
    if (!go) return testing::AssertionFailure() << "no goods-in game in the scene";
    auto game = go->GetComponent<game::NewGoodsMoveInGame2>();
    for (int i = 0; i < 400 && !game->lanZiView->isShowing(); ++i)
      this->Step(0.05);
    if (!game->lanZiView->isShowing()) return testing::AssertionFailure() << "no basket";
    if (game->scoreMax != 5 || game->dragItems.size() != 5u)
      return testing::AssertionFailure() << "every one of the five places drawn, a copy of each";
    Json steps = Json::array();
    for (const auto& copy : game->dragItems) {
      const std::string name = copy->gameObject().name();
      steps.push_back({{"do", "drag"},
                       {"after", steps.empty() ? 1.5 : 1.4},
                       {"from", "Canvas/Wipe/NewGoods2/LanZi/Content/" + name},
                       {"to", "Canvas/Wipe/NewGoods2/Slots/" + name},
                       {"seconds", 0.5}});
    }
    steps.push_back({{"do", "tap"},
                     {"after", 2.0},
                     {"point", "Canvas/Victory/group_fade/NextBtn"},
                     {"timeout", 10}});
    steps.push_back({{"do", "wait_scene"}, {"scene", "Map"}, {"timeout", 10}});
    return Play(steps);
  }
  // What a cleaning task plays after its script: the fly game and the swaps of the fruit stand
  // and the daily goods, the goods-in game of the seasoning shelf.
  testing::AssertionResult PlayAfterTheScript(int task) {
    if (task == kFruitTask)
      if (auto r = PlayFlies(); !r) return r;
    if (task == kSwapTask || task == kFruitTask) return PlaySwap();
    if (task == kNewGoodsTask) return PlayNewGoods2();
    return testing::AssertionSuccess();
  }
  // Drags every laid-out good onto the scale or over the scanner, then back to the hub.
  testing::AssertionResult ServeAtStation() {
    Json steps = Json::array();
    // With nothing to weigh or scan the station ends by itself.
    auto goods = engine::Find("Canvas/Goods");
    std::vector<Json> points;
    for (int i = 0; goods && i < goods->transform().childCount(); ++i)
      points.push_back(Point(goods->transform().GetChild(i)->gameObject()));
    for (const auto& p : points)
      steps.push_back({{"do", "drag"},
                       {"after", 0.4},
                       {"from", p},
                       {"to", "Canvas/Station"},
                       {"seconds", 0.4}});
    steps.push_back({{"do", "wait_scene"}, {"scene", "Map"}, {"timeout", 10}});
    auto r = Play(steps);
    UntilRevealed();
    return r;
  }

  Ref<SupermarketGameManager> m_;
  int plays_ = 0;
  // Goods dragged into a basket so far.
  int dropped_ = 0;
};

class SupermarketPlayTest : public PlayHelpers<testing_support::SupermarketTest> {
 protected:
  SupermarketPlayTest() {
    EXPECT_TRUE(engine().LoadBuildScenes());
    EXPECT_TRUE(engine().LoadScene("Map"));
    StepFrames(3);
    m_ = SupermarketGameManager::Instance();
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
};

// ---- The ten cleaning tasks ----

struct Task {
  int task;
  const char* script;
  // A sound of the task's own game and how often it is heard.
  const char* sound = nullptr;
  int heard = 0;
};

class CleaningPlayTest : public SupermarketPlayTest, public testing::WithParamInterface<Task> {};

TEST_P(CleaningPlayTest, TheTaskIsFinishedInItsPlaceAndTheShopOpens) {
  ClearTasks();
  *m_->TaskFlag(GetParam().task) = true;
  Hub()->Play();
  ASSERT_FALSE(Hub()->yunYingBtn->interactable());
  ASSERT_TRUE(PlayScript(ScriptFile(GetParam().script)));
  ASSERT_TRUE(PlayAfterTheScript(GetParam().task));
  if (GetParam().task == kFruitTask) {
    EXPECT_EQ(engine::Time::timeScale(), 1);
  }
  if (GetParam().task == kSwapTask || GetParam().task == kFruitTask ||
      GetParam().task == kNewGoodsTask) {
    EXPECT_EQ(Heard("成功通关"), 1) << "the victory panel";
  }
  // The in-hub tools end 2.5 s after the vacuum's last reaction.
  StepFor(7);
  UntilRevealed();
  EXPECT_FALSE(*m_->TaskFlag(GetParam().task));
  ASSERT_TRUE(Hub());
  EXPECT_TRUE(Hub()->yunYingBtn->interactable());
  EXPECT_GE(Heard("小成功"), 1);
  if (GetParam().sound) {
    EXPECT_EQ(Heard(GetParam().sound), GetParam().heard) << GetParam().sound;
  }
  if (GetParam().task == kFruitTask) {
    EXPECT_EQ(Heard("苍蝇拍"), 4);
    EXPECT_GT(Heard("苍蝇嗡"), 0);
    EXPECT_EQ(Heard("扔进垃圾箱"), 5) << "five of the seven swappable fruits";
  }
  ASSERT_TRUE(PlayScript(ScriptFile("open_shop.json")));
  EXPECT_EQ(m_->currentPartIndex, 2);
  EXPECT_GE(m_->customersNum, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Tasks, CleaningPlayTest,
    testing::Values(Task{0, "clean_shouYinTai.json"},
                    Task{1, "clean_yinLiao.json", "扔进垃圾箱", 1},
                    Task{2, "clean_shuiGuo.json", "打鬼", 4},
                    Task{3, "clean_shuCai.json", "扔进垃圾箱", 0},
                    Task{4, "clean_chengZhongTai.json"}, Task{5, "clean_tiaoLiao.json"},
                    Task{6, "clean_riYongPin.json", "扔进垃圾箱", 5}, Task{7, "clean_bingGui.json"},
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
  ASSERT_TRUE(
      TapAndWait(std::string("Canvas/Floor/gouMaiBtnPack/") + GetParam().buyBtn, GetParam().scene));
  ASSERT_TRUE(ShopAtShelf());
  EXPECT_EQ(m_->lastShelfName, key);
  EXPECT_FALSE(m_->allShoppingItems.empty());
  EXPECT_EQ(m_->fruitsShoppingItems.empty(), key != "ShuiGuo" && key != "ShuCai");
  const std::string stored = engine::prefs::GetString(key);
  EXPECT_FALSE(stored.empty());
  ASSERT_TRUE(*game::GouWuManager::RestockFlagOf(key));
  EXPECT_GE(Heard("扔进垃圾箱"), 2);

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
    EXPECT_TRUE(TapAndWait(std::string("Canvas/Floor/") + btn, scene));
    EXPECT_TRUE(ServeAtStation());
  };
  station("chengZhongBtn", "称重");
  EXPECT_TRUE(m_->fruitsShoppingItems.empty());
  EXPECT_EQ(Heard("放下"), 2);
  ASSERT_TRUE(Hub()->fuZhangBtn->gameObject().activeSelf());
  const int coins = m_->goldCoin;
  station("fuZhangBtn", "收银台");
  EXPECT_EQ(m_->goldCoin, coins + 6) << "two apples and a candy at 2 each";
  EXPECT_EQ(m_->EarnGoldCoins, 6);
  EXPECT_EQ(Heard("扫码"), 3);
  EXPECT_EQ(m_->customersNum, 2) << "the customer left";
  StepFor(2.5);
  EXPECT_EQ(m_->customerActionType, CustomerActionTypeEnum::Mai) << "the next customer";
}

// ---- Where things stand ----

// Wherever the customer stands, at each shelf, the scale or the till, it covers no button of the
// hub that is shown then: the buy buttons, the restocking pack, the game buttons.
TEST_F(SupermarketPlayTest, TheCustomerStandsClearOfEveryButtonOfTheHub) {
  for (const char* key : {"tangGuo", "yinLiao", "ShuiGuo", "ShuCai", "TiaoLiao", "RiYongPin",
                          "BingGui", "XiaoShangPin", "DianZi", "chengZhongTai", "shouYinTai"}) {
    for (const char* shelf : {"tangGuo", "yinLiao", "ShuiGuo", "ShuCai", "TiaoLiao", "RiYongPin",
                              "BingGui", "XiaoShangPin", "DianZi"})
      *game::GouWuManager::RestockFlagOf(shelf) = true;
    m_->lastShelfName = key;
    OpenWithCustomer({"tangGuo", "DianZi"}, {}, {});
    // The figure stands below the spot it went to.
    auto figure = game::CustomerDisplayCtrl::Instance();
    ASSERT_TRUE(figure && figure->gameObject().activeInHierarchy());
    auto customer = &figure->gameObject();
    const auto buttons = ShownButtons(*engine::Find("Canvas"));
    ASSERT_GE(buttons.size(), 15u) << "the buy button, the restocking pack, the game buttons";
    for (const auto& b : buttons)
      EXPECT_FALSE(Overlap(*customer, b->gameObject()))
          << "at " << key << " the customer covers " << engine::PathOf(b->gameObject());
    StepFor(1);
    for (const auto& f : testing_support::CheckScreen())
      ADD_FAILURE() << "at " << key << ": " << f.Text();
  }
}

// The first customer of the day comes in at the door at its own size, on the screen, with the
// thought bubble beside it.
TEST_F(SupermarketPlayTest, TheFirstCustomerComesInWholeAtTheDoor) {
  ClearTasks();
  Hub()->Play();
  ASSERT_TRUE(PlayScript(ScriptFile("open_shop.json")));
  StepFor(2);
  auto figure = game::CustomerDisplayCtrl::Instance();
  ASSERT_TRUE(figure && figure->gameObject().activeInHierarchy());
  engine::Vec3 c[4], screen[4];
  static_cast<const engine::RectTransform&>(figure->transform()).GetWorldCorners(c);
  static_cast<const engine::RectTransform&>(engine::Find("Canvas")->transform())
      .GetWorldCorners(screen);
  const float pixel = (screen[2].x - screen[0].x) / 1920;
  EXPECT_NEAR((c[2].x - c[0].x) / pixel, 90, 2);
  EXPECT_NEAR((c[2].y - c[0].y) / pixel, 140, 2);
  EXPECT_TRUE(c[0].x >= screen[0].x && c[2].x <= screen[2].x && c[0].y >= screen[0].y &&
              c[2].y <= screen[2].y)
      << "on the screen";
  EXPECT_GT(engine::CanvasGroup::AlphaFor(figure->gameObject()), 0.9f);
}

// The upgrade pack's toggle stays while customers come, on every return to the hub; only the
// sign above it goes once the shop is open.
TEST_F(SupermarketPlayTest, TheUpgradePackStaysAtHandWhileCustomersCome) {
  ASSERT_TRUE(Hub()->lvUpBtn->gameObject().activeInHierarchy()) << "before the shop opens";
  for (int visit = 0; visit < 2; ++visit) {
    if (visit == 1) {
      ASSERT_TRUE(engine().LoadScene("Map"));
      StepFrames(3);
    }
    OpenWithCustomer({"tangGuo", "DianZi"}, {}, {});
    EXPECT_FALSE(Hub()->lvUpBtn->gameObject().activeInHierarchy());
    ASSERT_TRUE(Play(Json::array({{{"do", "tap"}, {"point", "Canvas/Pack/shengJiPackShowBtn"}}})));
    StepFrames(2);
    EXPECT_TRUE(Hub()->shengJiBtnPack->activeSelf()) << "visit " << visit;
    EXPECT_FALSE(Hub()->buHuoBtnPack->activeSelf());
    ASSERT_TRUE(Play(Json::array({{{"do", "tap"}, {"point", "Canvas/Pack/shengJiPackShowBtn"}}})));
    StepFrames(2);
    EXPECT_TRUE(Hub()->buHuoBtnPack->activeSelf()) << "back to the restocking pack";
  }
}

// A long list at the till: every good laid out on the screen, where a child can take it, clear
// of the customer and of the scanner.
TEST_F(SupermarketPlayTest, ALongListAtTheTillStaysOnTheScreenClearOfTheCustomer) {
  OpenWithCustomer({}, {{"苹果", 6}, {"糖果1", 6}, {"鼠标", 6}, {"牙刷", 6}}, {});
  ASSERT_TRUE(TapAndWait("Canvas/Floor/fuZhangBtn", "收银台"));
  StepFor(1);
  auto goods = engine::Find("Canvas/Goods");
  ASSERT_EQ(goods->transform().childCount(), 24);
  for (int i = 0; i < goods->transform().childCount(); ++i) {
    const auto& good = goods->transform().GetChild(i)->gameObject();
    auto at = engine::ScreenCentreOf(good);
    ASSERT_TRUE(at);
    EXPECT_EQ(engine::WhyUnreachable(good, *at), "") << i;
    for (const char* other : {"Canvas/CustomerFigure", "Canvas/Station"})
      EXPECT_FALSE(Overlap(good, *engine::Find(other))) << i << " under " << other;
    engine::Vec3 c[4];
    static_cast<const engine::RectTransform&>(good.transform()).GetWorldCorners(c);
    engine::Vec3 screen[4];
    static_cast<const engine::RectTransform&>(engine::Find("Canvas")->transform())
        .GetWorldCorners(screen);
    EXPECT_TRUE(c[0].x >= screen[0].x && c[2].x <= screen[2].x && c[0].y >= screen[0].y &&
                c[2].y <= screen[2].y)
        << i << " off the screen";
  }
}

// The wipe's bar shows the mean cleanliness of its spots: half full when one of the two spots
// of the seasoning shelf has been rubbed clean and the other is still dirty.
TEST_F(SupermarketPlayTest, TheWipesBarIsHalfFullWhileOneOfItsTwoSpotsIsDirty) {
  ClearTasks();
  *m_->TaskFlag(kNewGoodsTask) = true;
  Hub()->Play();
  // The script up to the first spot's last rub.
  Json steps = Json::parse(*engine::files::ReadText(ScriptFile("clean_tiaoLiao.json")))["steps"];
  Json first = Json::array();
  for (std::size_t i = 0; i < 9; ++i)
    first.push_back(steps[i]);
  ASSERT_TRUE(Play(first));
  StepFor(1);
  auto bar = engine::Find("Canvas/ProgressBar");
  auto fill = engine::Find("Canvas/ProgressBar/Fill");
  ASSERT_TRUE(bar && fill);
  const float whole = static_cast<const engine::RectTransform&>(bar->transform()).rect().width;
  const float shown = static_cast<const engine::RectTransform&>(fill->transform()).rect().width;
  EXPECT_NEAR(shown / whole, 0.5f, 0.05f);
  EXPECT_GT(engine::Find("Canvas/Wipe/Spot1/Dirt")->GetComponent<engine::Image>()->color().a, 0.5f)
      << "the second spot is still dirty";
}

TEST_F(SupermarketPlayTest, TheStoreroomsBackButtonLeadsToTheHub) {
  ASSERT_TRUE(PlayScript(ScriptFile("storeroom.json")));
}

// ---- A whole day from the start screen ----

class SupermarketDayTest : public PlayHelpers<testing_support::PromotionTest> {
 protected:
  SupermarketDayTest() {
    game::DontDestoryGO::keyNameList.clear();
    engine::random::Seed(2812);
    EXPECT_TRUE(engine().LoadBuildScenes());
    EXPECT_TRUE(plugin().LoadRulesFile(fs::path(GAME_SOURCE_ASSETS) / "native_rules.json"));
    server_.On("/port/api/appList", {DomesticReply(2)});
    server_.On("/v1/api/appList", {OverseasReply(2)});
    server_.On("/v1/api/advert", {R"({"status":404})"});
    for (const char* p : {"/icon/app0.png", "/icon/app1.png"})
      ServePicture(p);
  }
  const std::string kCleaningScripts[10] = {"clean_shouYinTai.json",    "clean_yinLiao.json",
                                            "clean_shuiGuo.json",       "clean_shuCai.json",
                                            "clean_chengZhongTai.json", "clean_tiaoLiao.json",
                                            "clean_riYongPin.json",     "clean_bingGui.json",
                                            "clean_qingJieGongJu.json", "clean_gouWuLan.json"};
};

TEST_F(SupermarketDayTest, AChildPlaysAWholeShopDayFromTheStartScreen) {
  ASSERT_TRUE(engine().LoadScene(0));
  ASSERT_TRUE(PlayScript(fs::path(GAME_SOURCE_ASSETS) / "demo" / "first-start.json"));
  UntilRevealed();
  m_ = SupermarketGameManager::Instance();
  ASSERT_TRUE(Hub());
  EXPECT_EQ(m_->currentPartIndex, 0) << "the first Map of the run begins the day";
  EXPECT_EQ(engine::prefs::GetInt("goldCoin"), 100);
  EXPECT_FALSE(engine::prefs::HasKey("LvTangGuo"));

  // The day's one cleaning task, where it is done.
  int task = -1;
  for (int t = 0; t < SupermarketGameManager::kTaskCount; ++t)
    if (*m_->TaskFlag(t)) task = t;
  ASSERT_GE(task, 0);
  ASSERT_TRUE(PlayScript(ScriptFile(kCleaningScripts[task])));
  ASSERT_TRUE(PlayAfterTheScript(task));
  StepFor(7);
  UntilRevealed();
  EXPECT_FALSE(*m_->TaskFlag(task));
  ASSERT_TRUE(PlayScript(ScriptFile("open_shop.json")));
  ASSERT_EQ(m_->currentPartIndex, 2);
  const int customers = m_->customersNumMax;

  // Every customer: the shelves on the list, the scale when fruit or vegetables were taken, the
  // till; the next customer comes 2 s after one leaves.
  int visits = 0, weighed = 0, paid = 0;
  for (int round = 0; round < 80 && m_->currentPartIndex == 2; ++round) {
    ASSERT_TRUE(Hub());
    std::string buy;
    auto pack = engine::Find("Canvas/Floor/gouMaiBtnPack");
    for (int i = 0; i < pack->transform().childCount(); ++i)
      if (pack->transform().GetChild(i)->gameObject().activeSelf())
        buy = pack->transform().GetChild(i)->gameObject().name();
    if (!buy.empty()) {
      const std::string scene = game::MyConst::SceneOf(m_->shelfNameList.front());
      ASSERT_TRUE(TapAndWait("Canvas/Floor/gouMaiBtnPack/" + buy, scene));
      ASSERT_TRUE(ShopAtShelf());
      ++visits;
    } else if (Hub()->chengZhongBtn->gameObject().activeSelf()) {
      ASSERT_TRUE(TapAndWait("Canvas/Floor/chengZhongBtn", "称重"));
      ASSERT_TRUE(ServeAtStation());
      ++weighed;
    } else if (Hub()->fuZhangBtn->gameObject().activeSelf()) {
      ASSERT_TRUE(TapAndWait("Canvas/Floor/fuZhangBtn", "收银台"));
      ASSERT_TRUE(ServeAtStation());
      ++paid;
    } else {
      StepFor(0.5);
    }
  }
  ASSERT_EQ(m_->currentPartIndex, 3) << "the summary";
  EXPECT_EQ(paid, customers);
  EXPECT_GE(visits, 2 * customers);
  EXPECT_LE(weighed, customers);
  StepFor(1);
  EXPECT_TRUE(Hub()->zongJieView->isShowing());
  EXPECT_EQ(Hub()->zongJieRenShuTxt->text(), "X " + std::to_string(customers));
  EXPECT_EQ(Hub()->zongJieHuaFeiTxt->text(), "- 0");
  EXPECT_EQ(Hub()->zongJieZhuanQianTxt->text(), "+ " + std::to_string(m_->EarnGoldCoins));
  EXPECT_GT(m_->EarnGoldCoins, 0);
  EXPECT_EQ(engine::prefs::GetInt("goldCoin"), 100 + m_->EarnGoldCoins);
  EXPECT_EQ(engine::prefs::GetInt("LvTangGuo", -1), 0) << "levels reach the store at the summary";
  EXPECT_EQ(Heard("扔进垃圾箱"), dropped_);
  EXPECT_EQ(Heard("扫码"), dropped_) << "every good taken is scanned at the till";
  EXPECT_EQ(m_->EarnGoldCoins, 2 * dropped_);
}

}  // namespace
