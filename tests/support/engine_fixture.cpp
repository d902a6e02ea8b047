#include "support/engine_fixture.h"

#include "platform/prefs.h"

#include <unistd.h>
#include <cstdlib>

namespace testing_support {

EngineTest::EngineTest() {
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
}

void EngineTest::StepFor(double seconds, double dt) {
  double t = 0;
  while (t + 1e-9 < seconds) {
    engine_.Step(dt);
    t += dt;
  }
}

}  // namespace testing_support
