// Fixture for code that talks to the ad manager: the UI fixture with the run-long ad state
// reset, a maker of ad managers per store channel, and the stand-in plug-in's call log.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "platform/native_bridge.h"
#include "support/ui_fixture.h"

namespace testing_support {

class AdTest : public UITest {
 protected:
  AdTest();
  ~AdTest() override;

  // An ad manager of the channel on its own kept-alive object named "MyADManager"; `setup` runs
  // before the component is created, so it sees the fields set.
  engine::Ref<game::MyADManager> MakeAd(game::ADType channel,
                                        const std::function<void(game::MyADManager&)>& setup = {});

  // The same under a kept-alive root canvas "ADCanvas" of 720 units high that scales with the
  // screen height (the root the banner height is converted by).
  engine::Ref<game::MyADManager> MakeAdUnderScaledCanvas(game::ADType channel);

  engine::NativeStandIn& plugin() { return engine().Get<engine::NativeStandIn>(); }
  // The plug-in methods called so far, oldest first; `since` skips the first calls.
  std::vector<std::string> Calls(std::size_t since = 0);
  // Delivers a callback from the native side to the ad manager's object.
  bool Callback(const std::string& method, const std::string& text = "");
  // A scene of that name with nothing in it, made the active scene at once.
  void EnterScene(const std::string& name);
};

}  // namespace testing_support
