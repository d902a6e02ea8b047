/*
 * Builds small item hierarchies with reward locks on them, taps the locks and lets a scripted
 * plug-in report how each video ended. A finished video removes the lock's overlay and records its
 * key, in a static run list or also in the preferences; later locks read those records when they
 * wake. Since the lists are static, the fixture clears them around each test. The shop card test
 * goes without videos: its buy button unlocks the item in the wallet directly.
 */
#include "ads/reward_locks.h"

#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "data/data_fixture.h"
#include "data/my_game_manager.h"
#include "games/dress_up/dress_data.h"
#include "games/dress_up/dress_up_item.h"
#include "games/dress_up/dress_up_system.h"
#include "interaction/pointer_down.h"
#include "platform/event_bus.h"
#include "platform/prefs.h"
#include "support/ad_fixture.h"

namespace {

using game::ADType;
using game::MyADManager;
using game::RewardBtn;
using game::RewardBtn2;
using game::RewardBtnEvent;
namespace prefs = engine::prefs;

// Stands in for the dress-up model: records what is put on.
class FakeModel : public game::DressUpSystemCreate3 {
 public:
  // Keeps order and repeats, so a test can tell an item put on twice from one put on once.
  std::vector<std::string> worn;
  void ChangeItem(const engine::Ref<game::DressUpDataItem>& tag, bool) override {
    worn.push_back(tag->itemName);
  }
};

// Shared setting for the lock tests: a named scene, a canvas with a list on it, and a plug-in that
// reports a ready video when asked for one.
class RewardLocksTest : public testing_support::AdTest {
 protected:
  RewardLocksTest() {
    game::Globe::ResetRun();
    game::LoadJson::LoadAll();
    // The lists are static, and a key left by an earlier test would open a lock here as soon as it
    // wakes.
    RewardBtn::usedKeyList.clear();
    RewardBtn2::usedKeyList.clear();
    game::RewardBtn_shop::usedKeyList.clear();
    RewardBtnEvent::e = RewardBtnEvent();
    // The scene name becomes the first part of the hierarchy key that UpdateKey builds, so the
    // expected keys below depend on it.
    EnterScene("装扮");
    canvas_ = MakeCanvas("Canvas");
    list_ = MakeRect("List", canvas_->transform(), {}, {1000, 300});
    // The plug-in answers by rule: a video is ready once asked for, and each video it shows
    // ends as the test says.
    plugin().SetDefaultObject("MyADManager");
    plugin().On("IsRewardVideoReady", "RewardSuccess");
  }
  ~RewardLocksTest() override {
    // Cleared again on the way out, because static lists outlive the fixture and other tests in
    // the same process would see the keys.
    RewardBtn::usedKeyList.clear();
    RewardBtn2::usedKeyList.clear();
    game::RewardBtn_shop::usedKeyList.clear();
    game::objxl::Clear();
  }

  // A cell (child of List/Content) holding an item with its own tap handlers and the lock L.
  template <class L>
  engine::Ref<L> Cell(const std::string& cell, const std::string& item,
                      const std::function<void(L&)>& setup = {}) {
    // The first call makes Content and later calls reuse it, so the cells become siblings with
    // rising indexes. The nesting is List, Content, cell, item, which puts List three levels above
    // a lock.
    engine::Transform* content = list_->Find("Content");
    if (!content) content = &*MakeRect("Content", *list_, {}, {1000, 300});
    auto cellRect = MakeRect(cell, *content, {}, {200, 260});
    auto rect = MakeRect(item, *cellRect, {}, {200, 260});
    engine::GameObject& go = rect->gameObject();
    // Kept inactive until the components and fields are in place, because the lock reads its
    // fields and the recorded keys on waking. Whether it gets an overlay is already settled when
    // the last SetActive returns.
    go.SetActive(false);
    go.AddComponent<engine::Button>();
    go.AddComponent<game::PointerDown>();
    auto lock = go.AddComponent<L>();
    if (setup) setup(*lock);
    go.SetActive(true);
    return lock;
  }

  // Asks for a video until the plug-in has one, then lets it end with `end`.
  void Watch(const std::function<void()>& tap, const std::string& end) {
    tap();  // none ready yet: the plug-in is asked and answers
    StepFrames(2);
    StepFor(1.1, 0.1);  // past the one-second limiter
    // Added between the two taps, so that the ending passed in belongs to the video the second tap
    // shows.
    plugin().AddRule({"ShowRewardVideo", {{end}}, 1});
    tap();
    StepFrames(2);
  }

