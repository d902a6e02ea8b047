/*
 * Hides the displays on the task's own object, either of which may be absent, and registers the
 * finish event, Play and Hide with the engine by name.
 */
#include "interaction/universal_game.h"

#include "presentation/view_display.h"
#include "presentation/view_item_display.h"

namespace game {

void UniversalGame::Hide() {
  if (auto panel = GetComponent<ViewDisplay>()) panel->Hide();
  if (auto item = GetComponent<ViewItemDisplay>())
    if (item->isShowing()) item->Hide();
}

static const auto kRegUniversalGame =
    engine::Register<UniversalGame, engine::Behaviour>("UniversalGame")
        .Field("finEvent", &UniversalGame::finEvent)
        .Method("Play", &UniversalGame::Play)
        .Method("Hide", &UniversalGame::Hide);

}  // namespace game
