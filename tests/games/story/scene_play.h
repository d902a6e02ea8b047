// End-to-end plays of the shipped story scenes: the build's scenes loaded from the assets, and
// touch scripts (the engine's format, kept next to the tests) played on the injected clock.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/scene_loader.h"
#include "platform/engine.h"
#include "platform/json.h"
#include "platform/sound.h"
#include "support/ad_fixture.h"

namespace story_tests {

inline std::filesystem::path ScriptPath(const std::string& name) {
  return std::filesystem::path(GAME_SOURCE_ASSETS).parent_path() / "tests" / "games" / "story" /
         name;
}

class ScenePlayTest : public testing_support::AdTest {
 protected:
  ScenePlayTest() {
    game::DontDestoryGO::keyNameList.clear();
    EXPECT_TRUE(engine().LoadBuildScenes());
  }

  std::string ActiveScene() { return engine().activeScene().name(); }
  // The names of the sounds asked for since the last clear, in order.
  std::vector<std::string> SoundNames() {
    std::vector<std::string> out;
    for (const auto& r : engine().Get<engine::SoundPlayer>().plays())
      out.push_back(r.name);
    return out;
  }
  std::vector<double> SoundTimes(const std::string& name) {
    std::vector<double> out;
    for (const auto& r : engine().Get<engine::SoundPlayer>().plays())
      if (r.name == name) out.push_back(r.requestTime + r.delay);
    return out;
  }
  // Is the scene loader on its way to another scene?
  static bool LoadRequested() {
    auto l = game::MySceneLoader::SceneLoaderInstance;
    return l && l->Loading;
  }
  // Is the loader's fade still covering the screen?
  static bool Covered() {
    auto l = game::MySceneLoader::SceneLoaderInstance;
    return l && (l->Loading || l->FadingIn || l->FadingOut);
  }
  // Game seconds until `done`, at most `limit`.
  double RunUntil(const std::function<bool()>& done, double limit) {
    const double start = engine::Time::unscaledTime();
    while (!done() && engine::Time::unscaledTime() - start < limit)
      Step();
    return engine::Time::unscaledTime() - start;
  }
  bool ReachScene(const std::string& name, double limit = 20) {
    RunUntil([&] { return ActiveScene() == name && !Covered(); }, limit);
    return ActiveScene() == name;
  }

  // Plays a touch script of this folder to its last step.
  testing::AssertionResult Play(const std::string& script) {
    return PlayScript(ScriptPath(script));
  }
};

}  // namespace story_tests
