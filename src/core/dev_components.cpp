#include "core/dev_components.h"

namespace game {

static const auto kRegSprite_ =
    engine::Register<Sprite_, engine::Behaviour>("Sprite_").Field("sprites", &Sprite_::sprites);

}  // namespace game
