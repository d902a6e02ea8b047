// Engine events with 0, 1 or 2 typed arguments. Listeners come from data (persistent calls:
// a registered by-name method of a component, or SetActive of an object) and from code. Invoke
// runs the persistent calls, then the code listeners, each in the order added; listeners added or
// removed during an invoke take effect from the next one. A copy of an event (a cloned component)
// carries the persistent calls only, never the code listeners, which belong to the original.
//
// In data files an event is a list of calls:
//   [{"target": {"id": 3, "component": "Foo"}, "method": "Play", "arg": 2}, ...]
// A target without "component" is the object itself. "arg" (a bool, number or string) is passed
// to a method with a parameter; without it such a method gets the event's own argument.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/object.h"
#include "platform/registry.h"
#include "platform/value.h"

namespace engine {

using ListenerId = std::uint64_t;

struct PersistentCall {
  Ref<GameObject> targetObject;    // the call is on the object (method "SetActive")
  Ref<Component> targetComponent;  // or on this component (a registered method)
  std::string method;
  Value argument;  // empty: the event's own argument
};

namespace detail {
// `dynamicArg` is the event's argument, or null when it has none that converts.
void InvokePersistent(const PersistentCall& call, const Value* dynamicArg);
Json SavePersistent(const std::vector<PersistentCall>& calls);
void LoadPersistent(std::vector<PersistentCall>& calls, const Json& j, LoadContext* ctx);
void RemapPersistent(std::vector<PersistentCall>& calls, const RefRemap& m);
// Runs a listener; an exception is logged and the remaining listeners still run.
void RunListener(const std::function<void()>& f);
ListenerId NextListenerId();
}  // namespace detail

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  Event(const Event& o) : persistent_(o.persistent_) {}
  Event& operator=(const Event& o) {
    persistent_ = o.persistent_;
    listeners_.clear();
    return *this;
  }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  ListenerId AddListener(Listener f) {
    ListenerId id = detail::NextListenerId();
    listeners_.emplace_back(id, std::make_shared<Listener>(std::move(f)));
    return id;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners_, [id](const auto& e) { return e.first == id; });
  }
  // Removes the listeners added in code; persistent calls stay.
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void AddPersistentCall(PersistentCall c) { persistent_.push_back(std::move(c)); }
  void RemovePersistentCalls() { persistent_.clear(); }
  int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
  const std::vector<PersistentCall>& persistentCalls() const { return persistent_; }
  std::vector<PersistentCall>& persistentCalls() { return persistent_; }

  void Invoke(Args... args) {
    if (!persistent_.empty()) {
      auto calls = persistent_;
      const Value* dyn = nullptr;
      Value v;
      if constexpr (sizeof...(Args) == 1) {
        if constexpr ((std::is_constructible_v<Value, const Args&> && ...)) {
          v = Value(args...);
          dyn = &v;
        }
      }
      for (const auto& c : calls)
        detail::InvokePersistent(c, dyn);
    }
    if (listeners_.empty()) return;
    auto snapshot = listeners_;
    for (const auto& [id, fn] : snapshot)
      detail::RunListener([&, f = fn.get()] { (*f)(args...); });
  }

 private:
  std::vector<PersistentCall> persistent_;
  std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> listeners_;
};

template <class... Args>
struct FieldCodec<Event<Args...>> {
  static std::string TypeName() { return "Event"; }
  static Json Save(const Event<Args...>& e) { return detail::SavePersistent(e.persistentCalls()); }
  static void Load(Event<Args...>& e, const Json& j, LoadContext* ctx) {
    detail::LoadPersistent(e.persistentCalls(), j, ctx);
  }
  static void Remap(Event<Args...>& e, const RefRemap& m) {
    detail::RemapPersistent(e.persistentCalls(), m);
  }
};

}  // namespace engine