  // The overlay object is the locked state: the reference is empty once the lock has opened, or
  // where none was made.
  static bool Locked(const engine::Ref<RewardBtn>& lock) { return bool(lock->btnEntity); }

  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<engine::RectTransform> list_;
};

TEST_F(RewardLocksTest, AWatchedVideoOpensTheLockAndAClosedOneKeepsIt) {
  auto ad = MakeAd(ADType::Google);
  auto tapped = Cell<RewardBtn>("Cell0", "Lock");
  auto sameType = Cell<RewardBtn>("Cell1", "Lock");
  Step();
  ASSERT_TRUE(Locked(tapped));
  // The suffix shows that the overlay is a copy instantiated from a prefab.
  EXPECT_EQ(tapped->btnEntity->name(), "RewardAdBtnPrefab(Clone)");
  EXPECT_EQ(tapped->typeKey, "List") << "three levels up";
  std::vector<std::string> finished;
  engine::events::Subscribe<RewardBtnEvent>([&](const RewardBtnEvent& e) {
    if (e.EventName == "FinishReward") finished.push_back(e.rewardKey);
  });
  // Looks the overlay up at each tap, so it must not be called after the lock has opened and
  // btnEntity is empty.
  auto tap = [&] { tapped->btnEntity->GetComponent<engine::Button>()->onClick.Invoke(); };

  Watch(tap, "RewardClose");
  EXPECT_TRUE(Locked(tapped)) << "closed early";
  EXPECT_TRUE(finished.empty());

  // The last tap inside Watch started the limiter again, so another 1.1 s must pass before the
  // next one counts.
  StepFor(1.1, 0.1);
  // Reports a ready video by hand, so the next tap shows it straight away instead of asking first.
  ASSERT_TRUE(Callback("RewardSuccess"));
  // One video reports its end twice. The second report must add neither a key to the run list nor
  // another FinishReward event.
  plugin().AddRule({"ShowRewardVideo", {{"RewardFinish"}, {"RewardFinish", "", 2}}, 1});
  tap();
  StepFrames(3);
  EXPECT_FALSE(Locked(tapped));
  EXPECT_FALSE(Locked(sameType)) << "the same item type opens too";
  EXPECT_EQ(RewardBtn::usedKeyList, std::vector<std::string>{"Lock"});
  EXPECT_EQ(finished, std::vector<std::string>{"Lock"}) << "one reward for a repeated end";
  // Both locks are open now, but isFinish marks just the one whose video was watched; the other
  // opened because its key matches.
  EXPECT_TRUE(tapped->isFinish);
  EXPECT_FALSE(sameType->isFinish);

  // "RefreshAll" carries the last finish's key and object.
  std::string refreshedKey;
  engine::events::Subscribe<RewardBtnEvent>([&](const RewardBtnEvent& e) {
    if (e.EventName == "RefreshAll") refreshedKey = e.rewardKey + "/" + e.clickGO->name();
  });
  RewardBtn::RefreshAll();
  // The part before the slash is the reward key and the part after it the name of the tapped
  // object; here both are "Lock".
  EXPECT_EQ(refreshedKey, "Lock/Lock");
}

TEST_F(RewardLocksTest, HonorOpensOnlyTheTappedLockAndRefreshesOffersAfterTheVideo) {
  auto ad = MakeAd(ADType::Honor);
  auto tapped = Cell<RewardBtn>("Cell0", "Lock", [](RewardBtn& l) { l.SaveKey = true; });
  auto other = Cell<RewardBtn>("Cell1", "Lock2");
  auto badge = engine::GameObject::Create("Badge");
  auto display = engine::GameObject::Create("Display")->AddComponent<game::RewardBtnDisplay>();
  // The badge follows the ready state through the test: off at first, on after the first tap
  // brings a ready video, off again once the second tap shows it.
  display->targetGO = {badge};
  Step();
  EXPECT_FALSE(badge->activeSelf()) << "no video ready";
  // On this channel the flag is off after the first frame, whereas in the Google test above two
  // locks with one name open together.
  EXPECT_FALSE(tapped->isUnlockSameType);
  auto tap = [&] { tapped->btnEntity->GetComponent<engine::Button>()->onClick.Invoke(); };
  tap();
  StepFrames(2);
  EXPECT_TRUE(badge->activeSelf()) << "a ready video is offered again";
  StepFor(1.1, 0.1);
  plugin().AddRule({"ShowRewardVideo", {{"RewardFinish"}}, 1});
  tap();
  StepFrames(2);
  EXPECT_FALSE(Locked(tapped));
  EXPECT_TRUE(Locked(other));
  // With SaveKey set, the key goes into the preferences as 1 under the item's name, where it
  // outlasts the run list.
  EXPECT_EQ(prefs::GetInt("Lock"), 1) << "kept for good";
  EXPECT_FALSE(badge->activeSelf()) << "the video's start used the ready one";
  (void)ad;
}

TEST_F(RewardLocksTest, ALockGoneBeforeItsVideoEndsIsNotOpened) {
  auto ad = MakeAd(ADType::Google);
  auto lock = Cell<RewardBtn>("Cell0", "Lock");
  Step();
  auto tap = [&] { lock->btnEntity->GetComponent<engine::Button>()->onClick.Invoke(); };
  tap();
  StepFrames(2);
  StepFor(1.1, 0.1);
  // No rule answers ShowRewardVideo in this test, so the video stays open until the callback below
  // ends it.
  tap();
  // Destroys the whole cell, and with it the lock and its overlay, while the video is still
  // pending.
  engine::DestroyImmediate(lock->transform().parent()->gameObject());
  ASSERT_TRUE(Callback("RewardFinish"));
  EXPECT_TRUE(RewardBtn::usedKeyList.empty());
  // The late finish must not reach through a reference to the destroyed lock, which would show up
  // as a logged handle error.
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "handle"));
  (void)ad;
}

