#include "games/melon_cake/story_map.h"

namespace game {

void DiTu::Awake() {
  instance = engine::Ref<DiTu>(this);
}

void DiTu::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

static const auto kRegDiTu = engine::Register<DiTu, engine::Behaviour>("DiTu");

}  // namespace game
