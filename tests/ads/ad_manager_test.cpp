/*
 * Tests the ad manager through its effects: the ordered calls that reach the plug-in, the log, the
 * stored preferences and the public flags. A test makes a manager for one channel, moves game time
 * by hand, delivers native callbacks and compares the calls recorded since a remembered index.
 * Table tests call ResetRun before making a manager and destroy it at the end of the row, because
 * per-run state is static and would otherwise reach the next row. Limits in time are probed just
 * before and just after they pass. A second fixture loads scenes through the game's own loader,
 * which cancels pending delayed calls.
 */
#include "ads/ad_manager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ads/loading_panels.h"
#include "ads/my_ad_event.h"
#include "ads/native_ad_bridge.h"
#include "core/scene_loader.h"
#include "platform/canvas.h"
#include "platform/event_bus.h"
#include "platform/prefs.h"
#include "platform/rect_transform.h"
#include "platform/screen_camera.h"
#include "platform/sound.h"
#include "presentation/view_users.h"
#include "support/ad_fixture.h"

namespace {

using game::ADType;
using game::MyADManager;
using Strings = std::vector<std::string>;

// A step of 0.25 is a power of two, so 120 of them add up to exactly 30.0. Steps of 0.1 would
// drift and blur the tests that stand right on a limit.
class AdManagerTest : public testing_support::AdTest {
 protected:
  // Game time past the first time-over interval (30 s), in exact quarter seconds.
  void PassTime(double seconds) { StepFor(seconds, 0.25); }
};

// ---- Start-up ---------------------------------------------------------------------------------

TEST_F(AdManagerTest, StartUpPerChannel) {
  struct Case {
    ADType channel;
    Strings afterStart;    // creation, the first frame and its delayed steps
    Strings afterConsent;  // HonorInitEnd one and a half seconds later
  };
  // Google and HonorHaiWai start by themselves, so their second list is empty; the other channels
  // only ask for the banner until HonorInitEnd. Vivo then gets no further than its login, and the
  // rest of its start is covered by its own test below.
  const Case cases[] = {
      {ADType::Google,
       {"IsBannerReady", "showOpen", "GetPara", "ShowBanner"},
       {}},  // the start has run: isFirstStart was cleared 1 s after Init
      {ADType::HonorHaiWai,
       {"GetCountry", "IsBannerReady", "showOpen", "GetPara", "GetAppList"},
       {}},
      {ADType::Honor, {"IsBannerReady"}, {"UMengStart", "GetPara", "GetAppList", "showOpen"}},
      {ADType::Oppo,
       {"IsBannerReady"},
       {"showAuthority", "UMengStart", "GetPara", "GetAppList", "showOpen"}},
      {ADType::Vivo, {"IsBannerReady"}, {"initLogin"}},
      {ADType::Tencent, {"IsBannerReady"}, {"UMengStart", "showOpen"}},
      {ADType::All, {"IsBannerReady"}, {"UMengStart", "showOpen"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.channel));
    plugin().ClearCalls();
    MyADManager::ResetRun();
    auto ad = MakeAd(c.channel);
    StepFor(1.5);
    EXPECT_EQ(Calls(), c.afterStart);
    // Calls(n) returns what was recorded from index n on, so the start-up calls stay out of the
    // second list. The same pattern serves throughout.
    std::size_t n = plugin().calls().size();
    ad->HonorInitEnd();
    StepFor(0.5);
    EXPECT_EQ(Calls(n), c.afterConsent);
    EXPECT_FALSE(ad->isFirstStart);
    engine::Destroy(ad->gameObject());
    engine::Time::SetTimeScale(1);  // the Vivo login waits at a stopped clock
    // This step lets the deferred Destroy take effect before the next row makes its manager.
    Step();
  }
}

TEST_F(AdManagerTest, AConsentWithinASecondOfAGoogleStartRunsTheStartOnceMore) {
  auto ad = MakeAd(ADType::Google);
  // At 0.5 s isFirstStart is still set, as it is cleared 1 s after Init, so the consent has an
  // effect. In the table above it came at 1.5 s and caused no call.
  StepFor(0.5);
  std::size_t n = plugin().calls().size();
  ad->HonorInitEnd();
  ad->HonorInitEnd();  // once per run
  StepFor(0.5);
  // UMengStart appears once although the consent was given twice, while showOpen appears twice,
  // since the start runs a second time.
  EXPECT_EQ(Calls(n), (Strings{"UMengStart", "showOpen", "GetPara", "ShowBanner", "showOpen"}));
}

TEST_F(AdManagerTest, VivoWaitsForTheStoreLoginAtANearlyStoppedClock) {
  auto ad = MakeAd(ADType::Vivo);
  Step();
  ad->HonorInitEnd();
  // The clock is slowed by the consent and set back to 1 only by the login callback, so steps
  // timed in game time all but stand still between the two.
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 0.000001);
  std::size_t n = plugin().calls().size();
  ASSERT_TRUE(Callback("VivoLoginEnd"));
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1);
  StepFor(0.5);
  // After the login the list is the same as the one Oppo gets straight from its consent.
  EXPECT_EQ(Calls(n),
            (Strings{"showAuthority", "UMengStart", "GetPara", "GetAppList", "showOpen"}));
  EXPECT_EQ(engine::prefs::GetInt(MyADManager::kAuthorityKey), 1);
}

TEST_F(AdManagerTest, ThePermissionRequestRunsOncePerInstall) {
  // The stored 1 is what an earlier permission request leaves behind, as the Vivo test above
  // shows, so this manager acts as on a later run of the same install.
  engine::prefs::SetInt(MyADManager::kAuthorityKey, 1);
  auto ad = MakeAd(ADType::Oppo);
  ad->HonorInitEnd();
  EXPECT_EQ(plugin().CallCount("showAuthority"), 0);
}