TEST_F(RewardLocksTest, RecordedKeysAndTheHierarchyKey) {
  auto ad = MakeAd(ADType::Google);
  // Both records have to exist before the cells are built, because a lock looks for its key on
  // waking.
  RewardBtn::usedKeyList = {"Run"};
  prefs::SetInt("Saved", 1);
  auto run = Cell<RewardBtn>("Cell0", "Run");
  auto saved = Cell<RewardBtn>("Cell1", "Saved", [](RewardBtn& l) { l.SaveKey = true; });
  // Same name as the saved lock, but without SaveKey the stored 1 is not consulted, so this one
  // stays locked.
  auto unsaved = Cell<RewardBtn>("Cell2", "Saved");  // the run list does not hold it
  EXPECT_FALSE(Locked(run));
  EXPECT_FALSE(Locked(saved));
  EXPECT_TRUE(Locked(unsaved));

  // Init uses the hierarchy key, with the values of a DataInt below the lock.
  auto cell = Cell<RewardBtn>("Cell3", "Lock");
  cell->UpdateKey();
  // Scene name and ancestors' names are joined by single underscores, and a double one sets off
  // the item's own name.
  EXPECT_EQ(cell->key, "装扮_Canvas_List_Content_Cell3__Lock");
  auto data = MakeRect("Data", cell->transform())->gameObject().AddComponent<game::DataInt>();
  data->intValue1 = 2;
  data->intValue2 = 7;
  // Recorded before Init on purpose: Init rebuilds the key with 2 and 7 appended, finds it in the
  // run list and takes away the overlay made on waking.
  RewardBtn::usedKeyList.push_back("装扮_Canvas_List_Content_Cell3__Lock_2_7");
  cell->Init();
  EXPECT_EQ(cell->key, "装扮_Canvas_List_Content_Cell3__Lock_2_7");
  EXPECT_TRUE(cell->isUsed);
  EXPECT_FALSE(Locked(cell));
  (void)ad;
}

TEST_F(RewardLocksTest, CheckLocksEverySecondCell) {
  std::vector<engine::Ref<RewardBtn>> locks;
  // With AutoCreate off nothing is made on waking, so each result below comes from the explicit
  // Init call.
  for (int i = 0; i < 4; ++i)
    locks.push_back(Cell<RewardBtn>("Cell" + std::to_string(i), "Lock" + std::to_string(i),
                                    [](RewardBtn& l) { l.AutoCreate = false; }));
  std::string pattern;
  for (auto& lock : locks) {
    lock->Init();
    pattern += Locked(lock) ? "1" : "0";
  }
  // Cells 0 and 2 stay open, cells 1 and 3 are locked.
  EXPECT_EQ(pattern, "0101");
  // A DataInt decides instead of the cell's index.
  MakeRect("Data", locks[0]->transform())->gameObject().AddComponent<game::DataInt>()->intValue1 =
      3;
  // Cell 0 was left open by its index; the value 3 now locks it, just as index 3 locked the last
  // cell.
  locks[0]->Init();
  EXPECT_TRUE(Locked(locks[0]));
}

TEST_F(RewardLocksTest, TheSecondLocksOverlayLetsTouchesThrough) {
  auto ad = MakeAd(ADType::Google);
  auto lock = Cell<RewardBtn2>("Cell0", "Item");
  int itemTaps = 0;
  lock->GetComponent<engine::Button>()->onClick.AddListener([&] { ++itemTaps; });
  lock->gameObject().AddComponent<engine::Image>();
  Step();
  ASSERT_TRUE(lock->btnEntity);
  EXPECT_FALSE(lock->btnEntity->GetComponent<engine::Button>());
  // Goes through the touch system instead of invoking onClick, so an overlay that swallowed the
  // touch would leave itemTaps at 0.
  touch_.TapOn("Item");
  EXPECT_EQ(itemTaps, 1);
  // Its own run list.
  lock->FinishAction();
  // FinishAction was called directly, so the key is recorded here without any video having been
  // shown.
  EXPECT_EQ(RewardBtn2::usedKeyList, std::vector<std::string>{"Item"});
  EXPECT_TRUE(RewardBtn::usedKeyList.empty());
  (void)ad;
}

