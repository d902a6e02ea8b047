// Helpers of the supermarket tests: a day manager on a fresh engine, UI pieces, sounds heard.
#pragma once

#include <string>
#include <vector>

#include "games/supermarket/supermarket_game_manager.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/progress_bar.h"
#include "presentation/view_item_display.h"
#include "support/ui_fixture.h"

namespace testing_support {

class SupermarketTest : public UITest {
 protected:
  SupermarketTest() { engine::random::Seed(2801); }

  // A started day manager on its own object.
  engine::Ref<game::SupermarketGameManager> MakeManager() {
    auto m = engine::GameObject::Create("SupermarketGameManager")
                 ->AddComponent<game::SupermarketGameManager>();
    Step();
    return m;
  }
  engine::Ref<engine::Button> MakeButton(const std::string& name, engine::Transform& parent,
                                         engine::Vec2 pos = {}) {
    return MakeImage(name, parent, pos)->gameObject().AddComponent<engine::Button>();
  }
  // The scene's shared progress bar (its instance), on a shown view under `parent`.
  engine::Ref<game::ProgressBar> MakeSharedBar(engine::Transform& parent) {
    auto barGo = MakeRect("Bar", parent, {0, 450}, {600, 40});
    barGo->gameObject().SetActive(false);
    barGo->gameObject().AddComponent<game::ViewItemDisplay>();
    auto slider = barGo->gameObject().AddComponent<engine::Slider>();
    auto bar = barGo->gameObject().AddComponent<game::ProgressBar>();
    bar->IsInstance = true;
    bar->slider = slider;
    barGo->gameObject().SetActive(true);
    return bar;
  }
  int Plays(const std::string& sound) {
    return engine().Get<engine::SoundPlayer>().PlayCount(sound);
  }
  // The names of the sounds asked for so far, oldest first.
  std::vector<std::string> SoundsHeard() {
    std::vector<std::string> out;
    for (const auto& r : engine().Get<engine::SoundPlayer>().plays())
      out.push_back(r.name);
    return out;
  }
};

}  // namespace testing_support
