// When a due time counts as reached. Frame times summed in doubles miss round numbers by a hair
// (sixty frames of 1/60 s make 0.9999999999999999 s), so a time this close to its due time is on
// it; without this, a 1 s repeat at 60 frames a second would run every 61 frames. Every timer
// (delayed calls, by-name calls, routine waits, repeats, tweens) compares through this one rule.
#pragma once

namespace engine {

inline constexpr double kDueTolerance = 1e-7;

constexpr bool Reached(double now, double due) {
  return now >= due - kDueTolerance;
}

}  // namespace engine
