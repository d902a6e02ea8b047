/*
 * Checks the counters and services that add and take away coins, golds and diamonds: what they
 * store, what they show and where their sums stop. Several of them share the stored "Coin" key, so
 * the tests set it directly and read it back after each change. Labels roll and some gains land
 * late, so a shown number can trail the stored one, and the tests advance time before looking at
 * it.
 */
#include "data/gold_coin.h"

#include <limits>

#include "data/data_fixture.h"
#include "data/save_data_manager.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "presentation/reward_marks.h"

using namespace game;
namespace prefs = engine::prefs;

namespace {

class GoldCoinTest : public data_tests::DataTest {
 protected:
  engine::Ref<engine::Text> Label(const char* name, engine::Transform& parent) {
    return MakeRect(name, parent)->gameObject().AddComponent<engine::Text>();
  }
};

// The wallet starts at 1000 and the label does not: the store reaches 1010 at once, while the
// label rolls from 0 through 5 to 10, the sum of the amounts alone.
TEST_F(GoldCoinTest, JinBiRollsToTheRunningSumOfItsAmountsAndStoresEachChange) {
  prefs::SetInt("Coin", 1000);
  auto counter = engine::GameObject::Create("JinBi")->AddComponent<JinBi>();
  counter->text = Label("Text", counter->transform());
  counter->text1 = Label("Text (1)", counter->transform());
  // Both hold straight after the component is added, before the test steps a frame.
  EXPECT_EQ(counter->gameObject().scene(), &engine().persistentScene());
  EXPECT_EQ(JinBi::instance(), counter);
  counter->DigitalAnimation(5);
  counter->DigitalAnimation(5);
  EXPECT_EQ(counter->text1->text(), "+5");
  EXPECT_EQ(prefs::GetInt("Coin"), 1010);
  // The rolls queue: the first is still on its way to 5 while both changes are stored.
  StepFor(0.25);
  // The bounds are strict, so the first roll must have started and must still be running after a
  // quarter of a second.
  const int midway = std::stoi(counter->text->text());
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 5);
  StepFor(0.7);
  EXPECT_EQ(counter->text->text(), "10");
  // A change of 0 leaves the "+5" of the last real change in place, but its sound still plays,
  // which makes three.
  counter->DigitalAnimation(0);
  EXPECT_EQ(counter->text1->text(), "+5");
  EXPECT_EQ(Plays("扣钱"), 3);

  // A second counter of the same class goes; the twin class keeps its own.
  auto second = engine::GameObject::Create("JinBi2")->AddComponent<JinBi>();
  auto twin = engine::GameObject::Create("BlackView")->AddComponent<BlackView>();
  // The second counter is given a frame to go before its reference is tested.
  Step();
  EXPECT_FALSE(second);
  EXPECT_TRUE(twin);
}

// The other counters over coins never wrap either: the rolling counter keeps the wallet's rule
// (no spend below 0), the older services and the save manager may still go into debt.
TEST_F(GoldCoinTest, CounterSumsStopAtTheIntLimits) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  struct RollCase {
    int stored;
    int amount;
    int expected;
  };
  // In order: 12 on top of kMax - 5 would pass the limit by 7 and stops at kMax; 5 - 20 stops at 0
  // and not at -15; kMax + kMin is -1 and also stops at 0; 0 + kMax reaches the limit exactly.
  for (const RollCase& c : {RollCase{kMax - 5, 12, kMax}, RollCase{5, -20, 0},
                            RollCase{kMax, kMin, 0}, RollCase{0, kMax, kMax}}) {
    SCOPED_TRACE(std::to_string(c.stored) + " " + std::to_string(c.amount));
    prefs::SetInt("Coin", c.stored);
    auto counter = engine::GameObject::Create("JinBi")->AddComponent<JinBi>();
    counter->text = Label("Text", counter->transform());
    // The label rolls from the counter's own sum and not from the wallet. Left at 0, the first
    // case would end on 12.
    counter->mOldScore = counter->newScore = c.stored;
    counter->DigitalAnimation(c.amount);
    EXPECT_EQ(prefs::GetInt("Coin"), c.expected);
    StepFor(0.7);
    EXPECT_EQ(counter->text->text(), std::to_string(c.expected));
    // Only one counter of the class may live, so this one has to be gone before the next turn
    // creates its own.
    engine::DestroyImmediate(counter->gameObject());
  }

  prefs::SetInt("Coin", kMax);
  auto service = GoldCoinManager::Instance();
  service->CoinAdd(10);
  EXPECT_EQ(prefs::GetInt("Coin"), kMax);
  // Taking away kMin means adding 2147483648, which does not fit in an int, so negating the amount
  // first would overflow.
  service->CoinReduce(kMin);
  EXPECT_EQ(prefs::GetInt("Coin"), kMax);
  prefs::SetInt("Coin", 0);
  // 0 - kMax is one above kMin, so it is stored exactly.
  service->CoinReduce(kMax);
  EXPECT_EQ(prefs::GetInt("Coin"), -kMax) << "a debt is kept";

  auto save = SaveDataManager::Instance();
  save->golds = kMax;
  save->GoldAdd(1);
  EXPECT_EQ(save->golds, kMax);
  // kMin + 2 - 5 lies three below the limit and stops at kMin. Adding kMax to that gives -1, which
  // fits and stays negative.
  save->diamondNum = kMin + 2;
  save->DiamondReduce(5);
  EXPECT_EQ(save->diamondNum, kMin);
  save->DiamondAdd(kMax);
  EXPECT_EQ(save->diamondNum, -1);
}