TEST_F(AdManagerTest, OverseasBuildsDefaultTheLanguageToEnglishOnlyWhenNoneIsStored) {
  struct Case {
    ADType channel;
    bool stored;
    int expected;  // -1: still absent
  };
  const Case cases[] = {{ADType::Google, false, 0},
                        {ADType::Google, true, 1},
                        {ADType::HonorHaiWai, false, 0},
                        {ADType::Honor, false, -1}};
  for (const auto& c : cases) {
    // Preferences outlive the manager: without this the 0 written for the first row would count as
    // a stored language in the rows after it.
    engine::prefs::DeleteAll();
    MyADManager::ResetRun();
    if (c.stored) engine::prefs::SetInt("MyAppLanguage", 1);
    auto ad = MakeAd(c.channel);
    // Reading with a default of -1 tells an absent key from a stored 0, which is the value for
    // English.
    EXPECT_EQ(engine::prefs::GetInt("MyAppLanguage", -1), c.expected)
        << static_cast<int>(c.channel);
    engine::DestroyImmediate(ad->gameObject());
  }
}

TEST_F(AdManagerTest, ALaterCopyDestroysItsOwnObjectAndTheFirstKeepsItsState) {
  auto first = MakeAd(ADType::Google);
  StepFor(0.5);
  first->ReviewTime = 3;
  EnterScene("Next");
  auto copy = MakeAd(ADType::Google);
  // The copy needs a few frames to remove itself; afterwards its reference reads as null although
  // the test still holds it.
  StepFrames(2);
  EXPECT_EQ(copy, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(MyADManager::Instance, first);
  EXPECT_EQ(first->ReviewTime, 3);
  // A count of one shows that the copy went away without running a start of its own.
  EXPECT_EQ(log_.Count("MyADManager Start "), 1);
}

// ---- Scene-load hooks -------------------------------------------------------------------------

TEST_F(AdManagerTest, LoadStartHidesTheBannerAndActsPerChannel) {
  struct Case {
    ADType channel;
    Strings calls;
    bool logsScene;
  };
  const Case cases[] = {
      {ADType::Google, {"HideBanner"}, true},
      {ADType::HonorHaiWai, {"HideBanner"}, true},
      {ADType::Honor, {"HideBanner"}, false},
      {ADType::Tencent, {"HideBanner", "ShowAdmobInterstitial"}, false},
  };
  EnterScene("Level");
  // At 31 s the 30 s limit for the first time-over interstitial has passed, so a row without an
  // interstitial owes that to its channel and not to the clock.
  PassTime(31);
  for (const auto& c : cases) {
    MyADManager::ResetRun();
    auto ad = MakeAd(c.channel);
    std::size_t n = plugin().calls().size();
    // Cleared after the manager is made, so that a logged scene name can only come from the
    // load-start hook.
    log_.Clear();
    MyADManager::OnSceneLoadStart();
    EXPECT_EQ(Calls(n), c.calls) << static_cast<int>(c.channel);
    EXPECT_EQ(log_.Contains("OnSceneLoadStart:Level"), c.logsScene);
    engine::DestroyImmediate(ad->gameObject());
  }
}

TEST_F(AdManagerTest, LoadEndAppliesTheChannelsRules) {
  struct Case {
    ADType channel;
    int showType;  // HaiWaiInterADShowType
    std::string scene;
    bool interOnLoad;
    Strings calls;
  };
  // The second and third Google rows each change one input of the first, the scene or the load
  // flag, and each loses just ShowAdmobInterstitial. The order of the calls counts as well: native
  // ads are closed before an interstitial is asked for, and the banner comes last.
  const Case cases[] = {
      {ADType::Google,
       0,
       "Level",
       true,
       {"addFirebaseInfo", "closeNative", "ShowAdmobInterstitial", "ShowBanner"}},
      // Scenes that show native ads get no interstitial in Google builds, whatever their case.
      {ADType::Google, 0, "MAP", true, {"addFirebaseInfo", "closeNative", "ShowBanner"}},
      {ADType::Google, 0, "Level", false, {"addFirebaseInfo", "closeNative", "ShowBanner"}},
      {ADType::Tencent, 0, "Level", true, {"ShowBanner"}},
      {ADType::All, 1, "Level", true, {"ShowBanner"}},
      // Without a start-canvas host in the scene the domestic builds get no banner.
      {ADType::Honor, 0, "Level", true, {"closeNative", "ShowAdmobInterstitial"}},
      {ADType::Honor, 1, "Level", true, {"closeNative", "ShowAdmobInterstitial"}},
      {ADType::Vivo, 0, "Level", true, {"ShowAdmobInterstitial"}},
      {ADType::HonorHaiWai, 0, "Level", true, {"closeNative", "ShowAdmobInterstitial"}},
      {ADType::HonorHaiWai, 1, "Level", true, {"closeNative", "ShowAdmobInterstitial"}},
      // The plain interstitial uses up the 10 s interval; the time-over one that follows is
      // refused by it.
      {ADType::Oppo, 1, "Level", true, {"ShowAdmobInterstitial"}},
  };
  PassTime(31);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.channel));
    SCOPED_TRACE(c.scene);
    MyADManager::ResetRun();
    auto ad = MakeAd(c.channel, [&](MyADManager& m) {
      m.HaiWaiInterADShowType = c.showType;
      m.isInterADWhenSceneLoad = c.interOnLoad;
    });
    EnterScene(c.scene);  // a fresh scene: the interstitial interval starts empty
    std::size_t n = plugin().calls().size();
    MyADManager::OnSceneLoadEnd();
    EXPECT_EQ(Calls(n), c.calls);
    if (c.channel == ADType::Google) {
      // The scene name is passed on as it is, so the row with MAP reports capitals although the
      // list of native scenes is matched without regard to case.
      EXPECT_EQ(plugin().LastCall("addFirebaseInfo")->arg, "SceneLoadEnd:" + c.scene);
    }
    engine::DestroyImmediate(ad->gameObject());
  }
}

TEST_F(AdManagerTest, HooksAndStaticOperationsDoNothingWithoutAnAdManager) {
  EnterScene("Level");
  // The clock is past the interstitial limit, so the missing manager is the only reason left for
  // nothing to happen.
  PassTime(31);
  MyADManager::OnSceneLoadStart();
  MyADManager::OnSceneLoadEnd();
  MyADManager::StaticShowBanner();
  MyADManager::StaticShowADWhenTimeOver();
  MyADManager::StaticShowReview();
  MyADManager::StaticCloseNative();
  EXPECT_FALSE(MyADManager::StaticShowADWhenTimeOver_guoNei());
  EXPECT_FALSE(MyADManager::IsNativeADDisplayed());
  EXPECT_TRUE(plugin().calls().empty());
}

