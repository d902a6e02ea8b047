/*
 * Keeps one list of listeners per event type and delivers a broadcast by walking that list by
 * index. Removal only marks an entry, and Sweep erases marked entries once no broadcast, nested
 * ones included, is walking the list. A listener whose owner has died is marked when a delivery
 * reaches it.
 */
#include "platform/event_bus.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/log.h"

namespace engine {

EventBus::Token EventBus::Add(std::type_index type, std::shared_ptr<const Erased> fn,
                              Component* owner) {
  Listener l;
  l.token = next_++;
  l.fn = std::move(fn);
  if (owner) {
    l.owner = Ref<Component>(owner);
    // Tells a listener that never had an owner from one whose owner is gone, as both have an empty
    // Ref.
    l.hasOwner = true;
  }
  channels_[type].listeners.push_back(std::move(l));
  return next_ - 1;
}

void EventBus::Sweep(Channel& ch) {
  if (ch.broadcasting > 0 || !ch.holes) return;
  std::erase_if(ch.listeners, [](const Listener& l) { return l.removed; });
  ch.holes = false;
}

void EventBus::Unsubscribe(Token token) {
  // Tokens start at 1, so a default token of 0 is ignored.
  if (token == 0) return;
  for (auto& [type, ch] : channels_) {
    for (Listener& l : ch.listeners) {
      if (l.token != token || l.removed) continue;
      l.removed = true;
      ch.holes = true;
      Sweep(ch);
      return;
    }
  }
}

void EventBus::UnsubscribeAll(const Component& owner) {
  for (auto& [type, ch] : channels_) {
    for (Listener& l : ch.listeners) {
      if (l.hasOwner && l.owner.raw() == &owner && !l.removed) {
        l.removed = true;
        ch.holes = true;
      }
    }
    Sweep(ch);
  }
}

void EventBus::Deliver(std::type_index type, const void* event) {
  auto it = channels_.find(type);
  if (it == channels_.end()) return;
  Channel& ch = it->second;  // map nodes stay put when other channels are added
  ++ch.broadcasting;
  // Only the listeners present now; the list may grow (and move) while listeners run.
  const std::size_t n = ch.listeners.size();
  for (std::size_t i = 0; i < n; ++i) {
    Listener& l = ch.listeners[i];
    if (l.removed) continue;
    if (l.hasOwner && !l.owner) {
      l.removed = true;
      ch.holes = true;
      continue;
    }
    // `l` may dangle once the listener subscribes another and the list moves; this pointer keeps
    // the callable alive until it returns.
    std::shared_ptr<const Erased> fn = l.fn;
    try {
      (*fn)(event);
    } catch (const std::exception& e) {
      log::Error(std::string("Exception in an event listener: ") + e.what());
    } catch (...) {
      log::Error("Unknown exception in an event listener");
    }
  }
  --ch.broadcasting;
  Sweep(ch);
}

std::size_t EventBus::Count(std::type_index type) const {
  auto it = channels_.find(type);
  if (it == channels_.end()) return 0;
  std::size_t n = 0;
  // Dead owners are tested here too, as their entries may not have been marked yet.
  for (const Listener& l : it->second.listeners)
    if (!l.removed && (!l.hasOwner || l.owner)) ++n;
  return n;
}

}  // namespace engine
