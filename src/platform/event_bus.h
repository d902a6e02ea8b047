// The typed event bus: listeners subscribe to an event record type, and a broadcast of that type
// calls every listener subscribed at that moment, at once and in subscription order. Listeners
// may subscribe and unsubscribe (themselves or others) during a broadcast: one that is removed
// before its turn is not called, one added during it waits for the next broadcast. A listener
// tied to a component is never called once that component is destroyed.
//
// Game code subscribes while enabled:
//   void OnEnable() override { token_ = events::Subscribe(*this, &Item::OnLanguage); }
//   void OnDisable() override { events::Unsubscribe(token_); }
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine.h"
#include "platform/object.h"

namespace engine {

class EventBus : public Module {
 public:
  using Token = std::uint64_t;  // 0 is no subscription

  template <class E>
  Token Subscribe(std::function<void(const E&)> listener, Component* owner = nullptr) {
    auto fn = std::make_shared<const Erased>(
        [f = std::move(listener)](const void* e) { f(*static_cast<const E*>(e)); });
    return Add(typeid(E), std::move(fn), owner);
  }
  // A component's own method; the subscription dies with the component.
  template <class E, class C>
  requires std::is_base_of_v<Component, C> Token Subscribe(C& owner, void (C::*method)(const E&)) {
    C* self = &owner;
    return Subscribe<E>([self, method](const E& e) { (self->*method)(e); }, self);
  }
  void Unsubscribe(Token token);
  // Every subscription tied to `owner`.
  void UnsubscribeAll(const Component& owner);

  // Each listener receives the same copy of `e`, taken when the broadcast begins.
  template <class E>
  void Broadcast(const E& e) {
    const E copy = e;
    Deliver(typeid(E), &copy);
  }
  template <class E>
  std::size_t ListenerCount() const {
    return Count(typeid(E));
  }

 private:
  using Erased = std::function<void(const void*)>;
  struct Listener {
    Token token = 0;
    std::shared_ptr<const Erased> fn;
    Ref<Component> owner;
    bool hasOwner = false;
    bool removed = false;
  };
  struct Channel {
    std::vector<Listener> listeners;
    int broadcasting = 0;
    bool holes = false;
  };

  Token Add(std::type_index type, std::shared_ptr<const Erased> fn, Component* owner);
  void Deliver(std::type_index type, const void* event);
  std::size_t Count(std::type_index type) const;
  static void Sweep(Channel& ch);

  std::unordered_map<std::type_index, Channel> channels_;
  Token next_ = 1;
};

// The bus of the current engine.
namespace events {
template <class E>
EventBus::Token Subscribe(std::function<void(const E&)> listener, Component* owner = nullptr) {
  return Engine::Current().Get<EventBus>().Subscribe<E>(std::move(listener), owner);
}
template <class E, class C>
EventBus::Token Subscribe(C& owner, void (C::*method)(const E&)) {
  return Engine::Current().Get<EventBus>().Subscribe(owner, method);
}
inline void Unsubscribe(EventBus::Token token) {
  if (Engine::HasCurrent()) Engine::Current().Get<EventBus>().Unsubscribe(token);
}
template <class E>
void Broadcast(const E& e) {
  Engine::Current().Get<EventBus>().Broadcast(e);
}
}  // namespace events

}  // namespace engine
