#include "support/engine_fixture.h"

#include "platform/datetime.h"
#include "platform/prefs.h"
#include "platform/touch_script.h"

namespace testing_support {

EngineTest::EngineTest() {
  // The store opens lazily in the persistent folder; a store left open by an earlier test would
  // point into that test's (deleted) folder.
  engine::prefs::Close();
  engine::DateTime::SetNowOverride(std::nullopt);
  engine::folders::SetAssets(GAME_SOURCE_ASSETS);
  engine::folders::SetPersistent(data_.path() / "persistent");
  engine::folders::SetCache(data_.path() / "cache");
  engine::folders::SetStreaming({});
  std::filesystem::create_directories(engine::folders::Persistent());
  std::filesystem::create_directories(engine::folders::Cache());
  // Each test gets a store of its own in its temporary folder.
  engine::prefs::Open(engine::folders::Persistent() / "prefs.sqlite");
}

EngineTest::~EngineTest() {
  engine::prefs::Close();
  // A fixed "now" belongs to the test that set it.
  engine::DateTime::SetNowOverride(std::nullopt);
}

void EngineTest::StepFor(double seconds, double dt) {
  double t = 0;
  while (t + 1e-9 < seconds) {
    engine_.Step(dt);
    t += dt;
  }
}

testing::AssertionResult EngineTest::PlayScript(const std::filesystem::path& file, double dt) {
  engine::LogCapture lines;
  auto lastError = [&] {
    std::string text = "no error line";
    for (const auto& l : lines.lines())
      if (l.level == engine::LogLevel::Error) text = l.text;
    return text;
  };
  auto script = engine::TouchScript::Load(file);
  if (!script) return testing::AssertionFailure() << lastError();
  auto& player = engine_.Get<engine::TouchScriptPlayer>();
  player.Play(std::move(*script));
  while (player.playing() && player.elapsed() < kScriptSecondsLimit)
    engine_.Step(dt);
  if (player.failed()) return testing::AssertionFailure() << lastError();
  if (player.playing()) {
    const int step = player.currentStep();
    player.Stop();
    return testing::AssertionFailure() << file.filename().string() << " still at step " << step
                                       << " after " << kScriptSecondsLimit << " s";
  }
  return testing::AssertionSuccess();
}

}  // namespace testing_support
