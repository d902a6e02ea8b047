// The base of a self-contained one-step task: a scene or sequencer starts it with Play, hears
// its end through finEvent and hides it with Hide.
#pragma once

#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class UniversalGame : public engine::Behaviour {
 public:
  // Raised by the subclass when its task is done.
  engine::Event<> finEvent;

  virtual engine::Event<>& GetFinEvent() { return finEvent; }
  // Replaces the event with `value` and the listeners it carries; listeners of the old event no
  // longer hear the finish.
  virtual void SetFinEvent(engine::Event<> value) { finEvent = std::move(value); }
  virtual void Play() {}
  // Hides the panel display on the object, and its item display when that is showing.
  virtual void Hide();
};

}  // namespace game
