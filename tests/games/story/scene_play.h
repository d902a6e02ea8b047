// End-to-end plays of the shipped story scenes: the build's scenes loaded from the assets, and
// touch scripts (JSON, the engine's touch-script format) played frame by frame on the injected
// clock through the fixtures' touch driver.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/scene_loader.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/json.h"
#include "platform/sound.h"
#include "support/ad_fixture.h"
#include "support/touch_driver.h"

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
  testing::AssertionResult Play(const std::string& script);

 private:
  std::optional<engine::Vec2> PointOf(const engine::Json& p, double timeout);
};

inline std::optional<engine::Vec2> ScenePlayTest::PointOf(const engine::Json& p, double timeout) {
  if (p.is_array() && p.size() == 2) return engine::Vec2{p[0].get<float>(), p[1].get<float>()};
  if (!p.is_string()) return std::nullopt;
  const std::string name = p.get<std::string>();
  RunUntil([&] { return engine::Find(name) != nullptr; }, timeout);
  engine::Ref<engine::GameObject> go = engine::Find(name);
  if (!go) return std::nullopt;
  return testing_support::TouchDriver::ScreenPointOf(*go);
}

inline testing::AssertionResult ScenePlayTest::Play(const std::string& script) {
  const auto text = engine::files::ReadText(ScriptPath(script));
  if (!text) return testing::AssertionFailure() << "no script " << script;
  const engine::Json doc = engine::Json::parse(*text, nullptr, false);
  if (!doc.is_object() || !doc.contains("steps") || !doc["steps"].is_array())
    return testing::AssertionFailure() << script << ": no steps";
  testing_support::TouchDriver touch(engine());
  const double start = engine::Time::unscaledTime();
  double lastEnd = start;
  int n = 0;
  for (const engine::Json& s : doc["steps"]) {
    ++n;
    const std::string what = s.value("do", std::string());
    const double due =
        s.contains("at") ? start + s["at"].get<double>() : lastEnd + s.value("after", 0.0);
    while (engine::Time::unscaledTime() + 1e-9 < due)
      Step();
    const double timeout = s.value("timeout", 10.0);
    auto fail = [&](const std::string& why) {
      return testing::AssertionFailure() << script << " step " << n << " (" << what << "): " << why;
    };
    auto point = [&](const char* field) {
      return PointOf(s.value(field, engine::Json()), timeout);
    };
    if (what == "tap" || what == "press" || what == "move" || what == "hold") {
      auto p = point("point");
      if (!p) return fail("no point " + s.value("point", engine::Json()).dump());
      if (what == "tap") {
        touch.Tap(*p);
      } else if (what == "press") {
        touch.Press(*p);
      } else if (what == "move") {
        touch.MoveTo(*p);
      } else {
        touch.Press(*p);
        const double until = engine::Time::unscaledTime() + s.value("seconds", 0.0);
        while (engine::Time::unscaledTime() + 1e-9 < until)
          touch.Hold();
        touch.Release();
      }
    } else if (what == "release") {
      touch.Release();
    } else if (what == "drag") {
      auto a = point("from");
      auto b = point("to");
      if (!a || !b) return fail("no point");
      touch.Press(*a);
      touch.MoveTo(*b, std::max(1, static_cast<int>(s.value("seconds", 0.0) * 60 + 0.5)));
      touch.Release();
    } else if (what == "wait_scene") {
      const std::string scene = s.value("scene", std::string());
      if (!ReachScene(scene, timeout)) return fail("scene " + scene + " not reached");
    } else {
      return fail("unknown step");
    }
    lastEnd = engine::Time::unscaledTime();
  }
  return testing::AssertionSuccess();
}

}  // namespace story_tests
