/*
 * Drives a seven-day sign-in panel under a faked clock, then the item locks that ask for a
 * sign-in. The panel's progress lives in the prefs keys signNum and signData, so destroying and
 * rebuilding the panel within a test acts as a new visit that sees what earlier claims stored.
 * Open sets the clock first, builds the panel while inactive, then activates it and steps a frame;
 * the tests tap day buttons and read back ticks, countdowns, coins and stars. The lock test builds
 * its own objects and uses Save to unlock an item.
 */
#include "data/sign_in.h"

#include <locale>

#include "data/data_fixture.h"
#include "data/my_game_manager.h"
#include "games/dress_up/dress_up_item.h"
#include "interaction/pointer_down.h"
#include "platform/prefs.h"
#include "presentation/item_select_effect.h"

using namespace game;
namespace prefs = engine::prefs;
using engine::DateTime;

namespace {

// Groups thousands and writes a comma for the decimal point: a culture unlike the default one.
struct CommaNumbers : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character's value is the group size, so groups hold three digits and 2025 prints as
  // "2.025". A date written through this locale would no longer match the stored form.
  std::string do_grouping() const override { return "\3"; }
};

class SignInTest : public data_tests::DataTest {
 protected:
  // Opens the sign-in panel at `now`: seven day panels, each with its button (off), tick and
  // countdown label.
  engine::Ref<SignIn> Open(DateTime now) {
    // The old panel goes at once, so the next visit can take its state from prefs alone and not
    // from fields left in the component.
    if (panel_) engine::DestroyImmediate(panel_->gameObject());
    DateTime::SetNowOverride(now);
    if (!canvas_) canvas_ = MakeCanvas("Canvas");
    auto root = MakeRect("SignIn", canvas_->transform(), {}, {1400, 300});
    // Kept inactive until the seven days are attached, so the panel first becomes active with its
    // children complete.
    root->gameObject().SetActive(false);
    panel_ = root->gameObject().AddComponent<SignIn>();
    for (int day = 1; day <= 7; ++day) {
      auto p = MakeImage("day" + std::to_string(day), *root);
      auto button = p->gameObject().AddComponent<engine::Button>();
      button->set_enabled(false);
      // The listener captures this local copy by value. Capturing the fixture member instead would
      // follow panel_ to whatever panel a later Open puts there.
      engine::Ref<SignIn> s = panel_;
      button->onClick.AddListener([s, day] { s->OnBtnGetRewordClick(day); });
      MakeRect("duihao", p->transform())->gameObject().SetActive(false);
      auto label = MakeRect("jishiqi", p->transform());
      label->gameObject().AddComponent<engine::Text>();
      label->gameObject().AddComponent<Timer>()->jishiqi = &label->gameObject();
      label->gameObject().SetActive(false);
    }
    root->gameObject().SetActive(true);
    Step();
    return panel_;
  }
  // Days count from 1 and children from 0, so the day panels must stay the root's first seven
  // children in day order.
  engine::GameObject& Day(int day) { return panel_->transform().GetChild(day - 1)->gameObject(); }
  bool IsOpen(int day) { return Day(day).GetComponent<engine::Button>()->enabled(); }
  int Ticks() {
    int n = 0;
    for (int d = 1; d <= 7; ++d)
      n += Day(d).transform().Find("duihao")->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  // Returns the lowest day whose button is enabled; 0 matches the "none" value in the visit table.
  int OpenDay() {
    for (int d = 1; d <= 7; ++d)
      if (IsOpen(d)) return d;
    return 0;
  }
  // An inactive label yields "" whatever text it still holds, so an empty result means that no
  // countdown is on show.
  std::string Countdown(int day) {
    auto& label = Day(day).transform().Find("jishiqi")->gameObject();
    return label.activeSelf() ? label.GetComponent<engine::Text>()->text() : "";
  }
  void Tap(int day) { Day(day).GetComponent<engine::Button>()->onClick.Invoke(); }

  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<SignIn> panel_;
};

TEST_F(SignInTest, VisitsOverATableOfDaysOpenTheNextDayOncePerCalendarDay) {
  prefs::SetInt("Coin", 0);
  prefs::SetInt("xingxing", 0);
  // Rows run in order on the same prefs, so coins and stars are running totals. Day 1 adds 500
  // coins, day 2 adds 5 stars, day 5 adds 8 (5 to 13) and day 6 adds 600 coins (500 to 1100); days
  // 3, 4 and 7 add nothing.
  struct Visit {
    DateTime now;
    int ticks;  // shown when the panel opens
    int open;   // the day whose button opens (0: none)
    bool tap;   // claim it
    int coins;  // stored after the visit
    int stars;
  } visits[] = {
      {{2025, 3, 1, 10, 0, 0}, 0, 1, true, 500, 0},
      {{2025, 3, 1, 23, 59, 59}, 1, 0, false, 500, 0},  // same day: nothing opens
      {{2025, 3, 2, 0, 0, 1}, 1, 2, true, 500, 5},      // just past midnight
      {{2025, 3, 6, 12, 0, 0}, 2, 3, true, 500, 5},     // a missed day only delays
      {{2025, 3, 7, 9, 0, 0}, 3, 4, true, 500, 5},
      {{2025, 3, 8, 9, 0, 0}, 4, 5, true, 500, 13},
      {{2025, 3, 9, 9, 0, 0}, 5, 6, true, 1100, 13},
      {{2025, 3, 1, 9, 0, 0}, 6, 7, true, 1100, 13},  // the device date moved back
      {{2025, 3, 12, 9, 0, 0}, 7, 0, false, 1100, 13},
  };
  for (const auto& v : visits) {
    SCOPED_TRACE(v.now.ToString());
    Open(v.now);
    EXPECT_EQ(Ticks(), v.ticks);
    EXPECT_EQ(OpenDay(), v.open);
    // Checked before the tap, because the effect sits on the claimable day and a claim can remove
    // it, as the next test shows.
    if (v.open) {
      EXPECT_EQ(ItemSelectEffectBG::instance->transform().parent(), &Day(v.open).transform());
    }
    if (v.tap) Tap(v.open);
    EXPECT_EQ(prefs::GetInt("Coin"), v.coins);
    EXPECT_EQ(prefs::GetInt("xingxing"), v.stars);
    // Ticks were counted at opening, so a claim in this visit puts signNum one ahead of them.
    EXPECT_EQ(prefs::GetInt("signNum"), v.ticks + (v.tap ? 1 : 0));
  }
  // The last claim was made with the clock moved back to 1 March. An earlier date than the stored
  // one still opens the next day, and the final visit stores nothing because no day is left to
  // claim.
  EXPECT_EQ(prefs::GetString("signData"), "2025-03-01 09:00:00");
}

TEST_F(SignInTest, AClaimedDayReopensEveryFifteenMinutesForTenClaimsAVisit) {
  Open({2025, 5, 1, 8, 0, 0});
  Tap(1);
  EXPECT_TRUE(log_.Contains("获得金币1"));
  // This test stores no Coin value, so the balance starts at 7600, and day 1 adds its 500.
  EXPECT_EQ(prefs::GetInt("Coin"), 7600 + 500);
  EXPECT_FALSE(IsOpen(1));
  EXPECT_FALSE(ItemSelectEffectBG::instance);
  // Just over one second of the 15 minutes has passed, hence 14:59.
  StepFor(1.01);
  EXPECT_EQ(Countdown(1), "14:59");

  // The next day: day 2 claimed ten times, nine countdowns between the claims.
  Open({2025, 5, 2, 8, 0, 0});
  for (int claim = 1; claim <= 10; ++claim) {
    SCOPED_TRACE("claim " + std::to_string(claim));
    ASSERT_TRUE(IsOpen(2));
    Tap(2);
    EXPECT_FALSE(IsOpen(2));
    // The tenth claim starts no further countdown, so there is nothing left to wait for.
    if (claim == 10) break;
    // The countdown lasts 900 seconds. At 899.5 the label still reads 00:01, and the extra second
    // below passes the end, which hides the label and enables the button for the next claim.
    StepFor(899.5, 0.25);
    EXPECT_FALSE(IsOpen(2));
    EXPECT_EQ(Countdown(2), "00:01");
    StepFor(1.0, 0.25);
    EXPECT_EQ(Countdown(2), "");
  }
  // Ten claims at 5 stars give 50, while signNum counts day 2 once however often it is claimed.
  EXPECT_EQ(prefs::GetInt("xingxing"), 50);
  EXPECT_EQ(prefs::GetInt("signNum"), 2);
  // Even reached by hand, the claimed day is not signed or paid again today.
  panel_->OnBtnGetRewordClick(2);
  EXPECT_TRUE(log_.Contains("today is signed already"));
  EXPECT_EQ(prefs::GetInt("xingxing"), 50);
  EXPECT_EQ(prefs::GetInt("signNum"), 2);
  EXPECT_TRUE(Day(2).transform().Find("duihao")->gameObject().activeSelf());
  EXPECT_EQ(Countdown(2), "");
  // Longer than a full countdown, so a hidden one would have reopened the day by now.
  StepFor(901, 0.25);
  EXPECT_FALSE(IsOpen(2));
}

TEST_F(SignInTest, ASignOnlyDayIsSignedOncePerCalendarDay) {
  // Stands for two signed days with the last on the day before, which opens day 3 without playing
  // the first two.
  prefs::SetInt("signNum", 2);
  prefs::SetString("signData", "2025-06-01 20:00:00");
  Open({2025, 6, 2, 7, 30, 0});
  ASSERT_EQ(OpenDay(), 3);
  const int coins = prefs::GetInt("Coin");
  Tap(3);
  EXPECT_EQ(prefs::GetInt("signNum"), 3);
  EXPECT_EQ(prefs::GetString("signData"), "2025-06-02 07:30:00");
  // Day 3 pays nothing and starts no countdown, so its button stays enabled. Further taps play the
  // sound again, three in total, but neither sign nor pay.
  EXPECT_TRUE(IsOpen(3));
  Tap(3);
  Tap(3);
  EXPECT_EQ(prefs::GetInt("signNum"), 3);
  EXPECT_EQ(prefs::GetInt("Coin"), coins);
  EXPECT_EQ(Plays("ok"), 3);
}

TEST_F(SignInTest, TheStoredDateReadsBackAfterAChangeOfCultureAndAForeignTextCountsAsNoSign) {
  Open({2025, 12, 31, 23, 5, 9});
  Tap(1);
  const std::string stored = prefs::GetString("signData");
  EXPECT_EQ(stored, "2025-12-31 23:05:09");
  // The locale owns the new facet and deletes it. The previous global locale is kept so that it
  // can be put back below.
  const std::locale before =
      std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
  Open({2025, 12, 31, 23, 30, 0});
  EXPECT_EQ(prefs::GetString("signData"), stored);
  // Were the stored text unreadable in this locale, it would count as no sign and day 2 would be
  // open here.
  EXPECT_EQ(OpenDay(), 0);
  EXPECT_EQ(panel_->signData, (DateTime{2025, 12, 31, 23, 5, 9}));
  std::locale::global(before);

  // Written by another culture's form: logged, and the next day can be claimed.
  prefs::SetString("signData", "12/31/2025 11:05:09 PM");
  Open({2025, 12, 31, 23, 40, 0});
  EXPECT_TRUE(log_.Contains("it counts as the smallest date"));
  // The text names the same calendar day, yet day 2 opens because the date counts as the smallest
  // one. signNum is still 1, so day 1 is not offered again.
  EXPECT_EQ(OpenDay(), 2);
}

TEST_F(SignInTest, SignInLocksAskForTheSignAndOpenOnlyThroughSave) {
  auto canvas = MakeCanvas("Locks");
  auto model = engine::GameObject::Create("model");
  // The tag argument carries the lock type L, since a lambda's type parameter cannot be named in
  // an ordinary call. The object stays inactive until itemName and modelManager are set, so the
  // lock starts with both in place.
  auto make = [&](const std::string& key, auto tag) {
    using L = typename decltype(tag)::type;
    auto rect = MakeRect(key, canvas->transform(), {}, {200, 260});
    engine::GameObject& go = rect->gameObject();
    go.SetActive(false);
    go.AddComponent<engine::Button>();
    go.AddComponent<PointerDown>();
    go.AddComponent<DressUpDataItem>()->itemName = key;
    go.AddComponent<DressUpClass2BtnClick>()->modelManager = model;
    auto lock = go.AddComponent<L>();
    go.SetActive(true);
    Step();
    return lock;
  };
  auto wallet = MyGameManager::Instance();
  auto plain = make("maozi_1", std::type_identity<QianDaoLockBtn>{});
  ASSERT_TRUE(plain->btnEntity);
  plain->btnEntity->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(wallet->jinbibuzu->text(), "请签到获取");
  EXPECT_EQ(Plays("点击错误"), 1);

  auto card = make("maozi_1x", std::type_identity<QianDaoLockBtn_shop>{});
  EXPECT_TRUE(log_.Contains("no costume record for \"maozi_1x\""));
  auto named = make("maozi_1", std::type_identity<QianDaoLockBtn_shop>{});
  EXPECT_EQ(
      named->btnEntity->transform().Find("Text")->gameObject().GetComponent<engine::Text>()->text(),
      "签到小礼帽");
  EXPECT_FALSE(named->buy->gameObject().activeSelf());
  named->btnEntity->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(Plays("点击错误"), 2);

  // Saving opens the lock from the next creation on; an open card only tries the item on.
  plain->Save();
  auto open = make("maozi_1", std::type_identity<QianDaoLockBtn>{});
  // The two kinds differ once open: the plain lock has no btnEntity, while the shop card below
  // keeps its own and no longer plays the error sound.
  EXPECT_FALSE(open->btnEntity);
  auto openCard = make("maozi_1", std::type_identity<QianDaoLockBtn_shop>{});
  openCard->btnEntity->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(Plays("点击错误"), 2);
  EXPECT_TRUE(card);
}

}  // namespace
