/*
 * Tests the loading views around ads: the native ad's countdown and its continue button, the
 * open-screen loading animation, the video-not-ready view and the component that asks for an
 * interstitial on creation. Tests drive time themselves through Step and StepFor, so progress can
 * be checked at exact moments. Plugin callbacks, button taps and finish events are the inputs and
 * outputs that get compared.
 */
#include "ads/loading_panels.h"

#include <gtest/gtest.h>

#include "presentation/progress_bar.h"
#include "support/ad_fixture.h"

namespace {

using game::ADType;
using game::MyADManager;
using game::NativeADLoadAnim;

class NativeADLoadAnimTest : public testing_support::AdTest {
 protected:
  // The button sits beside displayPack and not inside it, so hiding the pack leaves the button
  // visible. Object names matter, as the tap below looks for "jiXuBtn". The references are set
  // after AddComponent, so a test steps a frame or calls Play only once all of them are in place.
  NativeADLoadAnimTest() {
    auto canvas = MakeCanvas("Canvas");
    auto panel = MakeRect("yuanSheng", canvas->transform(), {}, {1920, 1080});
    auto pack = MakeRect("displayPack", *panel, {}, {600, 100});
    auto text = pack->gameObject().AddComponent<engine::Text>();
    auto fill = MakeImage("fill", *pack);
    auto button = MakeImage("jiXuBtn", *panel, {0, -300}, {300, 120});
    anim_ = panel->gameObject().AddComponent<NativeADLoadAnim>();
    anim_->text = text;
    anim_->fill = fill;
    anim_->displayPack = pack->gameObject();
    anim_->jiXuBtn = button->gameObject().AddComponent<engine::Button>();
  }
  std::string Shown() { return anim_->text->text(); }
  bool ButtonShown() { return anim_->jiXuBtn->gameObject().activeSelf(); }

