/*
 * Derives the number shown from the time elapsed since the count began, so skipped frames do not
 * slow it.
 */
#include "games/story/score_count.h"

#include <cmath>

#include "core/delay_call.h"
#include "core/my_play_sound.h"

namespace game {

void ScoreCount::Write(engine::Text* text, int score) {
  if (text) text->set_text(std::to_string(score));
}

void ScoreCount::Step(const engine::Component& owner, int& score, int scoreStart, int scoreNew,
                      float changeStartTime, float changeSpendTime, engine::Text* text) {
  if (score == scoreNew) return;
  if (!LimitExec::Instance()->IsUsable(kChangeKey, kChangeInterval, &owner)) return;
  int value = scoreNew;
  if (changeSpendTime > 0) {
    const float now = static_cast<float>(engine::Time::time());
    const float share = (now - changeStartTime) / changeSpendTime;
    // From 1000 to 1100 over 1.5 s, 0.75 s in gives a share of 0.5 and shows 1050.
    const float exact =
        static_cast<float>(scoreStart) + share * static_cast<float>(scoreNew - scoreStart);
    // The default rounding mode takes halves to the even integer.
    value = static_cast<int>(std::nearbyint(exact));
  }
  const bool up = scoreNew > scoreStart;
  const bool down = scoreNew < scoreStart;
  // A late frame gives a share above 1. Holding the value at the target, whichever way it counts,
  // lets the equality test end the count.
  if ((up && value > scoreNew) || (down && value < scoreNew)) value = scoreNew;
  score = value;
  Write(text, score);
  if (LimitExec::Instance()->IsUsable(kSoundKey, kSoundInterval, &owner))
    MyPlaySound::Play(kTickSound);
}

}  // namespace game
