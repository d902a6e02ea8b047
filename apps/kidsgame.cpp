// The game executable: loads the first scene of the build list and runs frames headless until
// the app quits or a frame or time limit is reached, printing the log; it can write the composed
// screen as PNG at chosen times and play a touch script into the input.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <optional>
#include <system_error>
#include <vector>

#include "core/scene_loader.h"
#include "platform/application.h"
#include "platform/capture.h"
#include "platform/engine.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/native_bridge.h"
#include "platform/texture.h"
#include "platform/touch_script.h"

namespace {

// What the headless run shows besides the game's own log: scene loads, the scene loader's fades
// and waits, and every call the game makes on the native plug-in, each with its real time.
class Tracer {
 public:
  // The listener keeps a pointer to this tracer, so the tracer must stay at its address while the
  // engine can load scenes. Run builds it before LoadScene(0), so the listener is in place for the
  // first scene too.
  Tracer(engine::Engine& e, bool on) : engine_(e), on_(on) {
    if (!on_) return;
    e.AddSceneLoadedListener([this](engine::Scene& s) {
      Line("scene \"" + s.name() + "\" loaded, build index " + std::to_string(s.buildIndex()));
    });
  }

  // Meant to be called once after each engine step. It compares the loader's state with the one
  // kept from the previous call, so a change that starts and ends within one step is not reported.
  void AfterFrame() {
    if (!on_) return;
    const auto& calls = engine_.Get<engine::NativeStandIn>().calls();
    // The index lives on between frames, so each call is printed once. This relies on the list
    // only growing; clearing it would make later calls go unseen until it passed the old length.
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
    // A new background load is recognised by a change of the operation's address. The start time
    // is that of the first frame that shows it, so the duration printed below is accurate to a
    // frame.
    if (now.op && now.op != last_.op) {
      opStart_ = engine::Time::unscaledTime();
      Line("loader: background load begins, minimum loading time " + Seconds(now.minimum));
    }
    // The fade that begins while a load is under way ends the time of the panel. This test comes
    // after the one that sets opStart_, so an operation first seen in this same frame gives 0.000
    // s and not a time counted from an older load.
    if (now.loading && now.fadingOut && !last_.fadingOut && now.op)
      Line("loader: panel shown for " + Seconds(engine::Time::unscaledTime() - opStart_) +
           " of real time");
    last_ = now;
  }

 private:
  struct State {
    bool fadingIn = false, fadingOut = false, loading = false;
    // Used only to tell one operation from another; it does not keep the operation alive and is
    // not dereferenced.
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
    // The time is padded to seven characters so that the lines align: 1.5 becomes "[  1.500 s] ".
    std::snprintf(at, sizeof at, "[%7.3f s] ", engine::Time::unscaledTime());
    engine::log::Info(at + text);
  }
  engine::Engine& engine_;
  bool on_;
  std::size_t seenCalls_ = 0;
  State last_;
  double opStart_ = 0;
};

// Number options are checked as text before CLI11 converts them, so that every bad value (not a
// number, NaN, past the type's range, below the minimum) gets one clear message.
CLI::Validator RealFromZero(bool zeroAllowed) {
  std::string bound = zeroAllowed ? "at least 0" : "above 0";
  // The lambda copies what it captures because the validator is used after this function has
  // returned. An empty string tells CLI11 that the value is accepted; other text is the error
  // message.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec == std::errc::result_out_of_range) return text + " is past the range of a number";
        // Parsing stops at the first character that does not fit, so "5s" reads 5 but ends before
        // the end of the text and is refused. from_chars also accepts "inf" and "nan", which is
        // why the finite test is needed.
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
          return text + " is not a finite number";
        if (zeroAllowed ? v < 0 : v <= 0) return text + " must be " + bound;
        return {};
      },
      "NUMBER " + bound);
}

