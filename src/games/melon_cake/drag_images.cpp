#include "games/melon_cake/drag_images.h"

namespace game {

static const auto kRegDragImage_1 = engine::Register<DragImage_1, engine::Behaviour>("DragImage_1");
static const auto kRegDragImage_0 = engine::Register<DragImage_0, engine::Behaviour>("DragImage_0");

}  // namespace game
