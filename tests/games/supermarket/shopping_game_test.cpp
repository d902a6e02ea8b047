/*
 * Plays one shopping visit at a shelf: a wish list is drawn from the goods laid out, touches drag
 * goods into a basket, and the outcome is read from the wish displays, the day manager and the
 * prefs. The constructor builds the scene, AddGood fills the shelf, and Start runs Init and then
 * Play. The list is drawn from the goods that are there at Start, so a good added later is an
 * unwanted one. Sold slots are stored as text under the shelf's saveKey, and a test that needs
 * sold goods writes that text before Start.
 */
#include "games/supermarket/shopping_game.h"

#include <gtest/gtest.h>

#include "games/supermarket/supermarket_fixture.h"
#include "interaction/drag_item.h"
#include "interaction/item_action_trigger.h"
#include "platform/canvas.h"
#include "platform/prefs.h"

namespace {

using engine::Ref;
using game::RequirementDisplayItem;
using game::ShoppingDragItem;
using game::ShoppingGame;

class ShoppingGameTest : public testing_support::SupermarketTest {
 protected:
  ShoppingGameTest() {
    manager_ = MakeManager();
    // The end of a visit takes the first shelf off this list. With two entries, one is left after
    // a single NextShelf, and a second call would show as an empty list.
    manager_->shelfNameList = {"ShuiGuo", "tangGuo"};
    canvas_ = MakeCanvas("Canvas", 0, MakeMainCamera());
    shelf_ = MakeRect("Shelf", canvas_->transform(), {-500, 0}, {800, 800});
    auto gameRt = MakeRect("Game", canvas_->transform());
    game_ = gameRt->gameObject().AddComponent<ShoppingGame>();
    auto basket = MakeImage("Basket", *gameRt, {600, -200}, {300, 200});
    basket_ = basket->gameObject().AddComponent<game::ShoppingBasketCtrl>();
    content_ = MakeRect("Content", basket->transform());
    basket_->slot = MakeRect("Slot", *content_);
    basket_->startPos = MakeRect("StartPos", basket->transform(), {0, 200});
    basket_->endPos = MakeRect("EndPos", basket->transform());
    game_->shoppingItemParent = shelf_;
    game_->gouWuLan = basket_;
    game_->gouWuLanContent = content_;
    game_->saveKey = "ShuiGuo";
    auto wishes = MakeRect("Wishes", canvas_->transform(), {0, 400}, {800, 200});
    Ref<engine::GameObject> tmpl = engine().LoadTemplate("supermarket/WishDisplay");
    for (int i = 0; i < 4; ++i)
      game_->requirementDisplayItems.push_back(
          engine::Instantiate(*tmpl, wishes.get())->GetComponent<RequirementDisplayItem>());
    game_->finEvent.AddListener([this] { ++finished_; });
  }
  // A good of `name` on slot `key`, `n` goods to the right of the last.
  Ref<ShoppingDragItem> AddGood(const std::string& name, const std::string& key) {
    // The place follows from the number of goods so far: the first stands at x = -300, the fourth
    // at -300 + 3 * 130 = 90. A step of 130 leaves 20 between pictures 110 wide.
    auto img = MakeImage(name, *shelf_, {-300.0f + 130 * static_cast<float>(goods_.size()), 0},
                         {110, 110});
    auto good = img->gameObject().AddComponent<ShoppingDragItem>();
    // The key names the slot in the stored text, while wishes go by the object's name. Goods may
    // share a name, but each needs its own key.
    good->saveKey = key;
    img->gameObject().AddComponent<game::DragItem>();
    img->gameObject().AddComponent<game::ItemActionTrigger>()->distance = 80;
    goods_.push_back(good);
    return good;
  }
  // Equal bounds fix how many goods are drawn, so the outcome does not hang on the random draw.
  // The first Step lets the components just added start before Init uses them.
  void Start(int min, int max) {
    game_->buyNumMin = min;
    game_->buyNumMax = max;
    Step();
    game_->Init();
    Step();
    game_->Play();
    StepFor(0.1);
  }
  void DragToBasket(const Ref<ShoppingDragItem>& good) {
    touch_.Drag(touch_.ScreenPointOf(good->gameObject()),
                touch_.ScreenPointOf(basket_->gameObject()), 12);
    StepFor(0.1);
  }
  std::string Count(int i) { return game_->requirementDisplayItems[i]->numTxt->text(); }
  // A met wish is told by its hidden number, not by the text left in it.
  bool Marked(int i) {
    return !game_->requirementDisplayItems[i]->numTxt->gameObject().activeSelf();
  }