CLI::Validator WholeAtLeastZero() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        long long v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec == std::errc::result_out_of_range)
          return text + " is past the range of a frame count";
        // "1.5" stops at the point and is refused here, instead of being cut down to 1.
        if (ec != std::errc() || end != text.data() + text.size())
          return text + " is not a whole number";
        if (v < 0) return text + " must be at least 0";
        return {};
      },
      "COUNT at least 0");
}

// The composed screen written as PNG once the run's clock reaches each asked-for time.
class Captures {
 public:
  Captures(std::vector<double> times, std::filesystem::path folder)
      : times_(std::move(times)), folder_(std::move(folder)) {
    // Sorting lets TakeDue walk the times with a single index, and it must come before unique,
    // which only drops equal neighbours: 0.5, 0.2, 0.5 becomes 0.2, 0.5.
    std::sort(times_.begin(), times_.end());
    times_.erase(std::unique(times_.begin(), times_.end()), times_.end());
  }

  bool Ready() const {
    // Without asked-for times the folder is not created, and a bad folder does not stop the run.
    if (times_.empty() || engine::files::CreateFolder(folder_)) return true;
    engine::log::Error("the capture folder \"" + folder_.string() + "\" cannot be used");
    return false;
  }

  void TakeDue(double now) {
    // The clock is a sum of rounded steps and may fall a hair short of the asked-for time, hence
    // the tolerance. Several times can fall due together: at 60 fps, 0.001 and 0.010 are both
    // taken after the first frame. The index moves on after a failed write too, so a picture is
    // not tried again.
    for (; next_ < times_.size() && times_[next_] <= now + 1e-9; ++next_) {
      char name[64];
      // The name carries the asked-for time, while the log line gives the time reached: 0.01 gives
      // "frame-0.010s.png".
      std::snprintf(name, sizeof name, "frame-%.3fs.png", times_[next_]);
      auto file = folder_ / name;
      auto bytes = engine::ScreenCapture::CaptureScreenshotAsTexture()->EncodeToPng();
      if (!bytes.empty() && engine::files::WriteBytes(file, bytes))
        engine::log::Info("capture: the screen at " + Seconds(now) + " written to " +
                          file.string());
      else
        engine::log::Error("capture: " + file.string() + " cannot be written");
    }
  }

  // Whatever lies from next_ on was never due, so this belongs after the last TakeDue.
  void ReportMissed(double end) const {
    for (std::size_t i = next_; i < times_.size(); ++i)
      engine::log::Warning("capture: no picture at " + Seconds(times_[i]) + ": the run ended at " +
                           Seconds(end));
  }

 private:
  static std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", s);
    return text;
  }
  std::vector<double> times_;
  std::filesystem::path folder_;
  std::size_t next_ = 0;
};