// ---- Time-over interstitial -------------------------------------------------------------------

TEST_F(AdManagerTest, TheFirstTimeOverInterstitialNeedsMoreThanThirtySeconds) {
  auto ad = MakeAd(ADType::Tencent);
  PassTime(30);
  // Guards the premise of the test: exactly 30.0 s is still refused, and the next quarter second,
  // 30.25, passes. A clock that had drifted past 30 would make the refusal below fail for the
  // wrong reason.
  ASSERT_DOUBLE_EQ(engine::Time::time(), 30.0);
  std::size_t n = plugin().calls().size();
  ad->ShowADWhenTimeOver();
  EXPECT_TRUE(Calls(n).empty());
  // The refused request must not create the counter, since the counter stands for interstitials
  // that were shown.
  EXPECT_FALSE(engine::prefs::HasKey(MyADManager::kShowADTimeKey));
  Step(0.25);
  ad->ShowADWhenTimeOver();
  EXPECT_EQ(Calls(n), Strings{"ShowAdmobInterstitial"});
  EXPECT_EQ(engine::prefs::GetInt(MyADManager::kShowADTimeKey), 1);
  ad->ShowADWhenTimeOver();  // the interval starts again
  EXPECT_EQ(Calls(n).size(), 1u);
}

TEST_F(AdManagerTest, EveryFifthTimeOverInterstitialOfTheInstallIsTheAlternative) {
  struct Case {
    ADType channel;
    int stored;
    Strings calls;
    int storedAfter;
    std::string logged;
  };
  // The stored number counts those shown so far, so the next one is stored + 1 and the alternative
  // is due when that is a multiple of five. With 3 stored the fourth is plain, with 4 the fifth is
  // ChartBoost, with 5 the sixth is plain again. HonorHaiWai with 9 stands at its tenth and
  // neither shows nor counts it.
  const Case cases[] = {
      {ADType::Google, 3, {"ShowAdmobInterstitial"}, 4, "ShowADWhenTimeOver,admob"},
      {ADType::Google, 4, {"ShowChartBoostInterstitial"}, 5, "ShowADWhenTimeOver,1次cb"},
      {ADType::Google, 5, {"ShowAdmobInterstitial"}, 6, "ShowADWhenTimeOver,admob"},
      // The domestic alternative is the game-over panel, not in the app yet: nothing is shown,
      // so nothing is counted.
      {ADType::Honor, 4, {}, 4, "ShowADWhenTimeOver_guoNei Vandrel推荐"},
      {ADType::Vivo, 0, {"ShowAdmobInterstitial"}, 1, "ShowADWhenTimeOver_guoNei 普通插页"},
      {ADType::HonorHaiWai, 9, {}, 9, ""},
      // Oppo neither reads nor writes the counter.
      {ADType::Oppo, 4, {"ShowAdmobInterstitial"}, 4, ""},
  };
  EnterScene("Level");
  PassTime(31);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.channel));
    SCOPED_TRACE(c.stored);
    MyADManager::ResetRun();
    // Entered again for each row: the ten-second interval belongs to the scene, and an
    // interstitial shown by one row would refuse the next row's.
    EnterScene("Level");
    engine::prefs::SetInt(MyADManager::kShowADTimeKey, c.stored);
    auto ad = MakeAd(c.channel);
    std::size_t n = plugin().calls().size();
    log_.Clear();
    MyADManager::StaticShowADWhenTimeOver();
    EXPECT_EQ(Calls(n), c.calls);
    EXPECT_EQ(engine::prefs::GetInt(MyADManager::kShowADTimeKey), c.storedAfter);
    // An empty text means that the row makes no claim about the log.
    if (!c.logged.empty()) {
      EXPECT_TRUE(log_.Contains(c.logged));
    }
    engine::DestroyImmediate(ad->gameObject());
  }
}

// ---- Interstitial gates -----------------------------------------------------------------------

TEST_F(AdManagerTest, InterstitialsPassAtMostOncePerTenSecondsOfEachScene) {
  auto ad = MakeAd(ADType::Tencent);
  EnterScene("Level");
  ad->isReviewShowing = true;
  ad->ShowAdmobInterstitial();  // refused by the review, but the interval is used up
  ad->isReviewShowing = false;
  std::size_t n = plugin().calls().size();
  // All three request forms share one interval. The refused admob request at 0 s still blocks the
  // JuHe one at 9.75 s; at 10.25 s the JuHe one passes and in turn blocks the second admob form
  // right behind it.
  PassTime(9.75);
  ad->ShowJuHeInterstitial();
  EXPECT_TRUE(Calls(n).empty());
  PassTime(0.5);
  ad->ShowJuHeInterstitial();
  ad->ShowAdmobInterstitial2();
  EXPECT_EQ(Calls(n), Strings{"ShowInterstitialJuHe"});
  EnterScene("Other");  // the interval table belongs to the scene
  ad->ShowAdmobInterstitial2();
  EXPECT_EQ(Calls(n), (Strings{"ShowInterstitialJuHe", "ShowAdmobInterstitial"}));
}

