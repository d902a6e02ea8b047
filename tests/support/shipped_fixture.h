// The app as shipped: the build's scenes and the stand-in plug-in's rules from the assets, with
// the maker's services answering on the loopback server. The fixture of the tests that load
// shipped scene files and play them as a child would.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/sound.h"
#include "support/promotion_fixture.h"

namespace testing_support {

// The scenes of the build, in its order.
std::vector<std::string> BuildScenes();
// The scenes a child plays in: every scene of the build but the first one (consent and start
// screen) and the loading scene.
std::vector<std::string> GameScenes();

// The sounds played so far, in order.
std::vector<std::string> Played(engine::SoundPlayer& sounds);

class ShippedAppTest : public PromotionTest {
 protected:
  ShippedAppTest();
  // The tables a first start loads, for tests that load a game scene directly.
  void LoadTables();
  // Frames of 0.05 s until the loader is idle and its curtain has lifted (at most `limit` s).
  void StepUntilSettled(double limit = 10);
};

}  // namespace testing_support
