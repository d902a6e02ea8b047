// The tap listener belongs to the touch handling above this subsystem; the parts below it that
// react to a tap on an object reach the listener's event only through these, which the touch
// handling sets when it registers the listener.
#pragma once

#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

struct TapEvents {
  // The event the object's tap listener raises, or null when it has none.
  static inline engine::Event<>* (*of)(engine::GameObject& go) = nullptr;
  // The same, giving the object a tap listener (as it comes, not switched on) when it has none.
  static inline engine::Event<>* (*add)(engine::GameObject& go) = nullptr;

  static engine::Event<>* Of(engine::GameObject& go) { return of ? of(go) : nullptr; }
  static engine::Event<>* Add(engine::GameObject& go) { return add ? add(go) : nullptr; }
};

}  // namespace game
