// The common tap listener: raises `trigger` when its object is pressed while it is enabled.
#pragma once

#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/ui_events.h"

namespace game {

class PointerDown : public engine::Behaviour, public engine::PointerDownHandler {
 public:
  engine::Event<> trigger;

  void OnPointerDown(engine::PointerEventData& e) override;
  void Log();
};

}  // namespace game
