/*
 * Runs the restocking game against stored slot keys, coins and a scripted ad plugin. A test adds
 * goods to the shelf, then Start stores the keys of the emptied ones, builds the game and takes it
 * through Init and Play. From there a copy dragged from the table onto an empty slot either
 * refills it for coins or brings up the video offer. The goods' isUsed flags, the manager's coins
 * and the stored key string are the state that the checks compare.
 */
#include "games/supermarket/replenishment_game.h"

#include <gtest/gtest.h>

#include "games/supermarket/shopping_game.h"
#include "games/supermarket/supermarket_game_manager.h"
#include "interaction/drag_item.h"
#include "interaction/item_action_trigger.h"
#include "platform/canvas.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "presentation/scroll_table.h"
#include "presentation/view_item_display.h"
#include "support/ad_fixture.h"

namespace {

using engine::Ref;
using game::ReplenishmentGame;
using game::ShoppingDragItem;

class ReplenishmentGameTest : public testing_support::AdTest {
 protected:
  ReplenishmentGameTest() {
    // A fixed seed makes any random choice repeat from run to run.
    engine::random::Seed(2811);
    manager_ = engine::GameObject::Create("SupermarketGameManager")
                   ->AddComponent<game::SupermarketGameManager>();
    Step();
    canvas_ = MakeCanvas("Canvas", 0, MakeMainCamera());
    shelf_ = MakeRect("Shelf", canvas_->transform(), {-300, 200}, {1200, 300});
  }
  // The number of goods so far sets the place: the first lands at x -500, the third at -240. Call
  // it before Start, which marks the emptied goods and builds the table from what is on the shelf.
  Ref<ShoppingDragItem> AddGood(const std::string& name, const std::string& key) {
    auto img = MakeImage(name, *shelf_, {-500.0f + 130 * static_cast<float>(goods_.size()), 0},
                         {110, 110});
    auto good = img->gameObject().AddComponent<ShoppingDragItem>();
    good->saveKey = key;
    img->gameObject().AddComponent<game::DragItem>();
    img->gameObject().AddComponent<game::ItemActionTrigger>()->distance = 80;
    goods_.push_back(good);
    return good;
  }
  // The game in restocking mode: the stored slots hidden, the table built, the copies armed.
  void Start(const std::string& stored, int coins) {
    // An empty string writes nothing, so a test can tell whether the game itself stored a value.
    if (!stored.empty()) engine::prefs::SetString("DianZi", stored);
    manager_->goldCoin = coins;
    auto root = MakeRect("Restock", canvas_->transform(), {}, {1920, 1080});
    // Inactive until the fields below are set, so that the game does not start with missing
    // references.
    root->gameObject().SetActive(false);
    game_ = root->gameObject().AddComponent<ReplenishmentGame>();
    game_->saveKey = "DianZi";
    game_->goodsParent = shelf_;
    game_->prefab = engine().LoadTemplate("supermarket/RestockEntry");
    game_->tablePrefab = engine().LoadTemplate("supermarket/RestockPage");
    auto table = MakeRect("Table", *root, {-300, -350}, {1000, 260});
    game_->tableSlotParent = MakeRect("Content", *table, {}, {1000, 260});
    game_->table = table->gameObject().AddComponent<game::ScrollRectTable>();
    game_->table->content = game_->tableSlotParent;
    game_->table->itemWidth = 1000;
    auto next = MakeImage("NextBtn", *root, {800, -420}, {200, 100});
    game_->nextBtn = next->gameObject().AddComponent<engine::Button>();
    next->gameObject().AddComponent<game::ViewItemDisplay>();
    // The marks are named after goods, and their order matters to the tests: index 0 is 鼠标.
    for (const char* n : {"鼠标", "耳机", "U盘"})
      game_->queHuoGuideList.push_back(MakeRect(n, *root, {600, 300}));
    auto offer = MakeImage("GuangGao", *root, {}, {800, 400});
    game_->guangGaoView = offer->gameObject().AddComponent<game::ViewItemDisplay>();
    game_->guangGaoCommitBtn = MakeImage("Commit", offer->transform(), {-150, -100})
                                   ->gameObject()
                                   .AddComponent<engine::Button>();
    game_->guangGaoCancelBtn = MakeImage("Cancel", offer->transform(), {150, -100})
                                   ->gameObject()
                                   .AddComponent<engine::Button>();
    game_->finEvent.AddListener([this] { ++finished_; });
    // The shelf's own game hides the emptied goods first.
    const auto keys = game::ShoppingGame::SplitKeys(stored);
    // A used good is an empty slot. The marking must precede Init, so that the game meets the
    // shelf in the state the stored keys describe.
    for (const auto& g : goods_)
      if (std::find(keys.begin(), keys.end(), g->saveKey) != keys.end()) g->SetUsed(true);
    root->gameObject().SetActive(true);
    // Init comes first, then half a second, then Play; the extra frame lets the results of Play
    // settle before a test looks at them.
    game_->Init();
    StepFor(0.5);
    game_->Play();
    Step();
  }
  // Adds up the entries over the pages of the table, since each page keeps its own Content.
  int Entries() {
    int n = 0;
    for (int i = 0; i < game_->tableSlotParent->childCount(); ++i)
      n += game_->tableSlotParent->GetChild(i)->Find("Content")->childCount();
    return n;
  }
  // The drop has to land within the trigger distance of 80; the 0.3 s afterwards gives the refill
  // or the offer time to happen.
  void DropCopyOn(const Ref<game::DragItem>& copy, const Ref<ShoppingDragItem>& good) {
    touch_.Drag(touch_.ScreenPointOf(copy->gameObject()), touch_.ScreenPointOf(good->gameObject()),
                12);
    StepFor(0.3);
  }
  bool OfferShowing() { return game_->guangGaoView->isShowing(); }
  bool NextShowing() { return game_->nextBtn->GetComponent<game::ViewItemDisplay>()->isShowing(); }

