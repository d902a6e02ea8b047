// Every game scene as shipped, as a child meets it: a visible way back to "Map" by touch through
// the settings corner, and no lookup of a table record that the shipped tables lack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/my_game_manager.h"
#include "support/shipped_fixture.h"

namespace {

using testing_support::GameScenes;

class AppScenesTest : public testing_support::ShippedAppTest {
 protected:
  // What a first start leaves before a game scene opens: the tables and a chosen melon.
  void EnterGameScene(const std::string& name) {
    game::MyGameManager::Instance()->current_gua = "xigua_1";
    ASSERT_TRUE(engine().LoadScene(name));
    StepFor(2);
  }
};

TEST_F(AppScenesTest, EveryGameSceneLeadsBackToTheMapThroughTheSettingsCorner) {
  const std::filesystem::path script = data_ / "way_back.json";
  std::ofstream(script) << R"({"steps": [
    {"do": "tap", "point": "SettingsCorner/ButtonPackage/SettingBtn"},
    {"do": "tap", "after": 0.6, "point": "SettingsCorner/ButtonPackage/ToMapItem/Button"},
    {"do": "wait_scene", "scene": "Map", "timeout": 20}]})";
  LoadTables();
  for (const std::string& name : GameScenes()) {
    if (name == "Map") continue;
    SCOPED_TRACE(name);
    EnterGameScene(name);
    EXPECT_TRUE(PlayScript(script));
    EXPECT_EQ(engine().activeScene().name(), "Map");
    StepUntilSettled();
  }
}

// The map itself needs no way to itself: its corner leaves that item out and keeps the others.
TEST_F(AppScenesTest, TheMapsCornerHasNoItemToTheMap) {
  LoadTables();
  EnterGameScene("Map");
  EXPECT_TRUE(engine::Find("SettingsCorner/ButtonPackage/SettingBtn"));
  EXPECT_FALSE(engine::Find("SettingsCorner/ButtonPackage/ToMapItem"));
  EXPECT_TRUE(engine::Find("SettingsCorner/ButtonPackage/MelonItem"));
}

TEST_F(AppScenesTest, NoShippedSceneLooksUpARecordTheTablesLack) {
  ASSERT_TRUE(engine().LoadScene(0));  // the first scene loads the tables
  StepFor(1);
  for (const std::string& name : GameScenes()) {
    SCOPED_TRACE(name);
    EnterGameScene(name);
    std::string missing;
    for (const std::string& line : log_.texts())
      for (const char* fragment : {"record for \"", "no achievement record", "LoadJson:"})
        if (line.find(fragment) != std::string::npos) missing += line + "\n";
    EXPECT_EQ(missing, "");
    log_.Clear();
  }
}

}  // namespace
