// The melon story's map scene.
#pragma once

#include "platform/engine.h"

namespace game {

// The map's controller; `instance` refers to it while a map scene holding it runs.
class DiTu : public engine::Behaviour {
 public:
  static inline engine::Ref<DiTu> instance;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
