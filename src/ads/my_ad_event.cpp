/*
 * Defines the shared event record and sends it over the event bus.
 */
#include "ads/my_ad_event.h"

#include "platform/event_bus.h"

namespace game {

MyADEvent MyADEvent::e;

void MyADEvent::Trigger(const std::string& EventName) {
  e.EventName = EventName;
  engine::events::Broadcast(e);
}

}  // namespace game
