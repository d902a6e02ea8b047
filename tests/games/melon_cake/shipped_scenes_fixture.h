// The melon scenes as shipped, with the maker's services answering on the loopback server: the
// fixture of the tests that load a scene file and play it as a child would.
#pragma once

#include <filesystem>

#include "core/scene_loader.h"
#include "data/globe.h"
#include "support/promotion_fixture.h"

namespace testing_support {

class ShippedMelonTest : public PromotionTest {
 protected:
  ShippedMelonTest() {
    game::DontDestoryGO::keyNameList.clear();
    game::Globe::ResetRun();
    game::Globe::isDrag = false;
    EXPECT_TRUE(engine().LoadBuildScenes());
    EXPECT_TRUE(
        plugin().LoadRulesFile(std::filesystem::path(GAME_SOURCE_ASSETS) / "native_rules.json"));
    server_.On("/v1/api/appList", {OverseasReply(2)});
    server_.On("/port/api/appList", {DomesticReply(2)});
  }
};

}  // namespace testing_support
