// The daily sign-in of the shipped map, played by touch from a first start on the injected clock:
// the rewards reach the stored wallet and the counters a child sees, and a day opens once.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/my_game_manager.h"
#include "data/sign_in.h"
#include "platform/datetime.h"
#include "platform/prefs.h"
#include "presentation/item_select_effect.h"
#include "presentation/view_item_display.h"
#include "support/shipped_fixture.h"

namespace {

namespace prefs = engine::prefs;
using engine::DateTime;

class DailySignInTest : public testing_support::ShippedAppTest {
 protected:
  static std::filesystem::path Script(const std::string& name) {
    return std::filesystem::path(GAME_SOURCE_ASSETS).parent_path() / "tests/apps/scripts" / name;
  }
  // The map entered at `now`, its curtain and first frames over.
  void EnterMap(DateTime now) {
    DateTime::SetNowOverride(now);
    ASSERT_TRUE(engine().LoadScene("Map"));
    StepFor(1);
  }
  static engine::GameObject& Day(int day) {
    return *engine::Find("SignInCanvas/SignIn/Day" + std::to_string(day));
  }
  static bool Open(int day) { return Day(day).GetComponent<engine::Button>()->enabled(); }
  static int OpenDays() {
    int n = 0;
    for (int d = 1; d <= 7; ++d)
      n += Open(d) ? 1 : 0;
    return n;
  }
  static engine::GameObject& Part(int day, const char* child) {
    return Day(day).transform().Find(child)->gameObject();
  }
  static std::string Countdown(int day) {
    engine::GameObject& label = Part(day, "jishiqi");
    return label.activeSelf() ? label.GetComponent<engine::Text>()->text() : "";
  }
  static bool PanelShowing() {
    auto panel = engine::Find("SignInCanvas/SignIn");
    return panel && panel->GetComponent<game::ViewItemDisplay>()->isShowing();
  }
  static std::string Counter(const engine::Ref<engine::Text>& text) { return text->text(); }
};

TEST_F(DailySignInTest, TheFirstDayPaysTheWalletOnceAndTheNextDayOpensTheStars) {
  EnterMap({2026, 3, 1, 10, 0, 0});
  // The map holds the wallet: a first start's coins and stars are on its counters.
  auto wallet = game::MyGameManager::Instance();
  ASSERT_TRUE(wallet);
  EXPECT_EQ(Counter(wallet->text_jinbi), "7600");
  EXPECT_EQ(Counter(wallet->text_xingxing), "0");
  EXPECT_FALSE(engine::Find("SignInCanvas/SignIn")) << "the panel waits for its button";

  ASSERT_TRUE(PlayScript(Script("sign_in_open.json")));
  ASSERT_TRUE(PanelShowing());
  EXPECT_EQ(OpenDays(), 1);
  EXPECT_TRUE(Open(1));
  EXPECT_EQ(game::ItemSelectEffectBG::instance->transform().parent(), &Day(1).transform());

  ASSERT_TRUE(PlayScript(Script("sign_in_claim_day1.json")));
  EXPECT_TRUE(log_.Contains("获得金币1"));
  EXPECT_EQ(prefs::GetInt("Coin"), 8100);
  EXPECT_EQ(prefs::GetInt("signNum"), 1);
  EXPECT_EQ(prefs::GetString("signData"), "2026-03-01 10:00:00");
  EXPECT_FALSE(Open(1));
  EXPECT_FALSE(game::ItemSelectEffectBG::instance);
  StepFor(1.0);
  EXPECT_EQ(Countdown(1), "14:59");
  EXPECT_EQ(Counter(wallet->text_jinbi), "8100");
  EXPECT_FALSE(Part(1, "duihao").activeSelf()) << "the tick comes on a later day";

  // Closed and opened again in the same visit: the countdown went on meanwhile, nothing opens.
  ASSERT_TRUE(PlayScript(Script("sign_in_close.json")));
  EXPECT_FALSE(PanelShowing());
  StepFor(3);
  ASSERT_TRUE(PlayScript(Script("sign_in_open.json")));
  EXPECT_TRUE(PanelShowing());
  // 14:59, then the close's 0.8 s, 3 s and the opening's 0.8 s.
  EXPECT_EQ(Countdown(1), "14:55");
  EXPECT_EQ(OpenDays(), 0);

  // The map entered again later the same day: the tick, no open day, and a tap on day 2 pays
  // nothing.
  EnterMap({2026, 3, 1, 22, 30, 0});
  ASSERT_TRUE(PlayScript(Script("sign_in_open.json")));
  EXPECT_TRUE(Part(1, "duihao").activeSelf());
  EXPECT_EQ(OpenDays(), 0);
  ASSERT_TRUE(PlayScript(Script("sign_in_claim_day2.json")));
  StepFor(1);
  EXPECT_EQ(prefs::GetInt("xingxing"), 0);
  EXPECT_EQ(prefs::GetInt("signNum"), 1);
  EXPECT_EQ(Countdown(2), "");

  // The next calendar day opens day 2, whose stars reach the star counter.
  EnterMap({2026, 3, 2, 8, 0, 0});
  ASSERT_TRUE(PlayScript(Script("sign_in_open.json")));
  EXPECT_TRUE(Open(2));
  ASSERT_TRUE(PlayScript(Script("sign_in_claim_day2.json")));
  StepFor(1.0);
  EXPECT_EQ(prefs::GetInt("xingxing"), 5);
  EXPECT_EQ(prefs::GetInt("Coin"), 8100);
  EXPECT_EQ(prefs::GetInt("signNum"), 2);
  EXPECT_EQ(Counter(wallet->text_xingxing), "5");
  EXPECT_EQ(Countdown(2), "14:59");
}

// The wallet's coin box, opened from its counter on the map, claims and closes again.
TEST_F(DailySignInTest, TheWalletsCoinBoxOpensFromItsCounterAndCloses) {
  EnterMap({2026, 3, 1, 10, 0, 0});
  auto wallet = game::MyGameManager::Instance();
  ASSERT_TRUE(wallet);
  auto box = wallet->jinbikuang->GetComponent<game::ViewItemDisplay>();
  EXPECT_FALSE(box->isShowing());
  ASSERT_TRUE(PlayScript(Script("wallet_box_open.json")));
  EXPECT_TRUE(box->isShowing());
  EXPECT_EQ(prefs::GetInt("Coin"), 7800);
  EXPECT_EQ(Counter(wallet->text_jinbi), "7800");
  ASSERT_TRUE(PlayScript(Script("wallet_box_close.json")));
  EXPECT_FALSE(box->isShowing());
  EXPECT_FALSE(wallet->jinbikuang->GetComponent<engine::CanvasGroup>()->blocksRaycasts());
}

}  // namespace