  engine::Ref<NativeADLoadAnim> anim_;
  int ended_ = 0;
};

TEST_F(NativeADLoadAnimTest, CountsToAHundredPercentOverFourSecondsOfGameTime) {
  auto ad = MakeAd(ADType::Google);
  Step();
  anim_->Play([&] { ++ended_; });
  EXPECT_EQ(Shown(), "0");
  EXPECT_TRUE(ad->isNativeADShowing);
  struct Case {
    double at;
    std::string text;
    float fill;
  };
  // Halves go to the even neighbour: 12.5 reads 12, 37.5 reads 38.
  const Case cases[] = {{0.5, "12%", 0.125f}, {1.5, "38%", 0.375f}, {2.0, "50%", 0.5f}};
  double t = 0;
  for (const auto& c : cases) {
    // StepFor takes a duration, so it gets the distance from the last sample: 0.5, then 1.0, then
    // 0.5.
    StepFor(c.at - t, 0.25);
    t = c.at;
    EXPECT_EQ(Shown(), c.text) << c.at;
    EXPECT_FLOAT_EQ(anim_->fill->fillAmount(), c.fill);
  }
  // Brings the count to 2.0 + 1.75 = 3.75 s, one step short of the end. Quarter seconds add up
  // exactly in binary, so the next step lands on 4.0 without rounding drift.
  StepFor(1.75, 0.25);
  EXPECT_EQ(ended_, 0);
  Step(0.25);
  EXPECT_EQ(Shown(), "100%");
  EXPECT_EQ(ended_, 1);
  EXPECT_FALSE(ad->isNativeADShowing) << "the end closes the native ad";
  EXPECT_TRUE(log_.Contains("Stage CloseNative 1"));
  // The finish action must not run again once the count is over.
  StepFor(2, 0.25);
  EXPECT_EQ(ended_, 1);
}

TEST_F(NativeADLoadAnimTest, ASecondPlayRestartsTheCountAndReplacesTheAction) {
  Step();
  int first = 0;
  anim_->Play([&] { ++first; });
  // Three seconds before and three after the second Play are more than four in all, so a count
  // that went on would have ended. "75%" is 3 / 4, counted from the second Play.
  StepFor(3, 0.25);
  anim_->Play([&] { ++ended_; });
  StepFor(3, 0.25);
  EXPECT_EQ(Shown(), "75%");
  StepFor(1, 0.25);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(ended_, 1);
}

TEST_F(NativeADLoadAnimTest, PlayLeavesItsFinishActionTheOnlyListener) {
  Step();
  // Listeners wired in data and added in code before the panel starts.
  auto wired = engine::GameObject::Create("Wired");
  // This call would switch the object off, so finding it active at the end proves that Play
  // removed listeners wired in data as well as those added in code.
  anim_->finEvent.AddPersistentCall({wired, {}, "SetActive", false});
  int earlier = 0;
  anim_->finEvent.AddListener([&] { ++earlier; });
  anim_->Play([&] { ++ended_; });
  StepFor(4.25, 0.25);
  EXPECT_EQ(ended_, 1);
  EXPECT_EQ(earlier, 0);
  EXPECT_TRUE(wired->activeSelf());
}

TEST_F(NativeADLoadAnimTest, ACountWithoutALengthEndsAtOnce) {
  struct Case {
    float animTime;
    double timeScale;  // 0: game time stands still, so no time passes between Play and the frame
  };
  // With a length of 0 and time standing still, elapsed over length is 0 / 0, which is not a
  // number and passes no "has it ended" comparison. The negative length would give a negative
  // fraction.
  const Case cases[] = {{0, 0}, {0, 1}, {-2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.animTime << " " << c.timeScale);
    Step();
    ended_ = 0;
    engine::Time::SetTimeScale(c.timeScale);
    // The same panel serves all cases, so each Play must also clear what the previous count left.
    anim_->animTime = c.animTime;
    anim_->Play([&] { ++ended_; });
    Step();
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(Shown(), "100%");
    EXPECT_FLOAT_EQ(anim_->fill->fillAmount(), 1);
    EXPECT_FALSE(anim_->isPlaying);
    // Put back to normal, so the next case's first frame does not run with time stopped.
    engine::Time::SetTimeScale(1);
  }
}

// Both conditions are needed for the wait: the Honor channel with automatic passing on goes
// straight on, and so does Google with it off.
TEST_F(NativeADLoadAnimTest, HonorWithoutAutoPassWaitsForTheContinueButton) {
  struct Case {
    ADType channel;
    bool autoPass;
    bool waits;
  };
  const Case cases[] = {
      {ADType::Honor, false, true}, {ADType::Honor, true, false}, {ADType::Google, false, false}};
  for (const auto& c : cases) {
    MyADManager::ResetRun();
    ended_ = 0;
    auto ad = MakeAd(c.channel, [&](MyADManager& m) { m.IsAutoPassLoading = c.autoPass; });
    Step();
    anim_->Play([&] { ++ended_; });
    // One step past the four seconds, so a case that does not wait has surely ended.
    StepFor(4.25, 0.25);
    EXPECT_EQ(ended_, c.waits ? 0 : 1) << static_cast<int>(c.channel) << c.autoPass;
    EXPECT_EQ(ButtonShown(), c.waits);
    // The progress display and the button take turns: one is hidden while the other shows.
    EXPECT_EQ(anim_->displayPack->activeSelf(), !c.waits);
    if (c.waits) {
      touch_.TapOn("jiXuBtn");
      EXPECT_EQ(ended_, 1);
      EXPECT_FALSE(ButtonShown());
    }
    engine::DestroyImmediate(ad->gameObject());
  }
}

// ---- Continue-button hint --------------------------------------------------------------------

TEST_F(NativeADLoadAnimTest, TheContinueHintSlidesAndFadesOverAndOverWhileShown) {
  auto hint = MakeImage("hand", anim_->jiXuBtn->transform(), {0, 0}, {50, 50});
  auto group = hint->gameObject().AddComponent<engine::CanvasGroup>();
  // Switched off first, so the hint component is added to an inactive object and its image is set
  // before it starts.
  anim_->jiXuBtn->gameObject().SetActive(false);
  auto btn = anim_->jiXuBtn->gameObject().AddComponent<game::NativeContinueBtn>();
  btn->image = hint->gameObject();
  auto rect = hint->GetComponent<engine::RectTransform>();
  Step();  // the panel's first frame hides its button
  anim_->jiXuBtn->gameObject().SetActive(true);
  struct Sample {
    double at;  // since the button was shown
    // An alpha of -1 in a sample means "somewhere between", which is checked as a range from 0.05
    // to 0.95 and not as a value.
    float x, alpha;
  };
  // The first pass is unseen; each later one starts at the origin, fully seen, and slides 70 to
  // the right in 0.6 s, fading over its last 0.15 s.
  const Sample samples[] = {{0.3, 35, 0},
                            {0.72 + 0.3, 35, 1},
                            {0.72 + 0.525, 61.25f, -1},
                            {0.72 + 0.7, 70, 0},
                            {1.44 + 0.15, 17.5f, 1}};
  double t = 0;
  // A pass repeats every 0.72 s. Halfway through the 0.6 s slide x is 35; at 0.525 s it is 0.525 /
  // 0.6 * 70 = 61.25; at 0.7 s the slide is over, so x rests at 70, faded out, until the next
  // pass. In the third pass, 0.15 s gives 17.5.
  for (const auto& s : samples) {
    // One step of 0.0025 s moves the hint about 0.3, which keeps a sample that is a step off
    // within the tolerance of 0.5.
    StepFor(s.at - t, 0.0025);
    t = s.at;
    EXPECT_NEAR(rect->anchoredPosition().x, s.x, 0.5f) << s.at;
    if (s.alpha < 0) {
      EXPECT_GT(group->alpha(), 0.05f) << "fading";
      EXPECT_LT(group->alpha(), 0.95f) << "fading";
    } else {
      EXPECT_NEAR(group->alpha(), s.alpha, 0.05f) << s.at;
    }
  }
  anim_->jiXuBtn->gameObject().SetActive(false);
  float x = rect->anchoredPosition().x;
  // The button is hidden in the middle of a pass, so a loop that kept running would change x
  // within this second.
  StepFor(1, 0.05);
  EXPECT_EQ(rect->anchoredPosition().x, x) << "the loop ends with the button";
}

// ---- Generic loading animation, video-not-ready view, auto interstitial ------------------------

class LoadingViewsTest : public testing_support::AdTest {
 protected:
  // The panel is inactive until bar and text are wired. Activating it is enough to register the
  // instance, as the first test checks before any frame is stepped.
  engine::Ref<game::LoadingAnim> MakeLoadingAnim() {
    auto canvas = MakeCanvas("Canvas");
    auto panel = MakeRect("LoadingAnim", canvas->transform(), {}, {1920, 1080});
    panel->gameObject().SetActive(false);
    auto bar =
        MakeRect("Bar", *panel, {}, {600, 40})->gameObject().AddComponent<game::ProgressBar2>();
    auto value = MakeRect("Value", *panel)->gameObject().AddComponent<engine::Text>();
    auto anim = panel->gameObject().AddComponent<game::LoadingAnim>();
    anim->progressBar = bar;
    anim->valueTxt = value;
    panel->gameObject().SetActive(true);
    return anim;
  }
};

// A successful open-screen callback marks the ad as ready, and a failed one stops the animation
// and hides bar and value at once, with no frame in between. Finish tells its listeners and lets
// taps through immediately, while the panel itself fades afterwards.
TEST_F(LoadingViewsTest, TheLoadingAnimationFollowsTheOpenScreenAd) {
  auto loading = MakeLoadingAnim();
  ASSERT_EQ(game::LoadingAnim::Instance, loading);
  auto ad = MakeAd(ADType::Google, [](MyADManager& m) { m.isLoading = true; });
  Step();
  loading->Play();
  EXPECT_TRUE(loading->isPlaying);
  ASSERT_TRUE(Callback("onOpenSuccess"));
  EXPECT_TRUE(loading->isStandbyShowAD);
  ASSERT_TRUE(Callback("onOpenFail"));
  EXPECT_FALSE(loading->isPlaying);
  EXPECT_EQ(loading->progressBar->GetComponent<engine::CanvasGroup>()->alpha(), 0);
  EXPECT_EQ(loading->valueTxt->color().a, 0);

  int finished = 0;
  loading->finEvent.AddListener([&] { ++finished; });
  loading->Finish();
  EXPECT_EQ(finished, 1);
  auto group = loading->GetComponent<engine::CanvasGroup>();
  EXPECT_FALSE(group->blocksRaycasts());
  StepFor(0.25, 0.05);
  EXPECT_GT(group->alpha(), 0);
  // The panel is still visible after 0.25 s and gone after 0.55 s, so the fade must end between
  // the two.
  StepFor(0.3, 0.05);
  EXPECT_EQ(group->alpha(), 0);
  (void)ad;
}

// The animation is never played here: the end of the ad setup alone has to switch the panel off
// within half a second.
TEST_F(LoadingViewsTest, DomesticBuildsHideTheLoadingAnimationWhenTheirAdsStart) {
  auto loading = MakeLoadingAnim();
  auto ad = MakeAd(ADType::Oppo);
  ad->HonorInitEnd();
  StepFor(0.5);
  EXPECT_FALSE(loading->gameObject().activeSelf());
}

TEST_F(LoadingViewsTest, TheVideoNotReadyViewShowsAndHidesAtOnce) {
  auto canvas = MakeCanvas("Canvas");
  auto panel = MakeRect("MissReward", canvas->transform(), {}, {800, 600});
  MakeImage("Close", *panel, {300, 200}, {80, 80})->gameObject().AddComponent<engine::Button>();
  auto view = panel->gameObject().AddComponent<game::MissRewardView>();
  Step();
  auto group = [&] { return view->GetComponent<engine::CanvasGroup>(); };
  // Runs the same check through a pointer to each of the two methods. No frame is stepped after
  // the call, so the alpha must change inside it.
  for (auto hide : {&game::MissRewardView::Hide, &game::MissRewardView::HideImmediately}) {
    view->Show();
    EXPECT_EQ(group()->alpha(), 1);
    ((*view).*hide)();
    EXPECT_EQ(group()->alpha(), 0) << "no animation";
  }
  view->Show();
  Step();
  // The test attaches no listener to this button, so the view has to connect it by itself.
  touch_.TapOn("Close");
  EXPECT_EQ(group()->alpha(), 0);
}

// With both flags set, just the first network is asked; the second has its turn when the first
// flag is off. Without an ad manager the component must do nothing, even with a flag set.
TEST_F(LoadingViewsTest, TheAutoInterstitialAsksOnCreation) {
  struct Case {
    bool withAd, gg, cb;
    std::vector<std::string> calls;
  };
  const Case cases[] = {{true, true, true, {"ShowAdmobInterstitial"}},
                        {true, false, true, {"ShowChartBoostInterstitial"}},
                        {true, false, false, {}},
                        {false, true, false, {}}};
  int scene = 0;
  for (const auto& c : cases) {
    MyADManager::ResetRun();
    EnterScene("Level" + std::to_string(scene++));
    engine::Ref<MyADManager> ad;
    if (c.withAd) ad = MakeAd(ADType::Tencent);
    std::size_t n = plugin().calls().size();
    auto go = engine::GameObject::Create("AutoInter");
    // The flags have to be set before activation, because the request goes out then and no frame
    // is stepped before the check.
    go->SetActive(false);
    auto inter = go->AddComponent<game::MyInterADShow>();
    inter->IsAutoShowGGInter = c.gg;
    inter->IsAutoShowCBInter = c.cb;
    go->SetActive(true);
    EXPECT_EQ(Calls(n), c.calls) << c.withAd << c.gg << c.cb;
    if (ad) engine::DestroyImmediate(ad->gameObject());
  }
}

}  // namespace