#ifdef GAME_DEBUG_SHORTCUTS
TEST_F(GoldCoinTest, DebugKeysAddCoinsAndWipeTheStore) {
  prefs::SetInt("Coin", 1);
  prefs::SetInt("other", 3);
  engine::GameObject::Create("JinBi")->AddComponent<JinBi>();
  Step();
  auto& in = engine::Input::system();
  // The key is down for one frame and released for the next, so it counts as one press. The coins
  // go from 1 to 13, so a press adds 12.
  in.SetKey(engine::KeyCode::C, true);
  Step();
  in.SetKey(engine::KeyCode::C, false);
  Step();
  EXPECT_EQ(prefs::GetInt("Coin"), 13);
  in.SetKey(engine::KeyCode::A, true);
  Step();
  EXPECT_FALSE(prefs::HasKey("Coin"));
  // This key has nothing to do with coins, so its loss shows that the whole store was wiped.
  EXPECT_FALSE(prefs::HasKey("other"));
}
#endif

TEST_F(GoldCoinTest, GoldCoinDisplayShowsTheNewTotalWithAFloatingWordOfTheChange) {
  auto canvas = MakeCanvas("Canvas");
  auto words =
      MakeRect("words", canvas->transform())->gameObject().AddComponent<WordFlowEffectManager>();
  auto word = MakeRect("word", words->transform())->gameObject().AddComponent<WordFlowEffect>();
  Label("Text", word->transform());
  word->MoveItem = &word->transform();
  // The word is a hidden template and stays as child 0. Copies come after it, so two children mean
  // one floating word, found at index 1.
  word->gameObject().SetActive(false);
  words->wordFlowEffects = {word};

  auto display = GoldCoinDisplay::Instance();
  display->valueTxt = Label("value", canvas->transform());
  // The change is worked out from the number on the label: 80 golds against "100" gives "-20".
  display->valueTxt->set_text("100");
  auto save = SaveDataManager::Instance();
  save->golds = 80;
  display->UpdateValue(true);
  EXPECT_EQ(display->valueTxt->text(), "80");
  auto copies = words->transform().childCount();
  ASSERT_EQ(copies, 2);
  auto copy = words->transform().GetChild(1);
  EXPECT_EQ(copy->gameObject().GetComponentInChildren<engine::Text>(true)->text(), "-20");
  // The label already says 80, so there is no change and no second word.
  display->UpdateValue(true);
  EXPECT_EQ(words->transform().childCount(), 2);
  // By now the copy has removed itself and the template is left.
  StepFor(4.1);
  EXPECT_EQ(words->transform().childCount(), 1);

  // A counter holding no number shows the total, with a warning and no word.
  display->valueTxt->set_text("abc");
  display->UpdateValue(true);
  EXPECT_EQ(display->valueTxt->text(), "80");
  EXPECT_TRUE(log_.Contains("not a whole number"));
  EXPECT_EQ(words->transform().childCount(), 1);

  // A change wider than an int is still told whole.
  display->valueTxt->set_text(std::to_string(std::numeric_limits<int>::min()));
  save->golds = std::numeric_limits<int>::max();
  display->UpdateValue(true);
  ASSERT_EQ(words->transform().childCount(), 2);
  EXPECT_EQ(words->transform()
                .GetChild(1)
                ->gameObject()
                .GetComponentInChildren<engine::Text>(true)
                ->text(),
            "+4294967295");
}

TEST_F(GoldCoinTest, TheOlderServicesWorkOnTheStoredCoins) {
  prefs::SetInt("Coin", 12345);
  auto canvas = MakeCanvas("Canvas");
  auto old = GoldCoinManagerOld::Instance();
  old->display = MakeRect("display", canvas->transform());
  old->coinCount = Label("count", *old->display);
  old->UpdateDisplay();
  // The old display stops at 9999, although 12345 is stored.
  EXPECT_EQ(old->coinCount->text(), "9999");
  prefs::SetInt("Coin", -4);
  old->UpdateDisplay();
  EXPECT_EQ(old->coinCount->text(), "0");
  EXPECT_TRUE(old->CoinIsEnough(0));
  EXPECT_FALSE(old->CoinIsEnough(1));
  // The gain lands about two seconds later: the store is untouched at 1.9 and changed at 2.1. The
  // debt of -4 counts as 0 when the 5 is added, so the result is 5 and not 1.
  old->CoinAdd(5);
  StepFor(1.9);
  EXPECT_EQ(prefs::GetInt("Coin"), -4);
  StepFor(0.2);
  EXPECT_EQ(prefs::GetInt("Coin"), 5);
  EXPECT_EQ(old->coinCount->text(), "5");

  auto service = GoldCoinManager::Instance();
  ASSERT_TRUE(service);
  Step();
  EXPECT_EQ(service->coinCount, 5);
  // 5 - 8 is stored as -3, while the service's own count stops at 0.
  service->CoinReduce(8);
  EXPECT_EQ(prefs::GetInt("Coin"), -3);
  EXPECT_EQ(service->coinCount, 0);
  EXPECT_TRUE(service->CoinIsEnough(0));
  service->TestAdd();
  EXPECT_EQ(service->coinCount, 10);
  EXPECT_EQ(Plays("金币"), 3);
}

}  // namespace