TEST_F(AdManagerTest, InterstitialGates) {
  struct Case {
    std::string name;
    ADType channel;
    std::function<void(MyADManager&)> setup;
    std::function<void(MyADManager&)> request;
    bool requested;
  };
  auto admob = [](MyADManager& m) { m.ShowAdmobInterstitial(); };
  auto cb = [](MyADManager& m) { m.ShowChartBoostInterstitial(); };
  auto admob2 = [](MyADManager& m) { m.ShowAdmobInterstitial2(); };
  const Case cases[] = {
      {"plain", ADType::Google, {}, admob, true},
      {"no ads", ADType::Google, [](MyADManager& m) { m.IsHideAllAD = true; }, admob, false},
      {"review", ADType::Google, [](MyADManager& m) { m.isReviewShowing = true; }, admob, false},
      {"native", ADType::Honor, [](MyADManager& m) { m.isNativeADShowing = true; }, admob, false},
      {"second form ignores the review", ADType::Google,
       [](MyADManager& m) { m.isReviewShowing = true; }, admob2, true},
      {"no ChartBoost in Oppo", ADType::Oppo, {}, cb, false},
      {"ChartBoost", ADType::Vivo, {}, cb, true},
  };
  int scene = 0;
  for (const auto& c : cases) {
    MyADManager::ResetRun();
    // A new scene name for each row starts an empty interval, so only the gate named in the row
    // can refuse.
    EnterScene("Level" + std::to_string(scene++));
    auto ad = MakeAd(c.channel, c.setup);
    ad->IsInterStandBY = true;
    std::size_t n = plugin().calls().size();
    c.request(*ad);
    EXPECT_EQ(Calls(n).size(), c.requested ? 1u : 0u) << c.name;
    // A request that passes uses up the ready flag and a refused one leaves it set, hence the
    // negation.
    EXPECT_EQ(ad->IsInterStandBY, !c.requested) << c.name;
    engine::DestroyImmediate(ad->gameObject());
  }
  // Google builds request none in the scenes that show native ads.
  MyADManager::ResetRun();
  // The same request as in the plain row, which passed; only the scene differs, and this one
  // counts as a scene with native ads.
  EnterScene("DiTu");
  auto ad = MakeAd(ADType::Google);
  std::size_t n = plugin().calls().size();
  ad->ShowAdmobInterstitial();
  EXPECT_TRUE(Calls(n).empty());
}

// ---- Banner -----------------------------------------------------------------------------------

TEST_F(AdManagerTest, HonorKeepsANativeClosedBannerAwayForAMinute) {
  struct Case {
    ADType channel;
    double wait;
    bool shown;
  };
  // The two Honor rows lie a quarter second on either side of the minute. The Google row asks
  // right after the close and is served, so the rule is Honor's and not common to the channels.
  const Case cases[] = {
      {ADType::Honor, 59.75, false}, {ADType::Honor, 60.25, true}, {ADType::Google, 0, true}};
  for (const auto& c : cases) {
    MyADManager::ResetRun();
    auto ad = MakeAd(c.channel);
    // Moves the clock off zero, so that the close time compared below cannot pass merely by being
    // zero.
    PassTime(1);
    ASSERT_TRUE(Callback("CloseBanner"));
    EXPECT_FLOAT_EQ(MyADManager::bannerCloseTime, static_cast<float>(engine::Time::time()));
    PassTime(c.wait);
    std::size_t n = plugin().calls().size();
    ad->ShowBanner();
    EXPECT_EQ(Calls(n), c.shown ? Strings{"ShowBanner"} : Strings{}) << c.wait;
    engine::DestroyImmediate(ad->gameObject());
  }
}

TEST_F(AdManagerTest, BannerRequestsBroadcastBeforeTheyCallThePlugin) {
  auto ad = MakeAd(ADType::Tencent);
  Strings seen;
  engine::events::Subscribe<game::MyADEvent>([&](const game::MyADEvent& e) {
    // Each event is noted with the number of plug-in calls made by then. Were n 1, the ShowBanner
    // event would read 1 because its call is not yet recorded, and the HideBanner event 2, with
    // only the first call behind it.
    seen.push_back(e.EventName + "/" + std::to_string(plugin().calls().size()));
  });
  std::size_t n = plugin().calls().size();
  MyADManager::StaticShowBanner();
  MyADManager::StaticHideBanner();
  EXPECT_EQ(Calls(n), (Strings{"ShowBanner", "HideBanner"}));
  std::string a = std::to_string(n), b = std::to_string(n + 1);
  EXPECT_EQ(seen, (Strings{"ShowBanner/" + a, "UpdateHeight/" + a, "HideBanner/" + b,
                           "UpdateHeight/" + b}));
}

TEST_F(AdManagerTest, GoogleBannersWaitForTheReviewAndTheNativeAd) {
  auto ad = MakeAd(ADType::Google);
  // One flag is set at a time, so each of the two is shown to refuse by itself. The single
  // ShowBanner in the result belongs to the callback at the end, when both are clear.
  std::size_t n = plugin().calls().size();
  ad->isReviewShowing = true;
  MyADManager::StaticShowBanner();
  ad->isReviewShowing = false;
  ad->isNativeADShowing = true;
  MyADManager::StaticShowBanner();
  ad->isNativeADShowing = false;
  ASSERT_TRUE(Callback("HuaWeiInterFinish"));  // an interstitial ended: the banner rule
  EXPECT_EQ(Calls(n), Strings{"ShowBanner"});
}

TEST_F(AdManagerTest, BannerHeightIsConvertedToCanvasUnitsOfTheRoot) {
  engine::Screen::SetResolution(1920, 1080);
  auto ad = MakeAdUnderScaledCanvas(ADType::Google);
  auto scaler = ad->transform().root().gameObject().GetComponent<engine::CanvasScaler>();
  Step();
  struct Case {
    std::string text;
    std::string logged;  // empty: no height is derived
  };
  // The canvas here turns 150 into 100 and 3 into 2, a factor of 1.5. The small value matters
  // because a result a hair under 2 would be cut to 1. Text with anything after the digits is
  // rejected whole, so 15x is not read as 15.
  const Case cases[] = {{"150", "ADS Java触发 getBannerHeight iHeight:100"},
                        {"3", "ADS Java触发 getBannerHeight iHeight:2"},  // 2.0 exactly
                        {"abc", ""},
                        {"15x", ""},
                        {"", ""}};
  for (const auto& c : cases) {
    log_.Clear();
    // The callback counts as delivered even for text that holds no number: the raw text is logged
    // and only the derived height is missing.
    ASSERT_TRUE(Callback("getBannerHeight", c.text));
    EXPECT_TRUE(log_.Contains("ADS Java触发 getBannerHeight height:" + c.text));
    if (c.logged.empty())
      EXPECT_FALSE(log_.Contains("iHeight:")) << c.text;
    else
      EXPECT_TRUE(log_.Contains(c.logged)) << c.text;
  }
  // With the scaler gone there is nothing to convert by, and the callback has to say so in the log
  // instead of deriving a height.
  engine::DestroyImmediate(*scaler);
  log_.Clear();
  Callback("getBannerHeight", "150");
  EXPECT_TRUE(log_.Contains("ADS Java触发 getBannerHeight CanvasScaler is null"));
}

