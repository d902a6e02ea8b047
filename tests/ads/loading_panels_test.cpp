#include "ads/loading_panels.h"

#include <gtest/gtest.h>

#include "support/ad_fixture.h"

namespace {

using game::ADType;
using game::MyADManager;
using game::NativeADLoadAnim;

class NativeADLoadAnimTest : public testing_support::AdTest {
 protected:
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
    StepFor(c.at - t, 0.25);
    t = c.at;
    EXPECT_EQ(Shown(), c.text) << c.at;
    EXPECT_FLOAT_EQ(anim_->fill->fillAmount(), c.fill);
  }
  StepFor(1.75, 0.25);
  EXPECT_EQ(ended_, 0);
  Step(0.25);
  EXPECT_EQ(Shown(), "100%");
  EXPECT_EQ(ended_, 1);
  EXPECT_FALSE(ad->isNativeADShowing) << "the end closes the native ad";
  EXPECT_TRUE(log_.Contains("Stage CloseNative 1"));
  StepFor(2, 0.25);
  EXPECT_EQ(ended_, 1);
}

TEST_F(NativeADLoadAnimTest, ASecondPlayRestartsTheCountAndReplacesTheAction) {
  Step();
  int first = 0;
  anim_->Play([&] { ++first; });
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
  const Case cases[] = {{0, 0}, {0, 1}, {-2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.animTime << " " << c.timeScale);
    Step();
    ended_ = 0;
    engine::Time::SetTimeScale(c.timeScale);
    anim_->animTime = c.animTime;
    anim_->Play([&] { ++ended_; });
    Step();
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(Shown(), "100%");
    EXPECT_FLOAT_EQ(anim_->fill->fillAmount(), 1);
    EXPECT_FALSE(anim_->isPlaying);
    engine::Time::SetTimeScale(1);
  }
}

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
    StepFor(4.25, 0.25);
    EXPECT_EQ(ended_, c.waits ? 0 : 1) << static_cast<int>(c.channel) << c.autoPass;
    EXPECT_EQ(ButtonShown(), c.waits);
    EXPECT_EQ(anim_->displayPack->activeSelf(), !c.waits);
    if (c.waits) {
      touch_.TapOn("jiXuBtn");
      EXPECT_EQ(ended_, 1);
      EXPECT_FALSE(ButtonShown());
    }
    engine::DestroyImmediate(ad->gameObject());
  }
}

}  // namespace
