// The app's own data: the boot scene with the consent gate and the store-channel host, the loader
// templates, the loading scene, the start screen and the map, run as the app runs them for the
// store channels that differ on the way (Google shows a native-ad panel on the way to the map,
// Oppo the generic one and its domestic host, HonorHaiWai the overseas host with the house
// interstitial). The maker's services are a loopback server.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ads/ad_manager.h"
#include "ads/exit_panels.h"
#include "ads/house_inter_ad.h"
#include "ads/privacy.h"
#include "ads/start_canvas_hosts.h"
#include "core/scene_loader.h"
#include "data/globe.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "support/promotion_fixture.h"

namespace {

namespace fs = std::filesystem;
using game::ADType;

bool Domestic(ADType t) {
  return t == ADType::Oppo || t == ADType::Honor;
}

// The shipped assets copied, with the boot scene's ad manager set to the channel under test.
class AppFlowTest : public testing_support::PromotionTest,
                    public testing::WithParamInterface<ADType> {
 protected:
  AppFlowTest() {
    game::DontDestoryGO::keyNameList.clear();
    const fs::path assets = data_ / "assets";
    fs::copy(GAME_SOURCE_ASSETS, assets, fs::copy_options::recursive);
    const fs::path boot = assets / "scenes" / "Boot.json";
    auto scene = engine::Json::parse(*engine::files::ReadText(boot));
    for (auto& root : scene["objects"])
      if (root.contains("children"))
        for (auto& child : root["children"])
          if (child.contains("components"))
            for (auto& c : child["components"])
              if (c.value("type", std::string()) == "MyADManager")
                c["fields"]["aDType"] = static_cast<int>(GetParam());
    fs::remove(boot);
    EXPECT_TRUE(engine::files::WriteText(boot, scene.dump()));
    engine::folders::SetAssets(assets);
    EXPECT_TRUE(engine().LoadBuildScenes());
    EXPECT_TRUE(plugin().LoadRulesFile(assets / "native_rules.json"));

    server_.On("/port/api/appList", {DomesticReply(3)});
    server_.On("/v1/api/appList", {OverseasReply(3)});
    server_.On(
        "/v1/api/advert",
        {R"({"status":200,"data":{"landscape_image":")" + server_.Url("/ad/land.png") +
         R"(","portrait_image":"","advert_bag":"com.maker.ad","ios_id":"0","advert_id":"7"}})"});
    for (const char* p : {"/icon/app0.png", "/icon/app1.png", "/icon/app2.png", "/ad/land.png"})
      ServePicture(p);
  }
  // Until the loader's last fade has uncovered the scene.
  void StepUntilRevealed() {
    auto l = game::MySceneLoader::SceneLoaderInstance;
    for (int i = 0; i < 200 && l && (l->Loading || l->FadingIn || l->FadingOut); ++i)
      Step(0.05);
  }
  void PressBack() {
    engine::Input::system().SetKey(engine::KeyCode::Escape, true);
    Step();
    engine::Input::system().SetKey(engine::KeyCode::Escape, false);
    Step();
  }
  bool ExitPanelShowing() {
    if (Domestic(GetParam()))
      return game::ExitWithRecommendedGame::Instance &&
             game::ExitWithRecommendedGame::Instance->isShowing();
    return game::ExitWithRecommendedGame_HonorOverseas::Instance &&
           game::ExitWithRecommendedGame_HonorOverseas::Instance->isShowing();
  }
  bool Requested(const std::string& path) { return !QueriesTo(path).empty(); }
  // Frames until `done` holds; the loopback replies come within real milliseconds, so a bound in
  // frames keeps a failing run short.
  bool StepUntilDone(const std::function<bool()>& done) {
    for (int i = 0; i < 200'000 && !done(); ++i)
      Step();
    return done();
  }
};

