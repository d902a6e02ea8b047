#include "platform/application.h"

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class App : public EngineTest {
 protected:
  ApplicationState& state() { return engine().Get<ApplicationState>(); }
};

TEST_F(App, RequestsAreRecorded) {
  EXPECT_FALSE(Application::quitRequested());
  Application::OpenURL("market://details?id=com.example.other");
  Application::OpenURL("https://example.com/privacy");
  Application::OpenURL("");
  EXPECT_EQ(state().openedUrls, (std::vector<std::string>{"market://details?id=com.example.other",
                                                          "https://example.com/privacy"}));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "empty address"));
  Application::SetTargetFrameRate(60);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
  Engine other;
  EXPECT_FALSE(Application::quitRequested()) << "each engine is its own app";
  EXPECT_TRUE(other.Get<ApplicationState>().openedUrls.empty());
}

TEST_F(App, DeviceFactsAreSettable) {
  EXPECT_EQ(Application::systemLanguage(), "ChineseSimplified");
  EXPECT_EQ(Application::platformName(), "Android");
  EXPECT_TRUE(Application::isMobilePlatform());
  state().systemLanguage = "German";
  state().platform = RuntimePlatform::Editor;
  state().identifier = "com.example.test";
  EXPECT_EQ(Application::systemLanguage(), "German");
  EXPECT_EQ(Application::platformName(), "Editor");
  EXPECT_FALSE(Application::isMobilePlatform());
  EXPECT_EQ(Application::identifier(), "com.example.test");
  state().platform = RuntimePlatform::IOS;
  EXPECT_TRUE(Application::isMobilePlatform());
}

}  // namespace