// Setup goes in stages, and a failing stage returns 1 before the next begins. The exit code after
// the loop depends on the touch script alone: a picture that cannot be written or a time that was
// missed is only logged.
int Run(int argc, char** argv) {
  CLI::App app{"Kids' touch game, headless"};
  std::string assets = GAME_SOURCE_ASSETS;
  std::string data = "data";
  // A negative count means no frame limit. The validator refuses negative input, so this value
  // comes only from leaving the option out.
  long long frames = -1;
  double seconds = 10;
  double fps = 60;
  app.add_option("--assets", assets, "Folder of the shipped data");
  app.add_option("--data", data, "Folder for saved data and the cache");
  app.add_option("--frames", frames, "Stop after this many frames")->check(WholeAtLeastZero());
  app.add_option("--seconds", seconds, "Stop after this much real time")->check(RealFromZero(true));
  std::string nativeRules;
  app.add_option("--native-rules", nativeRules,
                 "JSON table of the answers the headless native plug-in gives (see "
                 "native_bridge.h); default: native_rules.json of the assets when present");
  bool quiet = false;
  app.add_flag("--no-trace", quiet, "Do not trace scene loads, the loader and plug-in calls");
  app.add_option("--fps", fps, "Frames per second of the simulated clock")
      ->check(RealFromZero(false));
  std::vector<double> captureAt;
  std::string captureDir;
  app.add_option("--capture-at", captureAt,
                 "Write the composed screen as PNG after the frame that reaches each of these "
                 "real times (seconds)")
      ->check(RealFromZero(true));
  app.add_option("--capture-dir", captureDir,
                 "Folder for the --capture-at pictures; default: captures in the data folder");
  std::string input;
  app.add_option("--input", input,
                 "Touch script to play from the start of the run (see touch_script.h)");
  // On a bad option or a help request this macro returns from Run with CLI11's own exit code.
  CLI11_PARSE(app, argc, argv);

  // Set before the first message, so that errors during setup are echoed as well.
  engine::log::SetEcho(true);
  engine::folders::SetAssets(assets);
  engine::folders::SetPersistent(std::filesystem::path(data) / "persistent");
  engine::folders::SetCache(std::filesystem::path(data) / "cache");
  if (!engine::files::CreateFolder(engine::folders::Persistent()) ||
      !engine::files::CreateFolder(engine::folders::Cache())) {
    engine::log::Error("the data folder \"" + data + "\" cannot be used");
    return 1;
  }

  // A bad script is refused before anything runs.
  std::optional<engine::TouchScript> script;
  // The assignment inside the condition runs only when a script was named. Otherwise the optional
  // stays empty and nothing is played later.
  if (!input.empty() && !(script = engine::TouchScript::Load(input))) return 1;

  Captures captures(captureAt, captureDir.empty() ? std::filesystem::path(data) / "captures"
                                                  : std::filesystem::path(captureDir));
  if (!captures.Ready()) return 1;

  engine::Engine eng;
  // The default table is taken only if it exists, so its absence is no error. A table that is
  // named or found but does not load ends the run.
  if (nativeRules.empty() && engine::files::IsFile(engine::folders::Assets() / "native_rules.json"))
    nativeRules = (engine::folders::Assets() / "native_rules.json").string();
  if (!nativeRules.empty() && !eng.Get<engine::NativeStandIn>().LoadRulesFile(nativeRules))
    return 1;
  if (!eng.LoadBuildScenes()) return 1;
  Tracer tracer(eng, !quiet);
  if (!eng.LoadScene(0)) {
    engine::log::Error("the first scene \"" + eng.buildScenes().front() + "\" cannot be loaded");
    return 1;
  }

  auto& player = eng.Get<engine::TouchScriptPlayer>();
  if (script) player.Play(std::move(*script), !quiet);

  // The validator has refused zero and negative rates, so the division has a positive divisor.
  const double dt = 1.0 / fps;
  long long n = 0;
  double t = 0;
  // A capture asked for at time 0 is taken here, before any frame has run.
  captures.TakeDue(t);
  // The tolerance keeps rounding from adding a frame: at 60 fps, one second is meant to be 60
  // frames even if the sum ends just under 1. Both limits apply together, and a limit of 0 runs no
  // frame.
  while ((frames < 0 || n < frames) && t + 1e-9 < seconds &&
         !engine::Application::quitRequested() && !player.failed()) {
    eng.Step(dt);
    tracer.AfterFrame();
    ++n;
    t += dt;
    // The clock moves on first, so the picture shows the frame that has just ended at t.
    captures.TakeDue(t);
  }
  captures.ReportMissed(t);
  if (player.playing())
    engine::log::Warning("input: the run ended before step " +
                         std::to_string(player.currentStep()) + " of the script had ended");
  std::cout << "ran " << n << " frames, " << t << " s\n";
  // A script that failed at a step is a failed run.
  return player.failed() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The last guard: whatever escapes is reported as a failed run, never an abort.
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "kidsgame: " << e.what() << "\n";
  } catch (...) {
    std::cerr << "kidsgame: an unknown error\n";
  }
  return 1;
}
