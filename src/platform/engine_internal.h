// What the engine's own source files share; nothing outside them uses it.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/object.h"

namespace engine::detail {

// "Type on 'object'" for log lines; empty for no component.
std::string Describe(const Component* c);

}  // namespace engine::detail

namespace engine {

template <class F>
void Engine::ForModules(F f) {
  // A module may create another module while it runs: walk by index.
  for (std::size_t i = 0; i < moduleOrder_.size(); ++i)
    f(*moduleOrder_[i]);
}

}  // namespace engine
