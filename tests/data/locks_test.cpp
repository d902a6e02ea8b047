/*
 * Checks the locks that cover dress-up items until they are paid for with coins or stars. The
 * fixture builds the scene by hand: a canvas, a model that records what is put on, item buttons
 * carrying a lock, and a confirm dialog. A tap on a plain lock opens the dialog, whose "ok" button
 * pays. A shop lock shows a card instead, which tries the item on when tapped and pays with its
 * own "buy" button. Balances and unlocked keys live in the store, so the tests set the balances
 * before tapping and read the store afterwards.
 */
#include "data/locks.h"

#include "data/data_fixture.h"
#include "data/my_game_manager.h"
#include "games/dress_up/dress_up_item.h"
#include "games/dress_up/dress_up_system.h"
#include "interaction/pointer_down.h"
#include "platform/prefs.h"
#include "presentation/view_item_display.h"

using namespace game;
namespace prefs = engine::prefs;

// Stands in for the dress-up system on the model: records what is put on.
class FakeDressSystem : public DressUpSystemCreate3 {
 public:
  std::vector<std::string> worn;
  // The base method is not called, so a try-on leaves nothing but its name in this list, in the
  // order of the calls.
  void ChangeItem(const engine::Ref<DressUpDataItem>& tag, bool) override {
    worn.push_back(tag->itemName);
  }
};

namespace {

class LocksTest : public data_tests::DataTest {
 protected:
  // Item and Dialog read these members, so they must be set before a test builds anything.
  LocksTest() {
    canvas_ = MakeCanvas("Canvas");
    model_ = engine::GameObject::Create("model")->AddComponent<FakeDressSystem>();
  }

  // An item button named after its key, with its own tap handlers, and the lock `L` on it.
  template <class L>
  engine::Ref<L> Item(const std::string& key, int price = 1) {
    auto rect = MakeRect(key, canvas_->transform(), {}, {200, 260});
    engine::GameObject& go = rect->gameObject();
    // The object stays inactive while it is put together, so that the lock starts up with its item
    // name and price already in place.
    go.SetActive(false);
    go.AddComponent<engine::Button>();
    go.AddComponent<PointerDown>();
    go.AddComponent<DressUpDataItem>()->itemName = key;
    go.AddComponent<DressUpClass2BtnClick>()->modelManager = &model_->gameObject();
    auto lock = go.AddComponent<L>();
    // The price is set only on lock types that have the field, so the helper also compiles for a
    // type without it.
    if constexpr (requires { lock->coinSpend; }) lock->coinSpend = price;
    go.SetActive(true);
    // Gives the lock a frame to start; the tests read its overlay straight after this call.
    Step();
    return lock;
  }

  // The confirm dialog with its price groups, tag slots and one preview per lockable item.
  engine::Ref<XuanZe> Dialog() {
    // The child names and their nesting matter: the checks reach the parts by paths such as
    // "jinbi/Text" and "SceneObject/yifu_1". Previews exist for just two keys and start hidden.
    auto root = MakeRect("XuanZe", canvas_->transform(), {}, {600, 500});
    for (const char* b : {"ok", "cancel"})
      MakeImage(b, *root)->gameObject().AddComponent<engine::Button>();
    for (const char* g : {"jinbi", "xingxing"})
      MakeRect("Text", *MakeRect(g, *root))->gameObject().AddComponent<engine::Text>();
    MakeRect("Text", *root)->gameObject().AddComponent<engine::Text>();
    auto tip = MakeRect("tip", *root);
    for (const char* s : {"0", "1"})
      MakeImage("icon", *MakeRect(s, *tip));
    auto previews = MakeRect("SceneObject", *root);
    for (const char* p : {"yifu_1", "yifu_2"})
      MakeRect(p, *previews)->gameObject().SetActive(false);
    root->gameObject().AddComponent<ViewItemDisplay>();
    auto dialog = root->gameObject().AddComponent<XuanZe>();
    for (int i = 0; i < 5; ++i)
      dialog->sprites.push_back(
          engine::Sprite::Create(engine::Texture::Create(4, 4), engine::Rect(0, 0, 4, 4)));
    Step();
    return dialog;
  }

