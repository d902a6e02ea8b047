/*
 * Tests the maker's own full-screen advert, from request to close, in the overseas Honor build,
 * and that it stays off in a Google build. The data request waits for privacy consent; once the
 * picture is there the advert slides in and slows the game. Tapping it opens the advertised app
 * and reports the click, and closing it gives back the time scale it found.
 */
#include "ads/house_inter_ad.h"

#include <gtest/gtest.h>

#include "ads/start_canvas_hosts.h"
#include "platform/prefs.h"
#include "support/promotion_fixture.h"

namespace {

using game::ADType;
using game::Canvas_Start_Honor_overseas;
using game::VandrelInterAD;

class HouseInterADTest : public testing_support::PromotionTest {
 protected:
  // The panel begins at the off-screen position, 2000 above the center. No frame is stepped here,
  // so the ad manager must be made first and the test must step before it relies on the advert
  // having started.
  engine::Ref<VandrelInterAD> MakeAdvert() {
    auto canvas = MakeCanvas("advert");
    canvas->gameObject().SetActive(false);
    auto advert = canvas->gameObject().AddComponent<VandrelInterAD>();
    advert->moveItem = MakeRect("panel", canvas->transform(), {0, 2000});
    advert->centerPos = MakeRect("center", canvas->transform(), {0, 0});
    advert->outScreenPos = MakeRect("out", canvas->transform(), {0, 2000});
    advert->image = MakeImage("picture", *advert->moveItem);
    advert->clickBtn = advert->image->gameObject().AddComponent<engine::Button>();
    advert->closeBtn =
        MakeRect("close", *advert->moveItem)->gameObject().AddComponent<engine::Button>();
    canvas->gameObject().SetActive(true);
    return advert;
  }
  engine::Ref<engine::CanvasGroup> Group(VandrelInterAD& a) {
    return a.gameObject().GetComponent<engine::CanvasGroup>();
  }
};

// Besides hiding its object, the advert must not remain registered as the instance, or callers
// would find one that never shows.
TEST_F(HouseInterADTest, OutsideTheOverseasHonorBuildItSwitchesItselfOff) {
  MakeAd(ADType::Google);
  auto advert = MakeAdvert();
  Step();
  EXPECT_FALSE(advert->gameObject().activeSelf());
  EXPECT_FALSE(VandrelInterAD::Instance());
}

TEST_F(HouseInterADTest, AnAdvertShowsOverTheFrozenGameAndClosingRestoresTheScaleItFound) {
  MakeAd(ADType::HonorHaiWai);
  auto host = engine::GameObject::Create("host")->AddComponent<Canvas_Start_Honor_overseas>();
  auto advert = MakeAdvert();
  Step();
  host->_country = "en-US";
  host->appCode = "code9";
  // Nothing is loaded yet, so this call may only log: a time scale changed here would have no
  // closing to restore it.
  advert->Show();
  EXPECT_TRUE(log_.Contains("AD Vandrel插页广告,没有准备好"));
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1);

  ServePicture("/ad/wide.png");
  server_.On(
      "/v1/api/advert",
      {R"({"status":"200","data":{"landscape_image":")" + server_.Url("/ad/wide.png") +
       R"(","portrait_image":"","advert_bag":"com.maker.advertised","ios_id":"2","advert_id":"ad5"}})"});
  advert->GetData();
  StepFor(0.5);
  EXPECT_TRUE(FormsTo("/v1/api/advert").empty()) << "the request carries the device id";
  // GetData is not called again: the call made above must notice the consent and send its request
  // by itself.
  engine::prefs::SetInt("Privacy consent", 1);
  // A game running slowed (here by a debug key) before the advert comes in.
  engine::Time::SetTimeScale(0.0001);
  ASSERT_TRUE(StepUntil([&] { return advert->isStandby; }));
  using Form = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(FormsTo("/v1/api/advert")[0],
            (Form{{"country", "en-US"}, {"app_code", "code9"}, {"mac_ip", host->GetMacIp()}}));
  EXPECT_EQ(host->advertId, "ad5");
  EXPECT_TRUE(advert->image->sprite());
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), VandrelInterAD::kShowTimeScale);
  EXPECT_FALSE(Group(*advert)->blocksRaycasts()) << "no taps while it slides in";
  // A little more than the 0.5 s slide. The game is slowed at this point, so a slide on game time
  // would hardly have moved.
  StepFor(0.55);
  EXPECT_NEAR(advert->moveItem->position().y, advert->centerPos->position().y, 1e-3)
      << "the slide takes 0.5 s of real time";
  EXPECT_TRUE(Group(*advert)->blocksRaycasts());

  const std::size_t since = plugin().calls().size();
  advert->clickBtn->onClick.Invoke();
  EXPECT_EQ(Calls(since), (std::vector<std::string>{"onApp"}));
  EXPECT_EQ(plugin().LastCall("onApp")->arg, "com.maker.advertised");
  // One tap sends two reports to different addresses, and they arrive some frames later.
  ASSERT_TRUE(StepUntil([&] {
    return FormsTo("/v1/api/Click").size() == 1 && FormsTo("/v1/api/MoreClick").size() == 1;
  }));
  EXPECT_EQ(FormsTo("/v1/api/Click")[0],
            (Form{{"country", "en-US"}, {"app_code", "code9"}, {"advert_id", "ad5"}}));

  int closed = 0;
  advert->finEvent.AddListener([&] { ++closed; });
  advert->closeBtn->onClick.Invoke();
  // The scale returns with the tap itself, before the panel has slid out; finEvent is checked
  // after the slide.
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 0.0001) << "not forced to 1";
  StepFor(0.55);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Group(*advert)->blocksRaycasts());
  EXPECT_FLOAT_EQ(Group(*advert)->alpha(), 0);
}

}  // namespace
