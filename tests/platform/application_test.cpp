/*
 * Checks that application requests, device facts and pause or quit go through state owned by the
 * current engine. Tests set facts directly on ApplicationState and read them back through the
 * static Application calls. The last test opens the preference database separately to see what has
 * really reached its main file.
 */
#include "platform/application.h"

#include <sqlite3.h>

#include "platform/files.h"
#include "platform/prefs.h"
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
  // An empty address is logged as an error and not recorded, so the list keeps two entries.
  Application::OpenURL("");
  EXPECT_EQ(state().openedUrls, (std::vector<std::string>{"market://details?id=com.example.other",
                                                          "https://example.com/privacy"}));
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "empty address"));
  Application::SetTargetFrameRate(60);
  EXPECT_EQ(Application::targetFrameRate(), 60);
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
  // The static calls now refer to this newer engine, so the quit requested on the first one is not
  // seen.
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

TEST_F(App, PauseAndQuitPutRecentPreferenceWritesIntoTheMainFile) {
  const std::filesystem::path file = prefs::CurrentPath();
  ASSERT_FALSE(file.empty());
  // The value in the main file alone, as a lost write-ahead log would leave it.
  auto mainFileCoins = [&] {
    std::filesystem::path copy = data_ / "main-only.sqlite";
    // copy_file fails if the target exists, and this helper runs twice in the test.
    files::DeleteFile(copy);
    std::filesystem::copy_file(file, copy);
    sqlite3* db = nullptr;
    sqlite3_open(copy.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'Coin'", -1, &stmt, nullptr);
    // -1 stands for a failed query or a missing row and cannot be confused with the amounts
    // written below.
    int coins = stmt && sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : -1;
    // The statement must go first: sqlite3_close refuses to close a connection that still has
    // unfinalized statements.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return coins;
  };
  ASSERT_TRUE(prefs::SetInt("Coin", 7600));
  Application::SetPaused(true);
  EXPECT_TRUE(Application::isPaused());
  EXPECT_EQ(mainFileCoins(), 7600);
  Application::SetPaused(false);
  EXPECT_FALSE(Application::isPaused());
  // A new amount, so the 7600 left in the main file by the pause cannot satisfy the check after
  // Quit.
  ASSERT_TRUE(prefs::SetInt("Coin", 7700));
  Application::Quit();
  EXPECT_EQ(mainFileCoins(), 7700);
}

}  // namespace