TEST_P(AppFlowTest, AFirstStartHoldsAtTheConsentGateThenRunsThroughTheStartScreenToTheMap) {
  const ADType channel = GetParam();
  ASSERT_TRUE(engine().LoadScene(0));
  StepFor(5);
  // Held behind the dialog: game time all but stops, the boot's change to the start screen too.
  EXPECT_EQ(engine().activeScene().name(), "Boot");
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), game::PrivacyPolicyView::kHoldTimeScale);
  ASSERT_NE(engine::Find("PrivacyPolicy/content"), nullptr);
  EXPECT_FALSE(plugin().WasCalled("UMengStart")) << "analytics wait for the consent";
  PressBack();
  EXPECT_FALSE(ExitPanelShowing()) << "no exit dialog while the game is held";
  // Only the host of the build's channel is there.
  auto domesticHost = game::Canvas_Start_Honor::Instance();
  auto overseasHost = game::Canvas_Start_Honor_overseas::Instance();
  EXPECT_EQ(domesticHost != nullptr, Domestic(channel));
  EXPECT_EQ(overseasHost != nullptr, !Domestic(channel));
  EXPECT_FALSE(Requested("/v1/api/advert")) << "the advert request carries the device id";

  touch_.TapOn("PrivacyPolicy/content/Panel/AgreeBtn");
  EXPECT_EQ(engine::prefs::GetInt(game::PrivacyPolicyView::kConsentKey), 1);
  EXPECT_DOUBLE_EQ(engine::Time::timeScale(), 1);
  EXPECT_TRUE(plugin().WasCalled("UMengStart"));
  EXPECT_FALSE(engine::Application::quitRequested());

  // The start screen is part of the first scene; its button leads to the map.
  StepFor(1.5);
  EXPECT_EQ(engine().activeScene().name(), "Boot");
  touch_.TapOn("Canvas/StartBtn");
  EXPECT_LT(StepUntilScene("Map"), 20);
  auto loader = game::MySceneLoader::SceneLoaderInstance;
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->gameObject().name(), "MySceneLoader_横屏(Clone)");
  EXPECT_FALSE(log_.Contains("required!"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unresolved reference"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "unknown component type"));
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "Coroutine couldn't be started"));
  EXPECT_FALSE(log_.Contains("has no field"));
  auto ad = game::MyADManager::Instance;
  ASSERT_NE(ad, nullptr) << "the ad manager outlived the change";
  EXPECT_EQ(ad->aDType, channel);
  EXPECT_TRUE(plugin().WasCalled("IsBannerReady"));
  EXPECT_TRUE(plugin().WasCalled("HideBanner")) << "the load-start hook ran";
  EXPECT_EQ(engine::Find("PrivacyPolicy"), nullptr) << "the gate stays in the boot scene";

  // The host outlived the change and filled its lists from the loopback services.
  EXPECT_TRUE(StepUntilDone([&] {
    return Domestic(channel) ? domesticHost && !domesticHost->subAppDataList.empty()
                             : overseasHost && !overseasHost->appInfos.empty();
  }));
  if (Domestic(channel)) {
    ASSERT_EQ(game::Canvas_Start_Honor::Instance(), domesticHost);
    EXPECT_EQ(domesticHost->topAppDataList.size(), 3u);
    EXPECT_EQ(QueriesTo("/port/api/appList").front(), "type=2");
  } else {
    ASSERT_EQ(game::Canvas_Start_Honor_overseas::Instance(), overseasHost);
    EXPECT_EQ(overseasHost->_country, "en-US");
    EXPECT_EQ(overseasHost->appBag, "com.example.kidsgame");
    EXPECT_EQ(overseasHost->appInfos.size(), 3u);
  }
  if (channel == ADType::HonorHaiWai) {
    EXPECT_TRUE(StepUntilDone([] {
      auto advert = game::VandrelInterAD::Instance();
      return advert && advert->isStandby;
    })) << "the house advert is fetched once the consent is given";
  } else {
    EXPECT_EQ(game::VandrelInterAD::Instance(), nullptr);
  }

  StepUntilRevealed();
  if (channel == ADType::Google) {
    EXPECT_EQ(plugin().LastCall("addFirebaseInfo")->arg, "SceneLoadEnd:Map");
  }
  // The map's title follows the stored language.
  bool chinese = engine::prefs::GetInt("MyAppLanguage") == 1;
  auto title = engine::Find("Canvas/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<engine::Text>()->text(), chinese ? "选择游戏" : "Pick a game");

  // The back key opens the build's exit dialog; its back button closes it again.
  PressBack();
  EXPECT_TRUE(ExitPanelShowing());
  if (Domestic(channel)) {
    // The dialog is open before its list arrives; the list is fetched while frames go on.
    EXPECT_TRUE(StepUntilDone(
        [&] { return engine::text::In(QueriesTo("/port/api/appList"), std::string("type=1")); }));
  }
  StepFor(1);
  touch_.TapOn(Domestic(channel)
                   ? "ADCanvas/Canvas_Start_Honor/ExitWithRecommendedGame/Body/BackBtn"
                   : "ADCanvas/Canvas_Start_Honor_overseas/ExitWithRecommendedGame_HonorOverseas/"
                     "Body/BackBtn");
  StepFor(1.5);
  EXPECT_FALSE(ExitPanelShowing());
  EXPECT_FALSE(engine::Application::quitRequested());

  EXPECT_FALSE(loader->Loading);
  // The melon cake opens with its story, whose start button leads to the melon map.
  touch_.TapOn("Canvas/Pack/MelonCakeBtn");
  EXPECT_EQ(engine::prefs::GetString(game::PlayerSaveDataEx::GameNameKey), "开场");
  EXPECT_LT(StepUntilScene("开场"), 20);
  StepUntilRevealed();
  StepFor(3);
  touch_.TapOn("Canvas/kaishi");
  EXPECT_LT(StepUntilScene("选择蜜瓜"), 20);
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "no scene \"选择蜜瓜\""));

  // The melon map is a scene after which the domestic builds offer more games and the overseas
  // Honor build its house advert.
  StepUntilRevealed();
  StepFor(1);
  if (Domestic(channel)) {
    ASSERT_NE(game::GameOverWithRecommendedGame::Instance, nullptr);
    EXPECT_TRUE(game::GameOverWithRecommendedGame::Instance->isShowing());
  } else if (channel == ADType::HonorHaiWai) {
    EXPECT_DOUBLE_EQ(engine::Time::timeScale(), game::VandrelInterAD::kShowTimeScale);
  }
}

INSTANTIATE_TEST_SUITE_P(Channels, AppFlowTest,
                         testing::Values(ADType::Google, ADType::Oppo, ADType::HonorHaiWai),
                         [](const testing::TestParamInfo<ADType>& p) {
                           switch (p.param) {
                             case ADType::Google:
                               return "Google";
                             case ADType::Oppo:
                               return "Oppo";
                             default:
                               return "HonorHaiWai";
                           }
                         });

}  // namespace
