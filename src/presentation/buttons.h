// Components that sit on buttons and give a tap its consequence.
#pragma once

#include "core/my_message.h"
#include "platform/engine.h"

namespace game {

// Makes its object a button whose every tap sends `clickMsg`.
class ButtonWithEvent : public engine::Behaviour {
 public:
  MyMessage clickMsg;

 protected:
  void Awake() override;
};

}  // namespace game
