// Temporary stand-in until the shared get-or-add helper lands.
#pragma once

#include "platform/object.h"

namespace game {

template <class T>
engine::Ref<T> GetOrAdd(engine::GameObject& go) {
  if (auto c = go.GetComponent<T>()) return c;
  return go.AddComponent<T>();
}

}  // namespace game
