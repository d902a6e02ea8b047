// Shared test fixture: a fresh engine on a manual clock with captured log lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/engine.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "support/temp_dir.h"

namespace testing_support {

class EngineTest : public ::testing::Test {
 protected:
  EngineTest();
  ~EngineTest() override;

  static constexpr double kFrame = 1.0 / 60.0;
  // One frame of `seconds` real time.
  void Step(double seconds = kFrame) { engine_.Step(seconds); }
  void StepFrames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i)
      engine_.Step(dt);
  }
  // Frames of `dt` until `seconds` of real time have passed.
  void StepFor(double seconds, double dt = kFrame);
  // Frames of 0.05 s until the active scene is `name`, at most `limit` seconds; the time taken.
  double StepUntilScene(const std::string& name, double limit = 20) {
    double t = 0;
    for (; engine_.activeScene().name() != name && t < limit; t += 0.05)
      engine_.Step(0.05);
    return t;
  }
  // Plays a touch script file (see platform/touch_script.h) from now, frames of `dt` until its
  // last step has ended; a refused script, a step that fails or a play longer than
  // kScriptSecondsLimit fails with the error line. The steps are traced into the log.
  static constexpr double kScriptSecondsLimit = 600;
  testing::AssertionResult PlayScript(const std::filesystem::path& file, double dt = kFrame);

  engine::Engine& engine() { return engine_; }

  engine::LogCapture log_;
  TempDir data_;

 private:
  engine::Engine engine_;
};

}  // namespace testing_support