  static engine::GameObject* Find(engine::GameObject& root, const char* path) {
    engine::Transform* t = root.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
  }
  // Unlike Find, this does not allow for a wrong path: the child and its text must exist.
  static std::string TextOf(engine::GameObject& root, const char* path) {
    return Find(root, path)->GetComponent<engine::Text>()->text();
  }
  // Runs the click listeners directly, with no pointer input.
  static void Tap(engine::GameObject& go) { go.GetComponent<engine::Button>()->onClick.Invoke(); }
  // True only if both handlers are on, so a false result means that at least one is off.
  bool OwnHandlersOn(engine::Component& lock) {
    return lock.GetComponent<engine::Button>()->enabled() &&
           lock.GetComponent<PointerDown>()->enabled();
  }

  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<FakeDressSystem> model_;
};

TEST_F(LocksTest, APlainLockIsPaidFromTheDialogOnlyWithEnoughCoins) {
  auto wallet = MyGameManager::Instance();
  // The coins are one short of the price of 50, and the stars match their price of 5 exactly, so
  // the two locks cover both sides of the limit.
  prefs::SetInt("Coin", 49);
  prefs::SetInt("xingxing", 5);
  auto dialog = Dialog();
  auto gold = Item<GoldCoinLockBtn>("yifu_1", 50);
  auto stars = Item<GoldCoinLockBtn2>("yifu_2", 5);
  ASSERT_TRUE(gold->btnEntity);
  EXPECT_EQ(gold->btnEntity->name(), "GoldCoinLockBtnPrefab(Clone)");
  EXPECT_EQ(TextOf(*gold->btnEntity, "Text"), "$50");
  // The item's own handlers are checked after a short wait and not right after creation.
  StepFor(0.15);
  EXPECT_FALSE(OwnHandlersOn(*gold));

  Tap(*gold->btnEntity);
  auto& d = dialog->gameObject();
  EXPECT_TRUE(dialog->GetComponent<ViewItemDisplay>()->isShowing());
  // The title is the costume record's name for "yifu_1", not the key itself.
  EXPECT_EQ(TextOf(d, "Text"), "粉色连衣裙");
  EXPECT_EQ(TextOf(d, "jinbi/Text"), "50");
  EXPECT_TRUE(Find(d, "jinbi")->activeSelf());
  EXPECT_FALSE(Find(d, "xingxing")->activeSelf());
  EXPECT_TRUE(Find(d, "SceneObject/yifu_1")->activeSelf());
  EXPECT_EQ(Plays("click_btn"), 1);

  // Too little: the toast, and nothing taken, stored or opened.
  Tap(*Find(d, "ok"));
  EXPECT_EQ(wallet->jinbibuzu->text(), "金币不足");
  EXPECT_EQ(prefs::GetInt("Coin"), 49);
  EXPECT_FALSE(wallet->IsDressUpItemUnLock("yifu_1"));
  EXPECT_TRUE(gold->btnEntity);
  EXPECT_TRUE(dialog->GetComponent<ViewItemDisplay>()->isShowing());

  // The star lock at exactly its price: paid down to 0, stored, opened, the dialog hidden.
  StepFor(1.6);
  Tap(*stars->btnEntity);
  // Opening the dialog for another item has to hide the preview of the one before.
  EXPECT_FALSE(Find(d, "SceneObject/yifu_1")->activeSelf());
  EXPECT_TRUE(Find(d, "SceneObject/yifu_2")->activeSelf());
  EXPECT_TRUE(Find(d, "xingxing")->activeSelf());
  Tap(*Find(d, "ok"));
  EXPECT_EQ(prefs::GetInt("xingxing"), 0);
  // The unlocked keys are stored as one text with a comma after each key.
  EXPECT_EQ(prefs::GetString("dressUpSaveKey"), "yifu_2,");
  EXPECT_FALSE(stars->btnEntity);
  EXPECT_TRUE(OwnHandlersOn(*stars));
  // The overlay is gone right after the tap, but the dialog is given time to close.
  StepFor(1.0);
  EXPECT_FALSE(dialog->GetComponent<ViewItemDisplay>()->isShowing());
  // Paying with stars leaves the coins as they were.
  EXPECT_EQ(prefs::GetInt("Coin"), 49);

  // A lock whose key is unlocked when it is created makes no overlay and leaves the item usable.
  auto again = Item<GoldCoinLockBtn2>("yifu_2", 5);
  // This waits longer than the 0.15 seconds after which the first lock's handlers were found off,
  // so a late switch-off would be noticed.
  StepFor(0.2);
  EXPECT_FALSE(again->btnEntity);
  EXPECT_TRUE(OwnHandlersOn(*again));
}

TEST_F(LocksTest, ShopCardsShowTheirRecordsTryTheItemOnAndPayWithTheirButton) {
  prefs::SetInt("Coin", 300);
  auto card = Item<GoldCoinLockBtn_shop>("qunzi_1");
  auto& c = *card->btnEntity;
  EXPECT_EQ(TextOf(c, "Text"), "蓬蓬裙");
  // The record's type is "1_2", which names two tags, so both slots are shown.
  EXPECT_TRUE(Find(c, "tip/0")->activeSelf());
  EXPECT_TRUE(Find(c, "tip/1")->activeSelf());
  EXPECT_TRUE(Find(c, "jinbi")->activeSelf());
  EXPECT_FALSE(Find(c, "xingxing")->activeSelf());
  EXPECT_EQ(TextOf(c, "jinbi/Text"), "200");
  // The helper set a price of 1; the shop record's 200 has replaced it.
  EXPECT_EQ(card->coinSpend, 200);
  EXPECT_TRUE(log_.Contains("蓬蓬裙"));

  Tap(c);
  EXPECT_EQ(model_->worn, (std::vector<std::string>{"qunzi_1"}));
  EXPECT_EQ(Plays("click_btn"), 1);
  Tap(*Find(c, "buy"));
  // 300 - 200 leaves 100, so the tap that tried the item on cost nothing.
  EXPECT_EQ(prefs::GetInt("Coin"), 100);
  EXPECT_TRUE(MyGameManager::Instance()->IsDressUpItemUnLock("qunzi_1"));
  Step();
  // Only the "buy" button goes. The card stays, whereas a plain lock loses its overlay once paid.
  EXPECT_FALSE(Find(c, "buy"));
  EXPECT_TRUE(card->btnEntity);

  // A video-marked price shows the mark and keeps the object's price; a free one shows no price.
  auto video = Item<GoldCoinLockBtn_shop>("xiezi_1", 7);
  EXPECT_TRUE(Find(*video->btnEntity, "buy/ad")->activeSelf());
  // The shop table holds -1 for "xiezi_1", which is a mark and not an amount, so the 7 given here
  // stays.
  EXPECT_EQ(video->coinSpend, 7);
  auto free = Item<GoldCoinLockBtn2_shop>("toushi_1", 3);
  EXPECT_FALSE(Find(*free->btnEntity, "jinbi")->activeSelf());
  EXPECT_FALSE(Find(*free->btnEntity, "xingxing")->activeSelf());
  // One tag hides the second slot.
  EXPECT_FALSE(Find(*free->btnEntity, "tip/1")->activeSelf());

  // An unlocked card stays as a label, without its buy button, and still tries the item on.
  auto label = Item<GoldCoinLockBtn_shop>("qunzi_1");
  Step();
  EXPECT_FALSE(Find(*label->btnEntity, "buy"));
  EXPECT_EQ(TextOf(*label->btnEntity, "Text"), "蓬蓬裙");
}

TEST_F(LocksTest, MissingRecordsAndAMissingDialogAreLoggedAndTheLockStays) {
  prefs::SetInt("Coin", 1000);
  auto card = Item<GoldCoinLockBtn_shop>("nosuch", 9);
  EXPECT_TRUE(log_.Contains("no shop price record for \"nosuch\""));
  EXPECT_TRUE(log_.Contains("no costume record for \"nosuch\""));
  EXPECT_EQ(TextOf(*card->btnEntity, "Text"), "");
  // With no record to read, the card keeps the price set on the object and leaves the name empty.
  EXPECT_EQ(card->coinSpend, 9);
  EXPECT_TRUE(Find(*card->btnEntity, "buy"));

  auto plain = Item<GoldCoinLockBtn>("nosuch2", 10);
  Tap(*plain->btnEntity);
  EXPECT_TRUE(log_.Contains("no confirm dialog in the scene"));
  // The dialog is created after the lock and still gets its next tap, so the lock looks for it
  // when tapped and not just once at the start.
  auto dialog = Dialog();
  Tap(*plain->btnEntity);
  EXPECT_TRUE(log_.Contains("XuanZe: no costume record for \"nosuch2\""));
  EXPECT_FALSE(dialog->GetComponent<ViewItemDisplay>()->isShowing());
  // The failed opening left no lock chosen, so "ok" only logs: the 1000 coins and the lock are
  // still there.
  Tap(*Find(dialog->gameObject(), "ok"));
  EXPECT_TRUE(log_.Contains("\"ok\" without a lock"));
  EXPECT_EQ(prefs::GetInt("Coin"), 1000);
  EXPECT_TRUE(plain->btnEntity);
}

}  // namespace
