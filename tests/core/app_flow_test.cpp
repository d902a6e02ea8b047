// The app's own data: the boot scene, the loader templates and the loading scene, run as the app
// runs them.
#include <gtest/gtest.h>

#include "ads/ad_manager.h"
#include "core/scene_loader.h"
#include "platform/prefs.h"
#include "support/ad_fixture.h"

namespace {

class AppFlowTest : public testing_support::AdTest {
 protected:
  AppFlowTest() {
    game::DontDestoryGO::keyNameList.clear();
    EXPECT_TRUE(engine().LoadBuildScenes());
    EXPECT_TRUE(plugin().LoadRulesFile(engine::folders::Assets() / "native_rules.json"));
  }
};

TEST_F(AppFlowTest, TheBootSceneStartsTheAdsAndLoadsTheMapThroughTheLoader) {
  ASSERT_TRUE(engine().LoadScene(0));
  EXPECT_EQ(engine().activeScene().name(), "Boot");
  StepFor(8);
  EXPECT_EQ(engine().activeScene().name(), "选择蜜瓜");
  auto loader = game::MySceneLoader::SceneLoaderInstance;
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(loader->gameObject().name(), "MySceneLoader_横屏(Clone)");
  EXPECT_FALSE(loader->Loading);
  EXPECT_FALSE(log_.Contains("required!"));
  auto ad = game::MyADManager::Instance;
  ASSERT_NE(ad, nullptr) << "the ad manager outlived the change";
  EXPECT_EQ(ad->aDType, game::MyADManager::BuildADType());
  EXPECT_EQ(ad->companyType, game::MyADManager::BuildCompanyType());
  EXPECT_TRUE(plugin().WasCalled("IsBannerReady"));
  EXPECT_TRUE(plugin().WasCalled("HideBanner")) << "the load-start hook ran";
  if (ad->aDType == game::ADType::Google) {
    EXPECT_EQ(plugin().LastCall("addFirebaseInfo")->arg, "SceneLoadEnd:选择蜜瓜");
    EXPECT_TRUE(log_.Contains("ADS Java触发 SetHuaWeiPara:")) << "the stand-in answered";
  }
  // The map's title follows the stored language.
  auto title = engine::Find("Canvas/Title");
  ASSERT_NE(title, nullptr);
  bool chinese = engine::prefs::GetInt("MyAppLanguage") == 1;
  EXPECT_EQ(title->GetComponent<engine::Text>()->text(), chinese ? "选择蜜瓜" : "Pick a melon");
}

}  // namespace