// ---- Rewarded video, native ad, review --------------------------------------------------------

TEST_F(AdManagerTest, RewardedVideoRunsThePendingActionsWhenThePluginReportsItsEnd) {
  auto ad = MakeAd(ADType::Google);
  StepFor(0.5);
  Strings ran;
  auto finish = [&] { ran.push_back("finish"); };
  auto close = [&] { ran.push_back("close"); };
  std::size_t n = plugin().calls().size();

  ad->ShowRewardVideo(finish, close);  // none ready: the actions are dropped
  EXPECT_EQ(Calls(n), Strings{"IsRewardVideoReady"});
  // The plug-in may report an end that nobody waits for; it is accepted, but the actions dropped
  // above must not come back.
  ASSERT_TRUE(Callback("RewardFinish"));
  EXPECT_TRUE(ran.empty());

  ASSERT_TRUE(Callback("RewardSuccess"));
  EXPECT_TRUE(ad->IsRewardStandBY);
  ad->ShowRewardVideo(finish, close);  // within 1 s of the first request: nothing at all
  EXPECT_EQ(Calls(n).size(), 1u);
  // Together with the time already passed this lies beyond the 1 s between requests, so the third
  // request is the first to reach the plug-in with a video ready.
  PassTime(1.25);
  ad->ShowRewardVideo(finish, close);
  EXPECT_EQ(Calls(n), (Strings{"IsRewardVideoReady", "ShowRewardVideo"}));
  // Showing the video uses up the ready flag, so the next request has to wait for a new
  // RewardSuccess.
  EXPECT_FALSE(ad->IsRewardStandBY);

  // A close without a finish before it runs the close action alone and grants no reward.
  ASSERT_TRUE(Callback("RewardClose"));
  EXPECT_EQ(ran, Strings{"close"});
  // The close took the pending actions: a later end grants nothing.
  log_.Clear();
  ASSERT_TRUE(Callback("RewardFinish"));
  EXPECT_EQ(ran, Strings{"close"});
  EXPECT_TRUE(log_.Contains("ADS no rewarded video is pending"));
}

TEST_F(AdManagerTest, ARepeatedEndOfAVideoGrantsItsRewardOnce) {
  // The plug-in has a video once asked, and reports the end of one twice before its close.
  plugin().SetDefaultObject("MyADManager");
  plugin().On("IsRewardVideoReady", "RewardSuccess");
  plugin().AddRule(
      {"ShowRewardVideo", {{"RewardFinish"}, {"RewardFinish", "", 2}, {"RewardClose", "", 3}}});
  auto ad = MakeAd(ADType::Google);
  auto canvas = MakeCanvas("Canvas");
  auto view = MakeRect("MissRewardView", canvas->transform())
                  ->gameObject()
                  .AddComponent<game::MissRewardView>();
  StepFor(0.5);
  int granted = 0, closed = 0;
  auto ask = [&] { ad->ShowRewardVideo([&] { ++granted; }, [&] { ++closed; }); };
  // Exactly 1 is required, so a view that is still fading counts as not shown.
  auto viewShown = [&] { return view->GetComponent<engine::CanvasGroup>()->alpha() == 1; };
  ask();  // none ready: the view says so and the plug-in is asked
  EXPECT_TRUE(viewShown());
  // The answer to the readiness question arrives some frames after the call, so the flag cannot be
  // checked right away.
  StepFrames(2);
  EXPECT_TRUE(ad->IsRewardStandBY);
  PassTime(1.25);
  ask();
  StepFrames(4);
  EXPECT_EQ(granted, 1);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(viewShown()) << "the end of a video hides the view";
  EXPECT_EQ(log_.Count("ADS Java触发 激励成功 RewardFinish"), 2);
  // The first end runs both actions and empties the pending pair. The repeated end and the close
  // behind it then each find nothing, which gives two lines while granted and closed both stay at
  // one.
  EXPECT_EQ(log_.Count("ADS no rewarded video is pending: the callback grants nothing"), 2);
}

TEST_F(AdManagerTest, TheEndOfAVideoHidesTheWaitViewAtOnce) {
  struct Case {
    ADType channel;
    Strings callbacks;  // delivered 0.25 s after the video began
  };
  // The close action has to run exactly once whether the plug-in reports a finish, a close or
  // both, so the rows with a single callback matter as much as the pairs.
  const Case cases[] = {
      {ADType::Google, {"RewardFinish", "RewardClose"}},
      {ADType::Google, {"RewardFinish"}},
      {ADType::Google, {"RewardClose"}},
      {ADType::Oppo, {"RewardFinish", "RewardClose"}},
      {ADType::Honor, {"RewardFinish", "RewardClose"}},  // no wait view, and none is made
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.callbacks) + " " +
                 std::to_string(static_cast<int>(c.channel)));
    MyADManager::ResetRun();
    EnterScene("Level");
    auto ad = MakeAd(c.channel);
    StepFor(0.5);
    // Marked as ready by hand, so the request shows a video at once instead of asking for one.
    ad->IsRewardStandBY = true;
    int closed = 0;
    ad->ShowRewardVideo([] {}, [&] { ++closed; });
    auto view = engine().FindObjectOfType<game::WaitView>(true);
    ASSERT_EQ(static_cast<bool>(view), c.channel != ADType::Honor);
    PassTime(0.25);
    for (const auto& method : c.callbacks)
      ASSERT_TRUE(Callback(method));
    // A single frame is allowed, so a hide that played an animation would still show some alpha
    // below.
    StepFrames(1);
    EXPECT_EQ(closed, 1);
    if (view) {
      EXPECT_FLOAT_EQ(view->GetComponent<engine::CanvasGroup>()->alpha(), 0);
      // Removed by hand so that the next row's search, which includes inactive objects, cannot
      // find this one.
      engine::DestroyImmediate(view->gameObject());
    } else {
      EXPECT_FALSE(engine().FindObjectOfType<game::WaitView>(true));
    }
    engine::DestroyImmediate(ad->gameObject());
  }
}

