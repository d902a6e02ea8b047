// The game executable: loads the first scene of the build list and runs frames headless until
// the app quits or a frame or time limit is reached, printing the log.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "core/scene_loader.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/native_bridge.h"

namespace {

// What the headless run shows besides the game's own log: scene loads, the scene loader's fades
// and waits, and every call the game makes on the native plug-in, each with its real time.
class Tracer {
 public:
  Tracer(engine::Engine& e, bool on) : engine_(e), on_(on) {
    if (!on_) return;
    e.AddSceneLoadedListener([this](engine::Scene& s) {
      Line("scene \"" + s.name() + "\" loaded, build index " + std::to_string(s.buildIndex()));
    });
  }

  void AfterFrame() {
    if (!on_) return;
    const auto& calls = engine_.Get<engine::NativeStandIn>().calls();
    for (; seenCalls_ < calls.size(); ++seenCalls_) {
      const auto& c = calls[seenCalls_];
      Line("plug-in call " + c.method + "(" + (c.arg ? "\"" + *c.arg + "\"" : "") + ")");
    }
    engine::Ref<game::MySceneLoader> l = game::MySceneLoader::SceneLoaderInstance;
    if (!l) return;
    State now{l->FadingIn, l->FadingOut, l->Loading, l->SceneLoadingOperation.get(),
              l->MinimumLoadingScreenSeconds};
    if (now.loading != last_.loading)
      Line(now.loading ? "loader: load begins" : "loader: load ends, the new scene is revealed");
    if (now.fadingOut && !last_.fadingOut) Line("loader: fade to black begins");
    if (!now.fadingOut && last_.fadingOut) Line("loader: screen black");
    if (now.fadingIn && !last_.fadingIn) Line("loader: fade in begins");
    if (!now.fadingIn && last_.fadingIn) Line("loader: fade in ended");
    if (now.op && now.op != last_.op) {
      opStart_ = engine::Time::unscaledTime();
      Line("loader: background load begins, minimum loading time " + Seconds(now.minimum));
    }
    if (now.loading && now.fadingOut && !last_.fadingOut && now.op)
      Line("loader: panel shown for " + Seconds(engine::Time::unscaledTime() - opStart_) +
           " of real time");
    last_ = now;
  }

 private:
  struct State {
    bool fadingIn = false, fadingOut = false, loading = false;
    const engine::AsyncOperation* op = nullptr;
    float minimum = 0;
  };
  static std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", s);
    return text;
  }
  void Line(const std::string& text) {
    char at[32];
    std::snprintf(at, sizeof at, "[%7.3f s] ", engine::Time::unscaledTime());
    engine::log::Info(at + text);
  }
  engine::Engine& engine_;
  bool on_;
  std::size_t seenCalls_ = 0;
  State last_;
  double opStart_ = 0;
};

}  // namespace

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
  app.add_option("--native-rules", nativeRules,
                 "JSON table of the answers the headless native plug-in gives (see "
                 "native_bridge.h); default: native_rules.json of the assets when present");
  bool quiet = false;
  app.add_flag("--no-trace", quiet, "Do not trace scene loads, the loader and plug-in calls");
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
  if (nativeRules.empty() &&
      std::filesystem::is_regular_file(engine::folders::Assets() / "native_rules.json"))
    nativeRules = (engine::folders::Assets() / "native_rules.json").string();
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
  Tracer tracer(eng, !quiet);
  if (!eng.LoadScene(0)) return 1;

  const double dt = 1.0 / fps;
  long long n = 0;
  double t = 0;
  while ((frames < 0 || n < frames) && t + 1e-9 < seconds &&
         !engine::Application::quitRequested()) {
    eng.Step(dt);
    tracer.AfterFrame();
    ++n;
    t += dt;
  }
  std::cout << "ran " << n << " frames, " << t << " s\n";
  return 0;
}
