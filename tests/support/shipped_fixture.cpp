/*
 * Derives scene names from the build list and prepares each test in order: game statics cleared,
 * build scenes and plug-in rules loaded, then canned app-list replies scripted on the server.
 */
#include "support/shipped_fixture.h"

#include "ads/ad_manager.h"
#include "core/scene_loader.h"
#include "data/globe.h"
#include "data/load_json.h"
#include "platform/files.h"
#include "platform/json.h"

namespace testing_support {

std::vector<std::string> BuildScenes() {
  std::vector<std::string> names;
  auto doc = engine::data::ReadJsonFile(std::filesystem::path(GAME_SOURCE_ASSETS) / "build.json",
                                        "build list");
  if (doc && doc->contains("scenes"))
    for (const auto& n : (*doc)["scenes"])
      if (n.is_string()) names.push_back(n.get<std::string>());
  return names;
}

std::vector<std::string> GameScenes() {
  std::vector<std::string> names = BuildScenes();
  // Erasing from an empty vector is undefined, hence the check; Start, Loading, Farm leaves just
  // Farm.
  if (!names.empty()) names.erase(names.begin());
  std::erase(names, std::string("Loading"));
  return names;
}

std::vector<std::string> Played(engine::SoundPlayer& sounds) {
  std::vector<std::string> names;
  for (const auto& r : sounds.plays())
    names.push_back(r.name);
  return names;
}

ShippedAppTest::ShippedAppTest() {
  // These statics outlive a test, so leftovers from an earlier one in the same process are cleared
  // before the scenes load.
  game::DontDestoryGO::keyNameList.clear();
  game::Globe::ResetRun();
  game::Globe::isDrag = false;
  EXPECT_TRUE(engine().LoadBuildScenes());
  EXPECT_TRUE(
      plugin().LoadRulesFile(std::filesystem::path(GAME_SOURCE_ASSETS) / "native_rules.json"));
  server_.On("/v1/api/appList", {OverseasReply(2)});
  server_.On("/port/api/appList", {DomesticReply(2)});
}

void ShippedAppTest::LoadTables() {
  game::LoadJson::LoadAll();
}

// The default limit allows about 200 frames; reaching it returns without failing, and with no
// loader no frame runs.
void ShippedAppTest::StepUntilSettled(double limit) {
  for (double t = 0; t < limit; t += 0.05) {
    auto l = game::MySceneLoader::SceneLoaderInstance;
    if (!l || !(l->Loading || l->FadingIn || l->FadingOut)) return;
    Step(0.05);
  }
}

}  // namespace testing_support
