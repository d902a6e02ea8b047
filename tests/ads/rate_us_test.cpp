/*
 * Drives a rating prompt, two like buttons and a service panel through simulated frames, and reads
 * the outcome from stored preferences and recorded plug-in calls. Each prompt start builds a new
 * object, so the count of starts has to come from the preferences. The panel test holds and
 * releases a simulated touch and compares plug-in call counts before and after.
 */
#include "ads/rate_us.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/prefs.h"
#include "support/ad_fixture.h"

namespace {

using game::ADType;
using game::RateUsCtrl;

class RateUsTest : public testing_support::AdTest {
 protected:
  // One start of the prompt's scene; true when the prompt showed.
  bool StartPrompt() {
    auto go = engine::GameObject::Create("rate");
    auto prompt = go->AddComponent<RateUsCtrl>();
    prompt->comitBtn = go->AddComponent<engine::Button>();
    Step();
    StepFor(0.6);
    // Read after 0.6 s and compared with 0.99, so a prompt still partly transparent by then counts
    // as not shown.
    const bool shown = go->GetComponent<engine::CanvasGroup>()->alpha() > 0.99f;
    last_ = prompt;
    return shown;
  }
  engine::Ref<RateUsCtrl> last_;
};

TEST_F(RateUsTest, ThePromptShowsAtEveryFourthStartUntilCommitted) {
  std::vector<bool> shown;
  for (int i = 0; i < 8; ++i) {
    shown.push_back(StartPrompt());
    if (shown.back()) last_->Hide();  // cancelling does not stop it
  }
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true, false, false, false, true}));
  last_->comitBtn->onClick.Invoke();
  EXPECT_EQ(engine::prefs::GetInt(RateUsCtrl::kRatedKey, 0), 1);
  for (int i = 0; i < 4; ++i)
    EXPECT_FALSE(StartPrompt());
  EXPECT_EQ(engine::prefs::GetInt(RateUsCtrl::kStartsKey, 0), 8) << "no more counting";
  // Lifts the commit but leaves the stored count at 8: starts 9, 10 and 11 stay hidden and the
  // 12th shows.
  last_->ClearSave();
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(StartPrompt());
  EXPECT_TRUE(StartPrompt()) << "counting goes on from the stored starts";
}

TEST_F(RateUsTest, LikeButtonsAskTheNativeSideByChannel) {
  MakeAd(ADType::Tencent);
  const std::size_t since = plugin().calls().size();
  game::LikeBtn::Click2();
  game::LikeBtn2::Click();
  EXPECT_EQ(Calls(since), (std::vector<std::string>{"RateUs", "ShowCommon"}));
}

TEST_F(RateUsTest, AFiveSecondHoldOnTheOpenServicePanelAsksForAVideo) {
  auto ad = MakeAd(ADType::Google);
  auto panel = engine::GameObject::Create("service")->AddComponent<game::CustomerServiceCtrl>();
  StepFor(1);  // past the ad manager's own start-up calls
  panel->Show();
  const int before =
      plugin().CallCount("IsRewardVideoReady") + plugin().CallCount("ShowRewardVideo");
  auto videoAsks = [&] {
    return plugin().CallCount("IsRewardVideoReady") + plugin().CallCount("ShowRewardVideo") -
           before;
  };
  engine::Input::system().SetTouch(0, {10, 10});
  StepFor(4.75, 0.125);  // with the frame of the release, 4.875 s
  engine::Input::system().ReleaseTouch(0);
  StepFrames(2, 0.125);
  EXPECT_FLOAT_EQ(panel->touchTime, 0);
  EXPECT_EQ(videoAsks(), 0);
  engine::Input::system().SetTouch(0, {10, 10});
  // 40 frames of 0.125 s make exactly 5 s; 0.125 has an exact binary form, so the sum carries no
  // rounding error.
  StepFor(5, 0.125);
  // The finger is still down here, so the zero comes from the request and not from a release.
  EXPECT_FLOAT_EQ(panel->touchTime, 0) << "the count starts again";
  EXPECT_EQ(videoAsks(), 1);
  (void)ad;
}

}  // namespace