  Ref<game::SupermarketGameManager> manager_;
  Ref<engine::Canvas> canvas_;
  Ref<engine::RectTransform> shelf_;
  Ref<ReplenishmentGame> game_;
  std::vector<Ref<ShoppingDragItem>> goods_;
  int finished_ = 0;
};

TEST_F(ReplenishmentGameTest, NothingMissingLeavesOnlyTheNextButtonWhichFinishesOnEachPress) {
  AddGood("鼠标", "d1");
  Start("", 10);
  EXPECT_EQ(game_->scoreMax, 0);
  EXPECT_EQ(game_->tableSlotParent->childCount(), 0);
  EXPECT_TRUE(game_->dragItems.empty());
  for (const auto& m : game_->queHuoGuideList)
    EXPECT_FALSE(m->gameObject().activeSelf());
  // With nothing to refill no score can end the game, so the button is the way out, and it raises
  // the finish event on both presses.
  game_->nextBtn->onClick.Invoke();
  game_->nextBtn->onClick.Invoke();
  EXPECT_EQ(finished_, 2);
  // The fallback "x" would come back if the key had never been written, so the empty string proves
  // that an empty list was saved.
  EXPECT_EQ(engine::prefs::GetString("DianZi", "x"), "");
}

TEST_F(ReplenishmentGameTest, OneDropRefillsEverySlotOfTheNameAndCharges) {
  auto a = AddGood("鼠标", "d1");
  auto b = AddGood("鼠标", "d2");
  AddGood("耳机", "d3");
  Start("d1,d2,", 5);
  // The score counts names, not slots: d1 and d2 are both 鼠标, so one entry and one point cover the
  // two.
  EXPECT_EQ(game_->scoreMax, 1);
  ASSERT_EQ(Entries(), 1);
  ASSERT_EQ(game_->dragItems.size(), 1u);
  EXPECT_TRUE(game_->queHuoGuideList[0]->gameObject().activeSelf()) << "鼠标 is out of stock";
  auto entry = game_->tableSlotParent->GetChild(0)->Find("Content")->GetChild(0);
  // The label shows the price of a single piece, although this drop will cost two.
  EXPECT_EQ(entry->gameObject().GetComponent<game::ReplenishmentDisplayItems>()->numTxt->text(),
            "$1");
  // The copy goes onto the second slot, yet the first must be filled as well. Two slots at a price
  // of 1 take the 5 coins down to 3.
  DropCopyOn(game_->dragItems[0], b);
  EXPECT_FALSE(a->isUsed);
  EXPECT_FALSE(b->isUsed);
  EXPECT_EQ(manager_->goldCoin, 3) << "one purchase price per refilled slot";
  EXPECT_EQ(manager_->SpendGoldCoins, 2);
  EXPECT_EQ(game_->score, 1);
  // The one point equals scoreMax, so the game finishes without the next button.
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(engine::prefs::GetString("DianZi"), "");
  EXPECT_FALSE(game_->queHuoGuideList[0]->gameObject().activeSelf());
}

TEST_F(ReplenishmentGameTest, TheCoinTestCountsEveryGoodOfTheNameStrictly) {
  struct Case {
    int coins;
    bool refilled;
  };
  // Three goods carry the name and one is empty. With 3 coins the drop is refused, because the
  // coins must exceed 3, not equal it; with 4 it goes through and costs 1, for the one slot
  // refilled.
  for (const Case c : {Case{3, false}, Case{4, true}}) {
    for (const auto& g : goods_)
      engine::Destroy(g->gameObject());
    // Clearing the list also puts the next goods back at the first shelf position, because AddGood
    // counts its entries.
    goods_.clear();
    // The first round has no game yet; later ones remove the old game together with its table and
    // offer.
    if (game_) engine::Destroy(game_->gameObject());
    Step();
    AddGood("耳机", "e1");
    auto empty = AddGood("耳机", "e2");
    AddGood("耳机", "e3");
    Start("e2,", c.coins);
    DropCopyOn(game_->dragItems[0], empty);
    EXPECT_EQ(!empty->isUsed, c.refilled) << c.coins;
    EXPECT_EQ(OfferShowing(), !c.refilled) << c.coins;
    EXPECT_EQ(manager_->goldCoin, c.refilled ? c.coins - 1 : c.coins);
  }
}

TEST_F(ReplenishmentGameTest, FiveMissingNamesMakeTwoPages) {
  const char* names[] = {"耳机小", "手机膜", "U盘", "鼠标", "手机壳"};
  std::string stored;
  for (int i = 0; i < 5; ++i) {
    AddGood(names[i], "k" + std::to_string(i));
    stored += "k" + std::to_string(i) + ",";
  }
  // Five keys belong to goods and "gone" to none, so five entries are expected, four on the first
  // page and one on the second.
  Start(stored + "gone,", 100);
  ASSERT_EQ(game_->tableSlotParent->childCount(), 2);
  EXPECT_EQ(game_->tableSlotParent->GetChild(0)->Find("Content")->childCount(), 4);
  EXPECT_EQ(game_->tableSlotParent->GetChild(1)->Find("Content")->childCount(), 1);
  // Saving rebuilds the string from the slots that are still empty, in shelf order and with a
  // comma after each key, as in "k0,k1,k2,k3,k4,".
  game_->Save();
  EXPECT_EQ(engine::prefs::GetString("DianZi"), stored) << "a key no good carries is dropped";
}

TEST_F(ReplenishmentGameTest, TheVideoOfferRefillsWhenWatchedAndNothingOtherwise) {
  plugin().SetDefaultObject("MyADManager");
  plugin().On("IsRewardVideoReady", "RewardSuccess");
  MakeAd(game::ADType::Google);
  auto a = AddGood("鼠标", "d1");
  auto b = AddGood("耳机", "d2");
  // Without a coin every drop is refused, which is the way to the offer.
  Start("d1,d2,", 0);
  DropCopyOn(game_->dragItems[0], a);
  ASSERT_TRUE(OfferShowing()) << "no coins";

  // Not ready yet: the ad manager asks for one, neither action runs and the offer stays.
  game_->guangGaoCommitBtn->onClick.Invoke();
  StepFrames(3);
  EXPECT_TRUE(OfferShowing());
  EXPECT_FALSE(NextShowing());

  // Closed early: only the close action.
  plugin().AddRule({"ShowRewardVideo", {{"RewardClose"}}, 1});
  // Leaves more than the 1 s that must lie between two ad requests.
  StepFor(1.25);
  game_->guangGaoCommitBtn->onClick.Invoke();
  StepFor(1);
  EXPECT_FALSE(OfferShowing());
  EXPECT_TRUE(NextShowing());
  EXPECT_TRUE(a->isUsed);

  // Watched: the offer closes and 0.8 s later every empty slot is full, for nothing.
  plugin().AddRule({"ShowRewardVideo", {{"RewardFinish"}, {"RewardClose", "", 2}}});
  // Brings the offer back directly, without another refused drag.
  game_->ShowItems("鼠标");
  // A video is asked for again after each one shown; requests are at least 1 s apart.
  StepFor(1.25);
  game_->CommitClick();
  StepFor(1.25);
  // The first click only leads to a new request; this second one, after the wait, plays the video.
  game_->CommitClick();
  StepFor(0.5);
  EXPECT_FALSE(OfferShowing());
  // Half a second after the click the offer is gone but the slot is still empty; the next half
  // second passes the 0.8 s mark.
  EXPECT_TRUE(a->isUsed);
  StepFor(0.5);
  EXPECT_FALSE(a->isUsed);
  // The offer was opened for 鼠标, yet the 耳机 slot is filled too. Neither score nor coins move, so
  // the end comes from the next button.
  EXPECT_FALSE(b->isUsed);
  EXPECT_EQ(game_->score, 0);
  EXPECT_EQ(manager_->goldCoin, 0);
  game_->nextBtn->onClick.Invoke();
  // The list held "d1,d2," at the start, so an empty string means it was written again after the
  // refill.
  EXPECT_EQ(engine::prefs::GetString("DianZi"), "");
}

}  // namespace
