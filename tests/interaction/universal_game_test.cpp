/*
 * Checks how a game task passes Hide on to the displays on its own object, and how its finish
 * event can be exchanged. The hide test builds one object per table row, lets the displays settle,
 * calls Hide and compares the number of finish events with the row. Listeners count into local
 * variables, so every row starts from zero.
 */
#include "interaction/universal_game.h"

#include <string>
#include <vector>

#include "presentation/view_display.h"
#include "presentation/view_item_display.h"
#include "support/ui_fixture.h"

using namespace engine;
using namespace game;

namespace {

class UniversalGameTest : public testing_support::UITest {
 protected:
  UniversalGameTest() { canvas_ = MakeCanvas("Canvas"); }
  Ref<Canvas> canvas_;
};

// Hide asks each display on the object to hide, the item display only while it shows; the
// finish events count the hides that ran. The panels show before.
TEST_F(UniversalGameTest, HideReachesThePanelAndAShowingItemDisplay) {
  struct Case {
    std::string name;
    bool panel, item, itemShowing;
    int panelHides, itemHides;
  };
  const std::vector<Case> cases = {
      {"neither display", false, false, false, 0, 0},
      {"a panel", true, false, false, 1, 0},
      {"a showing item", false, true, true, 0, 1},
      {"an item already hidden", false, true, false, 0, 0},
      {"both", true, true, true, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ref<RectTransform> rt = MakeRect(c.name, canvas_->transform());
    int panelHides = 0, itemHides = 0;
    Ref<ViewDisplay> panel;
    if (c.panel) {
      panel = rt->gameObject().AddComponent<ViewDisplay>();
      panel->Show();
    }
    Ref<ViewItemDisplay> item;
    if (c.item) {
      item = rt->gameObject().AddComponent<ViewItemDisplay>();
      item->finishDelegate.AddListener([&] { ++itemHides; });
      if (c.itemShowing) item->ShowImmediately();
    }
    auto game = rt->gameObject().AddComponent<UniversalGame>();
    // Lets the panel's Show finish before its listener is added below. A finish event from showing
    // would otherwise be counted as a hide.
    StepFor(2, 0.05);
    if (panel) panel->finishDelegate.AddListener([&] { ++panelHides; });
    game->Hide();
    StepFor(2, 0.05);
    EXPECT_EQ(panelHides, c.panelHides);
    EXPECT_EQ(itemHides, c.itemHides);
    // Holds also for the row whose item never showed: Hide leaves it hidden and raises no finish
    // event.
    if (item) {
      EXPECT_FALSE(item->isShowing());
    }
    if (panel) {
      EXPECT_FALSE(panel->isShowing());
    }
  }
  EXPECT_FALSE(log_.Contains(LogLevel::Error, ""));
}

TEST_F(UniversalGameTest, SetFinEventReplacesTheEventAndItsListeners) {
  auto game = GameObject::Create("Task")->AddComponent<UniversalGame>();
  int oldHeard = 0, newHeard = 0;
  game->GetFinEvent().AddListener([&] { ++oldHeard; });
  game->GetFinEvent().Invoke();
  Event<> replacement;
  replacement.AddListener([&] { ++newHeard; });
  // The listener travels with the moved event. The Invoke below reaches it alone, so oldHeard
  // keeps the 1 it got before the exchange.
  game->SetFinEvent(std::move(replacement));
  game->finEvent.Invoke();
  EXPECT_EQ(oldHeard, 1) << "the old listener no longer hears the finish";
  EXPECT_EQ(newHeard, 1);
  game->Play();
  EXPECT_EQ(newHeard, 1) << "the base task does nothing when played";
}

}  // namespace