TEST_F(AdManagerTest, RewardedVideoReadiness) {
  struct Case {
    ADType channel;
    bool hideAll;
    bool interReady;
    Strings calls;
    bool finished;
  };
  // The Honor and Vivo rows have the same input, an interstitial ready and no rewarded video.
  // Honor goes on to ShowRewardVideo, while Vivo only asks whether a video is ready.
  const Case cases[] = {
      {ADType::Google, true, false, {}, true},  // a build without ads grants at once
      {ADType::Honor, false, true, {"ShowRewardVideo"}, false},
      {ADType::Vivo, false, true, {"IsRewardVideoReady"}, false},
  };
  for (const auto& c : cases) {
    MyADManager::ResetRun();
    EnterScene("Level" + std::to_string(static_cast<int>(c.channel)));
    auto ad = MakeAd(c.channel, [&](MyADManager& m) { m.IsHideAllAD = c.hideAll; });
    ad->IsInterStandBY = c.interReady;
    bool finished = false;
    std::size_t n = plugin().calls().size();
    // The close action is null, so the row that grants at once also shows that a caller may leave
    // it out.
    MyADManager::StaticShowRewardVideo([&] { finished = true; }, nullptr);
    EXPECT_EQ(Calls(n), c.calls) << static_cast<int>(c.channel);
    EXPECT_EQ(finished, c.finished);
    engine::DestroyImmediate(ad->gameObject());
  }
}

TEST_F(AdManagerTest, HonorReloadsAVideoThatWaitedMoreThanEightMinutes) {
  auto ad = MakeAd(ADType::Honor);
  ad->HonorInitEnd();
  StepFor(0.5);
  // The wait is only worth measuring once the start has run, so the test stops here if the consent
  // did not bring it about.
  ASSERT_TRUE(ad->isPlaying);
  Callback("RewardSuccess");
  float readyAt = ad->rewardIsStandBYTime;
  // Exactly 480 s is not yet more than eight minutes and must not reload; the half second after it
  // does.
  PassTime(480);
  EXPECT_EQ(plugin().CallCount("RewardReload"), 0);
  PassTime(0.5);
  EXPECT_EQ(plugin().CallCount("RewardReload"), 1);
  EXPECT_FALSE(ad->IsRewardStandBY);
  // The waiting time starts anew with the reload, although the flag is off and no new video has
  // been reported yet.
  EXPECT_GT(ad->rewardIsStandBYTime, readyAt + 480);
}

TEST_F(AdManagerTest, NativeAdFlags) {
  auto ad = MakeAd(ADType::HonorHaiWai);
  std::size_t n = plugin().calls().size();
  // This call only asks. The ready flag waits for onNativeSuccess, which is why the two are
  // checked apart.
  ad->IsNativeReady();
  EXPECT_TRUE(log_.Contains("ADS Java触发 IsNativeReady"));
  ASSERT_TRUE(Callback("onNativeSuccess"));
  EXPECT_TRUE(ad->isNativeADReady);
  MyADManager::StaticShowNative();
  // Showing moves the ad from ready to showing: one flag goes on as the other goes off, so the
  // same ad cannot count as ready again.
  EXPECT_TRUE(ad->isNativeADShowing);
  EXPECT_FALSE(ad->isNativeADReady);
  MyADManager::StaticCloseNative();
  EXPECT_FALSE(ad->isNativeADShowing);
  EXPECT_EQ(Calls(n), (Strings{"IsNativeReady", "showNative", "closeNative"}));

  // Builds without native ads never close one.
  MyADManager::ResetRun();
  auto tencent = MakeAd(ADType::Tencent);
  n = plugin().calls().size();
  MyADManager::StaticCloseNative();
  EXPECT_TRUE(Calls(n).empty());
}

TEST_F(AdManagerTest, TheReviewPromptComesOncePerRunInGoogleBuildsAndBlocksForFiveSeconds) {
  auto ad = MakeAd(ADType::Google);
  StepFor(0.5);
  std::size_t n = plugin().calls().size();
  MyADManager::StaticShowReview();
  EXPECT_TRUE(ad->isReviewShowing);
  // The block is still on at 4.75 s and gone at 5.25 s. The second prompt after that is ignored,
  // so the call list holds one showReview and ReviewTime stays at 1.
  PassTime(4.75);
  EXPECT_TRUE(ad->isReviewShowing);
  PassTime(0.5);
  EXPECT_FALSE(ad->isReviewShowing);
  MyADManager::StaticShowReview();
  EXPECT_EQ(Calls(n), Strings{"showReview"});
  EXPECT_EQ(ad->ReviewTime, 1);

  MyADManager::ResetRun();
  auto honor = MakeAd(ADType::Honor);
  MyADManager::StaticShowReview();
  EXPECT_EQ(honor->ReviewTime, 0);
}

TEST_F(AdManagerTest, ARefusedTimeOverInterstitialIsNeitherCountedNorReportedAsShown) {
  struct Case {
    std::string name;
    ADType channel;
    std::function<void(MyADManager&)> refuse;
  };
  const Case cases[] = {
      {"the review blocks", ADType::Google, [](MyADManager& m) { m.showReview(); }},
      {"the interval is used up", ADType::HonorHaiWai,
       [](MyADManager& m) { m.ShowAdmobInterstitial2(); }},
  };
  PassTime(31);
  int scene = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MyADManager::ResetRun();
    // With 2 stored the next would be the third, a plain interstitial and not the alternative, so
    // a refusal cannot be confused with the fifth-time rule.
    engine::prefs::SetInt(MyADManager::kShowADTimeKey, 2);
    auto ad = MakeAd(c.channel, [](MyADManager& m) { m.HaiWaiInterADShowType = 1; });
    // The scene is entered before the refusal is set up: the interval belongs to the scene, and
    // entering one afterwards would empty it and let the interstitial pass.
    EnterScene("Level" + std::to_string(scene++));
    c.refuse(*ad);
    std::size_t n = plugin().calls().size();
    log_.Clear();
    MyADManager::OnSceneLoadEnd();
    Strings calls = Calls(n);
    // Only this call is counted, because the load end may rightly make others, such as closing the
    // native ad.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowAdmobInterstitial"), 0);
    EXPECT_EQ(engine::prefs::GetInt(MyADManager::kShowADTimeKey), 2);
    EXPECT_EQ(ad->lastADTime, 0) << "the next load tries again";
    if (c.channel == ADType::HonorHaiWai) {
      EXPECT_TRUE(log_.Contains("StaticShowBanner")) << "a false answer lets the banner rule run";
    }
    engine::DestroyImmediate(ad->gameObject());
  }
}

