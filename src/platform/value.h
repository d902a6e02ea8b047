// The argument of a by-name call: none or one value of a few kinds.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/handle.h"
#include "platform/math.h"

namespace engine {

class GameObject;
class Component;

class Value {
 public:
  using Storage = std::variant<std::monostate, bool, int, float, double, std::string, Vec2, Vec3,
                               Color, Ref<GameObject>, Ref<Component>>;
  Value() = default;
  template <class T>
  requires std::is_constructible_v<Storage, T> Value(T&& v) : v_(std::forward<T>(v)) {}  // NOLINT
  Value(const char* s) : v_(std::string(s)) {}                                           // NOLINT
  template <class T>
  requires std::is_base_of_v<Component, T> Value(const Ref<T>& r)
      : v_(Ref<Component>(r)) {}  // NOLINT

  bool empty() const { return std::holds_alternative<std::monostate>(v_); }
  const Storage& storage() const { return v_; }
  std::string ToString() const;

  // Reads the value as T where the engine converts (number kinds into each other, a component
  // into its object); nullopt when it cannot.
  template <class T>
  std::optional<T> As() const;

 private:
  Storage v_;
};

}  // namespace engine
