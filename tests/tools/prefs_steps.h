// The fixed sequence of preference operations that the killed-writer test replays: step i
// touches one of a few keys with a set of each type or a delete.
#pragma once

#include <string>

namespace prefs_steps {

inline constexpr int kKeys = 23;

enum class Op { SetInt, SetFloat, SetString, Delete };

struct Step {
  std::string key;
  Op op;
  int intValue;
  float floatValue;
  std::string stringValue;
};

inline Step At(const std::string& prefix, int i) {
  Step s;
  s.key = prefix + "k" + std::to_string(i % kKeys);
  s.op = static_cast<Op>((i / kKeys + i) % 4);
  s.intValue = i;
  s.floatValue = static_cast<float>(i) + 0.25f;
  s.stringValue = "值" + std::to_string(i);
  return s;
}

}  // namespace prefs_steps