TEST_F(AdManagerTest, TheOpenScreenEndEventFiresOnce) {
  auto ad = MakeAd(ADType::Google);
  int fired = 0;
  ad->openAdEndEvent.AddListener([&] { ++fired; });
  Callback("onOpenEnd");
  Callback("onOpenEnd");
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(log_.Contains("Stage执行 onOpenEnd"));
}

// ---- Scene changes ----------------------------------------------------------------------------

TEST_F(AdManagerTest, TheLoadPanelAndPromptOfASceneChange) {
  using P = MyADManager::LoadPanel;
  struct Case {
    std::string name;
    bool withAd;
    ADType channel;
    bool hideAll;
    bool nativeReady;
    std::string scene;
    P expected;
    Strings asked;  // what sending the prompt asks of the plug-in
  };
  const P generic{P::Panel::Generic, P::Prompt::None};
  const P native{P::Panel::Native, P::Prompt::None};
  const P review{P::Panel::Generic, P::Prompt::Review};
  const P nativeReady{P::Panel::Generic, P::Prompt::NativeReady};
  // Outside Google the review scene still yields the Review prompt; it is sending the prompt that
  // asks nothing there. In HonorHaiWai a missing native ad outranks the review, so the empty scene
  // name gives NativeReady in place of Review.
  const Case cases[] = {
      {"no ad manager", false, ADType::Google, false, false, "Map", generic, {}},
      {"listed scene, any case", true, ADType::Google, false, false, "MAP", native, {}},
      {"other scene", true, ADType::Google, false, false, "Level", generic, {}},
      // The default review list holds the empty name, that of build index 0.
      {"review scene", true, ADType::Google, false, false, "", review, {"showReview"}},
      {"review outside Google", true, ADType::Honor, false, false, "", review, {}},
      {"no native ads in the build", true, ADType::Tencent, false, false, "Map", generic, {}},
      {"all ads hidden", true, ADType::Google, true, false, "Map", generic, {}},
      {"overseas without a ready ad",
       true,
       ADType::HonorHaiWai,
       false,
       false,
       "Map",
       nativeReady,
       {"IsNativeReady"}},
      {"overseas without a ready ad, review scene",
       true,
       ADType::HonorHaiWai,
       false,
       false,
       "",
       nativeReady,
       {"IsNativeReady"}},
      {"overseas with a ready ad", true, ADType::HonorHaiWai, false, true, "Map", native, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MyADManager::ResetRun();
    if (c.withAd) {
      auto ad = MakeAd(c.channel, [&](MyADManager& m) { m.IsHideAllAD = c.hideAll; });
      ad->isNativeADReady = c.nativeReady;
    }
    // Lets the start-up and its delayed steps run out, so that none of their calls falls into the
    // list compared after the prompt.
    StepFor(1.5);
    P got = MyADManager::LoadPanelFor(c.scene);
    EXPECT_EQ(got, c.expected);
    // Taken after the panel is chosen, so the comparison covers what SendPrompt asks and nothing
    // else.
    std::size_t n = plugin().calls().size();
    got.SendPrompt();
    EXPECT_EQ(Calls(n), c.asked);
    // The row without a manager leaves Instance empty, hence the check.
    if (MyADManager::Instance) engine::DestroyImmediate(MyADManager::Instance->gameObject());
  }
}

// ---- Across scene loads (the loader cancels every pending delayed call) ------------------------

class AdManagerLoadTest : public AdManagerTest {
 protected:
  AdManagerLoadTest() {
    // The list is static, so names left by an earlier test would still be in it here.
    game::DontDestoryGO::keyNameList.clear();
    for (const char* name : {"Boot", "Level"})
      engine().RegisterSceneBuilder(name, [] {});
    engine().SetBuildScenes({"Boot", "Level", "Loading"});
    engine().LoadScene("Boot");
  }
  // Loads through the game's loader and steps until the load is over; the game time it took.
  double LoadLevel() {
    double t0 = engine::Time::time();
    game::MySceneLoader::LoadScene("Level");
    // At most 2000 steps of 0.05 s, which is 100 s of game time: a load that never ends fails the
    // scene check below instead of hanging the test.
    for (int i = 0; i < 2000; ++i) {
      Step(0.05);
      // The loader may not exist in the first steps, so both its presence and its idle state are
      // needed to end the loop.
      auto loader = game::MySceneLoader::SceneLoaderInstance;
      if (loader && !loader->Loading) break;
    }
    EXPECT_EQ(engine().activeScene().name(), "Level");
    return engine::Time::time() - t0;
  }
};

TEST_F(AdManagerLoadTest, TheReviewPromptEndsFiveSecondsAfterItBeganThoughASceneLoadFollows) {
  auto ad = MakeAd(ADType::Google);
  PassTime(1);
  MyADManager::StaticShowReview();
  double began = engine::Time::time();
  // If the load alone took 5 s or more, the prompt would rightly be over and the next check would
  // mean nothing, so the test stops here.
  ASSERT_LT(LoadLevel(), 5.0);
  EXPECT_TRUE(ad->isReviewShowing) << "still within its 5 s";
  // Steps only what is left up to 6 s after the prompt began: a load of 2 s leaves 4. An end lost
  // with the cancelled delayed calls would leave the flag set here for good.
  PassTime(6 - (engine::Time::time() - began));
  EXPECT_FALSE(ad->isReviewShowing);
  std::size_t n = plugin().calls().size();
  // With the prompt over, the gates it held must be open again; both an interstitial and a banner
  // get through.
  EXPECT_TRUE(ad->ShowAdmobInterstitial());
  MyADManager::StaticShowBanner();
  EXPECT_EQ(Calls(n), (Strings{"ShowAdmobInterstitial", "ShowBanner"}));
}

TEST_F(AdManagerLoadTest, TheAdStartSurvivesASceneLoadBeforeItsStepsAreDue) {
  auto ad = MakeAd(ADType::Honor);
  Step();
  std::size_t n = plugin().calls().size();
  ad->HonorInitEnd();
  // The load follows the consent with no step between, so the delayed steps of the start are still
  // pending when the loader cancels delayed calls.
  LoadLevel();
  // Each call is counted and not compared in order, as the load makes calls of its own in between.
  // Exactly one means the step was neither lost nor run twice.
  Strings calls = Calls(n);
  for (const char* call : {"UMengStart", "GetPara", "GetAppList", "showOpen"})
    EXPECT_EQ(std::count(calls.begin(), calls.end(), call), 1) << call;
  EXPECT_TRUE(ad->isPlaying);

  // The Google start clears its first-start window and shows its banner as well.
  MyADManager::ResetRun();
  engine::DestroyImmediate(ad->gameObject());
  auto google = MakeAd(ADType::Google);
  // A single frame gets the start going while its delayed steps are still to come.
  Step();
  n = plugin().calls().size();
  LoadLevel();
  calls = Calls(n);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "ShowBanner"), 2) << "start and load end";
  EXPECT_FALSE(google->isFirstStart);
}