  Ref<game::SupermarketGameManager> manager_;
  Ref<engine::Canvas> canvas_;
  Ref<engine::RectTransform> shelf_, content_;
  Ref<ShoppingGame> game_;
  Ref<game::ShoppingBasketCtrl> basket_;
  std::vector<Ref<ShoppingDragItem>> goods_;
  int finished_ = 0;
};

// Four goods are asked for but only two lie on the shelf, so the draw stops at 2. Both have the
// same name and merge into one wish, whose text goes from "X2" to "1" and is then hidden.
TEST_F(ShoppingGameTest, APairOfOneNameMakesOneWishTickedDownByTwoDrops) {
  auto a = AddGood("苹果", "s1");
  auto b = AddGood("苹果", "s2");
  Start(4, 4);
  ASSERT_EQ(game_->ShoppingListDic.size(), 1u) << "a shelf with fewer goods gives all of them";
  EXPECT_EQ(game_->ShoppingListDic[0], (std::pair<std::string, int>{"苹果", 2}));
  EXPECT_EQ(Count(0), "X2");
  EXPECT_EQ(game_->requirementDisplayItems[0]->key, "苹果");
  EXPECT_FALSE(game_->requirementDisplayItems[1]->gameObject().activeSelf());
  EXPECT_TRUE(game_->requirementDisplayItems[0]->imageSlot->Find("苹果")) << "the picture alone";
  EXPECT_EQ(game_->GetComponentsInChildren<ShoppingDragItem>(true).size(), 0u)
      << "no copy of a good under the game";
  DragToBasket(a);
  EXPECT_EQ(Count(0), "1");
  DragToBasket(b);
  EXPECT_TRUE(Marked(0));
  StepFor(1.2);
  EXPECT_EQ(finished_, 1);
  ASSERT_EQ(manager_->allShoppingItems.size(), 1u);
  EXPECT_EQ(manager_->allShoppingItems[0].itemName, "苹果");
  EXPECT_EQ(manager_->allShoppingItems[0].num, 2);
  EXPECT_EQ(manager_->fruitsShoppingItems.size(), 1u) << "fruit is weighed";
  EXPECT_EQ(manager_->lastShelfName, "ShuiGuo");
  // Every slot key is followed by a comma, the last one too.
  EXPECT_EQ(engine::prefs::GetString("ShuiGuo"), "s1,s2,");
  EXPECT_GE(Plays("扔进垃圾箱"), 2);
}

TEST_F(ShoppingGameTest, AnUnwantedGoodIsRefusedAndCanBeDraggedAgain) {
  auto a = AddGood("苹果", "s1");
  // The list is drawn while the apple is the only good, so the pear added next cannot be on it.
  Start(1, 1);
  auto other = AddGood("梨", "s2");
  // This good missed Init and Play, so the test itself gives it the basket as target and starts
  // its dragging.
  other->GetComponent<game::DragItem>()->ChangeTarget(
      Ref<engine::Transform>(&basket_->transform()));
  StepFor(0.1);
  other->GetComponent<game::DragItem>()->Play();
  DragToBasket(other);
  EXPECT_EQ(Plays("错误音"), 1);
  StepFor(0.6);
  EXPECT_EQ(other->transform().parent(), shelf_.get()) << "back home";
  DragToBasket(other);
  EXPECT_EQ(Plays("错误音"), 2) << "re-armed after 0.5 s";
  EXPECT_EQ(finished_, 0);
}

// The pear wish is met by the second drop and the apple wish by the fourth. Ending the visit twice
// would show in the count of finEvent, the shelf list or the stored slots.
TEST_F(ShoppingGameTest, TwoWishesMetCloseTogetherFinishOnce) {
  auto a = AddGood("苹果", "s1");
  auto b = AddGood("梨", "s2");
  auto c = AddGood("苹果", "s3");
  auto d = AddGood("苹果", "s4");
  Start(4, 4);
  for (const auto& g : {a, b, c, d})
    DragToBasket(g);
  StepFor(2);
  EXPECT_EQ(finished_, 1);
  ASSERT_EQ(manager_->allShoppingItems.size(), 2u);
  // The apples come first although the pear wish was met earlier, so the records do not follow the
  // order in which wishes are met.
  EXPECT_EQ(manager_->allShoppingItems[0].itemName, "苹果");
  EXPECT_EQ(manager_->allShoppingItems[0].num, 3) << "one record per name";
  EXPECT_EQ(manager_->allShoppingItems[1].num, 1);
  EXPECT_EQ(manager_->shelfNameList.size(), 1u) << "one NextShelf";
  EXPECT_EQ(engine::prefs::GetString("ShuiGuo"), "s1,s2,s3,s4,") << "one Save";
}

TEST_F(ShoppingGameTest, TheStoredSlotsComeNewestFirstAndOnlyFruitIsWeighed) {
  game_->saveKey = "tangGuo";
  // Marks k3 as sold before the draw. Two goods are then drawn from k1 and k2, which takes both
  // whatever the random order.
  engine::prefs::SetString("tangGuo", "k3,");
  auto a = AddGood("糖果1", "k1");
  auto b = AddGood("糖果2", "k2");
  auto c = AddGood("糖果3", "k3");
  Start(2, 2);
  EXPECT_TRUE(c->isUsed) << "sold out";
  EXPECT_EQ(game_->ShoppingListDic.size(), 2u) << "drawn from what is left";
  DragToBasket(a);
  DragToBasket(b);
  StepFor(1.2);
  EXPECT_EQ(finished_, 1);
  // The keys of this visit, "k1,k2,", go as a block in front of the older "k3,".
  EXPECT_EQ(engine::prefs::GetString("tangGuo"), "k1,k2,k3,");
  EXPECT_TRUE(manager_->fruitsShoppingItems.empty());
}

TEST_F(ShoppingGameTest, EmptyEntriesOfTheStoredTextMarkTheSameGoods) {
  // Split at the commas, ",k1,,k3," gives empty, k1, empty, k3, empty. Only the two real keys may
  // mark a good, and a missing last comma must not lose k3.
  for (const char* text : {"k1,k3,", ",k1,,k3,", "k1,,,k3"}) {
    engine::prefs::SetString("ShuiGuo", text);
    // The goods are made in the first round and kept, so the marks of the previous text are
    // cleared before the next one is loaded.
    for (const auto& g : goods_)
      g->SetUsed(false);
    if (goods_.empty())
      for (const char* k : {"k1", "k2", "k3"})
        AddGood("桃", k);
    game_->Load();
    EXPECT_TRUE(goods_[0]->isUsed) << text;
    EXPECT_FALSE(goods_[1]->isUsed) << text;
    EXPECT_TRUE(goods_[2]->isUsed) << text;
  }
}

// With both slots sold there is nothing to draw, even though at least 2 goods are asked for. The
// visit has to end without any drop, or the customer would be stuck at this shelf.
TEST_F(ShoppingGameTest, ASoldOutShelfEndsTheVisitAtOnceWithoutAPurchase) {
  engine::prefs::SetString("ShuiGuo", "s1,s2,");
  AddGood("苹果", "s1");
  AddGood("梨", "s2");
  Start(2, 4);
  EXPECT_TRUE(game_->ShoppingListDic.empty());
  StepFor(0.2);
  EXPECT_EQ(finished_, 1);
  EXPECT_EQ(manager_->lastShelfName, "ShuiGuo") << "the customer moves on";
  EXPECT_TRUE(manager_->allShoppingItems.empty());
  EXPECT_EQ(engine::prefs::GetString("ShuiGuo"), "s1,s2,") << "nothing stored";
}

TEST_F(ShoppingGameTest, FewerDisplaysThanWishesIsLoggedAndSkipped) {
  for (const char* n : {"香蕉", "菠萝", "葡萄", "苹果"})
    AddGood(n, n);
  // Four different names make four wishes for two displays. The list keeps all four, and the
  // wishes without a display are reported in the log.
  game_->requirementDisplayItems.resize(2);
  Start(4, 4);
  EXPECT_EQ(game_->ShoppingListDic.size(), 4u);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, ShoppingGame::kMissingDisplayLog));
}

}  // namespace
