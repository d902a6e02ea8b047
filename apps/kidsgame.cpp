// The game executable: loads the first scene of the build list and runs frames headless until
// the app quits or a frame or time limit is reached, printing the log.
#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "platform/application.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/native_bridge.h"

int main(int argc, char** argv) {
  CLI::App app{"Kids' touch game, headless"};
  std::string assets = GAME_SOURCE_ASSETS;
  std::string data = "data";
  long long frames = -1;
  double seconds = 10;
  double fps = 60;
  app.add_option("--assets", assets, "Folder of the shipped data");
  app.add_option("--data", data, "Folder for saved data and the cache");
  app.add_option("--frames", frames, "Stop after this many frames");
  app.add_option("--seconds", seconds, "Stop after this much real time");
  std::string nativeRules;
  app.add_option(
      "--native-rules", nativeRules,
      "JSON table of the answers the headless native plug-in gives (see native_bridge.h)");
  app.add_option("--fps", fps, "Frames per second of the simulated clock")
      ->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);

  engine::log::SetEcho(true);
  engine::folders::SetAssets(assets);
  engine::folders::SetPersistent(std::filesystem::path(data) / "persistent");
  engine::folders::SetCache(std::filesystem::path(data) / "cache");
  std::filesystem::create_directories(engine::folders::Persistent());
  std::filesystem::create_directories(engine::folders::Cache());

  engine::Engine eng;
  if (!nativeRules.empty()) {
    auto text = engine::files::ReadText(nativeRules);
    if (!text || !eng.Get<engine::NativeStandIn>().LoadRules(*text)) return 1;
  }
  std::ifstream buildFile(engine::folders::Assets() / "build.json");
  engine::Json build = engine::Json::parse(buildFile, nullptr, false);
  if (build.is_discarded() || !build.contains("scenes") || !build["scenes"].is_array() ||
      build["scenes"].empty()) {
    engine::log::Error("build.json is missing or has no scene list");
    return 1;
  }
  std::vector<std::string> scenes;
  for (const auto& s : build["scenes"])
    scenes.push_back(s.get<std::string>());
  eng.SetBuildScenes(scenes);
  if (!eng.LoadScene(0)) return 1;

  const double dt = 1.0 / fps;
  long long n = 0;
  double t = 0;
  while ((frames < 0 || n < frames) && t + 1e-9 < seconds &&
         !engine::Application::quitRequested()) {
    eng.Step(dt);
    ++n;
    t += dt;
  }
  std::cout << "ran " << n << " frames, " << t << " s\n";
  return 0;
}
