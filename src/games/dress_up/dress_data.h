// Plain tags of the older dress-up kit.
#pragma once

#include "platform/engine.h"

namespace game {

// An integer tag on scene objects.
class DataInt : public engine::Behaviour {
 public:
  int TypeId = 0;
  int Index = 0;
  int intValue1 = 0;
  int intValue2 = 0;
};

}  // namespace game