TEST_F(RewardLocksTest, LocksWorkInTheBuildsTheyAreMeantFor) {
  struct Case {
    bool withAd;
    ADType channel;
    bool always, google;
    bool locked;
  };
  // The first and third rows differ in channel alone: the Google flag has no effect on Oppo. The
  // fourth shows alwaysActive locking there without it, and the last that the Google flag does
  // nothing without an ad manager.
  const Case cases[] = {{true, ADType::Google, false, true, true},
                        {true, ADType::Google, false, false, false},
                        {true, ADType::Oppo, false, true, false},
                        {true, ADType::Oppo, true, false, true},
                        {false, ADType::Google, false, true, false}};
  int i = 0;
  for (const auto& c : cases) {
    // Clears what the previous row's manager left behind, so that the row without a manager really
    // runs without one.
    MyADManager::ResetRun();
    engine::Ref<MyADManager> ad;
    if (c.withAd) ad = MakeAd(c.channel);
    auto lock =
        Cell<RewardBtn>("Cell" + std::to_string(i), "L" + std::to_string(i), [&](RewardBtn& l) {
          l.alwaysActive = c.always;
          l.isActiveWhenGoogle = c.google;
        });
    // Raised before the check, so a failure message numbers the rows from 1.
    ++i;
    EXPECT_EQ(Locked(lock), c.locked) << i;
    if (ad) engine::DestroyImmediate(ad->gameObject());
  }
}

TEST_F(RewardLocksTest, TheShopCardsBuyOpensTheItemAtOnce) {
  auto model = engine::GameObject::Create("model")->AddComponent<FakeModel>();
  auto card = [&](const std::string& key) {
    auto rect = MakeRect(key, canvas_->transform(), {}, {200, 260});
    engine::GameObject& go = rect->gameObject();
    // Inactive while it is put together, as in Cell: the shop lock checks on waking whether the
    // item is already open.
    go.SetActive(false);
    go.AddComponent<engine::Button>();
    go.AddComponent<game::PointerDown>();
    go.AddComponent<game::DressUpDataItem>()->itemName = key;
    go.AddComponent<game::DressUpClass2BtnClick>()->modelManager = &model->gameObject();
    auto shop = go.AddComponent<game::RewardBtn_shop>();
    go.SetActive(true);
    return shop;
  };
  auto wallet = game::MyGameManager::Instance();
  // Has to come before the first card is built; that card then wakes with its item open and gets
  // no buy button.
  wallet->AddDressUpKey("yifu_1");
  auto open = card("yifu_1");
  auto locked = card("xiezi_1");
  ASSERT_TRUE(locked->buy);
  EXPECT_FALSE(open->buy) << "an open item's card has no buy button";
  // The overlay shows the item's display name, not its key xiezi_1.
  EXPECT_EQ(locked->btnEntity->transform()
                .Find("Text")
                ->gameObject()
                .GetComponent<engine::Text>()
                ->text(),
            "水晶鞋");
  EXPECT_TRUE(locked->btnEntity->transform().Find("buy/ad")->gameObject().activeSelf());
  StepFor(0.15, 0.05);
  EXPECT_TRUE(open->GetComponent<engine::Button>()->enabled());
  // While the item is locked its own button is switched off and taps are handled by the overlay's
  // button; buying switches it on again.
  EXPECT_FALSE(locked->GetComponent<engine::Button>()->enabled());

  locked->btnEntity->GetComponent<engine::Button>()->onClick.Invoke();  // tried on, not opened
  EXPECT_FALSE(wallet->IsDressUpItemUnLock("xiezi_1"));
  StepFor(1, 0.1);  // past the dress-up taps' limiter
  // Unlocks without any video: this test makes no ad manager, and the wallet holds the key as soon
  // as the call returns.
  locked->buy->onClick.Invoke();
  EXPECT_TRUE(wallet->IsDressUpItemUnLock("xiezi_1"));
  EXPECT_FALSE(locked->buy);
  EXPECT_TRUE(locked->GetComponent<engine::Button>()->enabled());
  // One entry from trying the item on through the overlay, one from buying it.
  EXPECT_EQ(model->worn, (std::vector<std::string>{"xiezi_1", "xiezi_1"}));
}

}  // namespace