// ---- The wire ---------------------------------------------------------------------------------

TEST_F(AdManagerTest, TheNativeSideReachesTheCallbacksAndTheWiringOperationsOpenToIt) {
  auto ad = MakeAd(ADType::Google);
  StepFor(1.5);  // the start-up and its delayed steps are over
  // Each name the bridge lists must find its receiver, here with 1 as the argument. This leaves
  // flags of all kinds behind, which is why the loop below resets its state for each case.
  for (std::string_view m : game::NativeADBridge::kCallbacks)
    EXPECT_TRUE(Callback(std::string(m), "1")) << m;

  auto& music = engine().Get<engine::MusicPlayer>();
  struct Case {
    std::string name;
    std::string text;           // what the native side passes
    engine::Value wired;        // what scene wiring passes
    bool native;                // open to the native side
    std::function<bool()> ran;  // the operation's effect is seen
  };
  auto called = [&](const char* method, std::optional<std::string> arg = std::nullopt) {
    // LastCall gives null when the method was not called. Without an expected argument the call
    // alone is enough; with one, the argument must match too.
    return [&, method, arg] {
      const engine::NativeCall* c = plugin().LastCall(method);
      return c && (!arg || c->arg == arg);
    };
  };
  // The native side sends text and the wiring typed values, so flags appear as True and true to
  // show that case does not matter. Rows whose effect cannot be seen here answer true; that fits
  // because they are open to both sides.
  const Case cases[] = {
      {"ShowOpenBackAD", "", {}, true, called("showOpenBack")},
      {"ShowSplashView", "", {}, true, called("ShowSplash")},
      {"ResetTimeOver", "", {}, true, [&] { return ad->lastADTime > 0; }},
      {"SetRewardIsStandBY", "True", true, true, [&] { return ad->IsRewardStandBY; }},
      {"SetInterIsStandBY", "true", true, true, [&] { return ad->IsInterStandBY; }},
      {"IsInterReady", "", {}, true, called("IsInterViewReady")},
      {"AddFirebaseLevel", "7", 7, true, called("addFirebaseLevel", "7")},
      {"CloseMusic", "", {}, true, [&] { return !music.musicOn() && music.musicVolume() == 0; }},
      {"OpenMusic", "", {}, true, [&] { return music.musicOn() && music.musicVolume() == 1; }},
      {"YinSi", "", {}, true, [] { return true; }},
      {"StaticRateUs", "", {}, true, [] { return true; }},
      {"StaticRateUsWithAlert", "", {}, true, [] { return true; }},
      // Wipes the child's progress, grants a reward, starts a test run: scene wiring only.
      {"ClearSave", "", {}, false, [] { return !engine::prefs::HasKey("Coin"); }},
      {"RewardSuccessTest", "", {}, false, [&] { return ad->IsRewardStandBY; }},
      {"EditorInit",
       "",
       {},
       false,
       [&] { return log_.Contains("ADS Java触发 SetHuaWeiPara:" + MyADManager::kEditorPara); }},
      {"ShowBanner", "", {}, false, called("ShowBanner")},
      {"HonorInitEnd", "", {}, false, [&] { return !ad->isFirstStart; }},
  };
  for (bool fromNative : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (fromNative ? " from the native side" : ""));
      // A fresh state in which none of the effects shows yet.
      engine::prefs::SetInt("Coin", 500);
      plugin().ClearCalls();
      log_.Clear();
      ad->IsRewardStandBY = ad->IsInterStandBY = false;
      ad->isFirstStart = true;
      ad->lastADTime = 0;
      // The music starts in the state opposite to the one expected: on at full volume for
      // CloseMusic, otherwise off at 0.5, a volume that neither operation leaves behind.
      music.SetMusicOn(c.name == "CloseMusic");
      music.SetMusicVolume(c.name == "CloseMusic" ? 1.0f : 0.5f);
      Step();
      bool delivered =
          fromNative ? Callback(c.name, c.text) : ad->gameObject().SendMessage(c.name, c.wired);
      // Scene wiring reaches every operation in the table, the native side only those marked
      // native. Delivery, effect and the refusal log must all agree with this one value.
      bool open = !fromNative || c.native;
      EXPECT_EQ(delivered, open);
      EXPECT_EQ(c.ran(), open);
      EXPECT_EQ(log_.Contains(game::NativeADBridge::kRefusedCallbackLog + c.name), !open);
      EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, c.name)) << "the argument was read";
    }
  }
  // A text that is no flag or no whole number changes nothing and says so.
  ad->IsInterStandBY = false;
  plugin().ClearCalls();
  for (auto [name, text] : {std::pair{"SetInterIsStandBY", "yes"}, {"AddFirebaseLevel", "7a"}}) {
    log_.Clear();
    Callback(name, text);
    EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, std::string(name) + ": not a")) << name;
  }
  EXPECT_FALSE(ad->IsInterStandBY);
  EXPECT_FALSE(plugin().WasCalled("addFirebaseLevel"));
  // Names that differ only by case are not the operations.
  for (std::string name : {"rewardSuccess", "GetBannerHeight", "clearSave"})
    EXPECT_FALSE(Callback(name)) << name;
}

}  // namespace
