// A number counted from one value to another over a time, as the story's score displays show it:
// rounded (halves to even) in 32-bit floats, rewritten at most every 0.01 s, with a tick sound at
// most every 0.1 s. The owners keep the fields (scenes set them by name); this holds the rule.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/graphics.h"

namespace game {

struct ScoreCount {
  static inline const std::string kChangeKey = "NumChange";
  static inline const std::string kSoundKey = "NumChangeSound";
  static inline const std::string kTickSound = "dianji";
  static constexpr double kChangeInterval = 0.01;
  static constexpr double kSoundInterval = 0.1;

  // One frame of a running count: moves `score` towards `scoreNew` and writes it into `text`.
  // A change time of zero or less shows the target at once. Does nothing once they are equal.
  static void Step(const engine::Component& owner, int& score, int scoreStart, int scoreNew,
                   float changeStartTime, float changeSpendTime, engine::Text* text);
  static void Write(engine::Text* text, int score);
};

}  // namespace game
