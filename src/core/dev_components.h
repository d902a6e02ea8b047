// Small holder components used while building scenes.
#pragma once

#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/texture.h"

namespace game {

// A list of pictures set per object in the scene.
class Sprite_ : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> sprites;
};

}  // namespace game
