// The app's own data: the boot scene, the loader templates, the loading scene, the start screen
// and the map, run as the app runs them for the store channels that differ on the way (the
// Google build shows a native-ad panel on the way to the map, the Oppo build the generic one).
#include <gtest/gtest.h>

#include <filesystem>

#include "ads/ad_manager.h"
#include "core/scene_loader.h"
#include "data/globe.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "platform/registry.h"
#include "platform/text.h"
#include "support/ad_fixture.h"

namespace {

namespace fs = std::filesystem;
using game::ADType;

// The shipped assets copied, with the boot scene's ad manager set to the channel under test.
class AppFlowTest : public testing_support::AdTest, public testing::WithParamInterface<ADType> {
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
          for (auto& c : child["components"])
            if (c.value("type", std::string()) == "MyADManager")
              c["fields"]["aDType"] = static_cast<int>(GetParam());
    fs::remove(boot);
    EXPECT_TRUE(engine::files::WriteText(boot, scene.dump()));
    engine::folders::SetAssets(assets);
    EXPECT_TRUE(engine().LoadBuildScenes());
    EXPECT_TRUE(plugin().LoadRulesFile(assets / "native_rules.json"));
  }
  // Seconds until the active scene is `name`, at most `limit`.
  double StepUntilScene(const std::string& name, double limit = 30) {
    double t = 0;
    while (engine().activeScene().name() != name && t < limit) {
      Step(0.05);
      t += 0.05;
    }
    return t;
  }
  // Until the loader's last fade has uncovered the scene.
  void StepUntilRevealed() {
    auto l = game::MySceneLoader::SceneLoaderInstance;
    for (int i = 0; i < 200 && l && (l->Loading || l->FadingIn || l->FadingOut); ++i)
      Step(0.05);
  }
};

TEST_P(AppFlowTest, BootLeadsThroughTheStartScreenToTheMapAndOnToAGame) {
  ASSERT_TRUE(engine().LoadScene(0));
  EXPECT_EQ(engine().activeScene().name(), "Boot");
  EXPECT_LT(StepUntilScene("开场"), 10);
  auto loader = game::MySceneLoader::SceneLoaderInstance;
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->gameObject().name(), "MySceneLoader_横屏(Clone)");
  EXPECT_FALSE(log_.Contains("required!"));
  auto ad = game::MyADManager::Instance;
  ASSERT_NE(ad, nullptr) << "the ad manager outlived the change";
  EXPECT_EQ(ad->aDType, GetParam());
  EXPECT_TRUE(plugin().WasCalled("IsBannerReady"));
  EXPECT_TRUE(plugin().WasCalled("HideBanner")) << "the load-start hook ran";

  StepUntilRevealed();
  StepFor(1.5);
  touch_.TapOn("Canvas/StartBtn");
  EXPECT_LT(StepUntilScene("Map"), 20);
  StepUntilRevealed();
  if (GetParam() == ADType::Google) {
    EXPECT_EQ(plugin().LastCall("addFirebaseInfo")->arg, "SceneLoadEnd:Map");
  }
  // The map's title follows the stored language.
  bool chinese = engine::prefs::GetInt("MyAppLanguage") == 1;
  auto title = engine::Find("Canvas/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<engine::Text>()->text(), chinese ? "选择游戏" : "Pick a game");

  EXPECT_FALSE(loader->Loading);
  // A game whose scenes are not built yet leaves the map working.
  touch_.TapOn("Canvas/Pack/DressUpBtn");
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Error, "MapManager: no scene \"装扮\""));
  touch_.TapOn("Canvas/Pack/MelonCakeBtn");
  EXPECT_EQ(engine::prefs::GetString(game::PlayerSaveDataEx::GameNameKey), "选择蜜瓜");
  EXPECT_LT(StepUntilScene("选择蜜瓜"), 20);
  EXPECT_FALSE(log_.Contains(engine::LogLevel::Error, "no scene \"选择蜜瓜\""));
}

INSTANTIATE_TEST_SUITE_P(Channels, AppFlowTest, testing::Values(ADType::Google, ADType::Oppo),
                         [](const testing::TestParamInfo<ADType>& p) {
                           return p.param == ADType::Google ? "Google" : "Oppo";
                         });

}  // namespace
