/*
 * Registers the page type under its name, with moveStartEvent as its one data field.
 */
#include "presentation/scroll_rect_table.h"

namespace game {

static const auto kRegScrollRectTableItem =
    engine::Register<ScrollRectTableItem, engine::ScrollRect>("ScrollRectTableItem")
        .Field("moveStartEvent", &ScrollRectTableItem::moveStartEvent);

}  // namespace game
