// The drag images of the melon game's older drag-and-drop kit. So far only their presence and
// their enabled state are used: a press on a switched-off drag image wiggles it (ClickRock).
#pragma once

#include "platform/engine.h"

namespace game {

// The main draggable prop of the cake scenes.
class DragImage_1 : public engine::Behaviour {};

// The plain drag-in-place image of the batter scene.
class DragImage_0 : public engine::Behaviour {};

}  // namespace game
