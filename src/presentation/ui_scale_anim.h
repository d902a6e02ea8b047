// Components that animate a UI object in place: a text written letter by letter.
#pragma once

#include <functional>
#include <string>

#include "platform/engine.h"
#include "platform/graphics.h"

namespace game {

// Writes the text of its object one character (UTF-16 unit) at a time once played.
class TypewriterEffect : public engine::Behaviour {
 public:
  static constexpr double kSkipDelay = 0.5;
  // The skip button's display plays this sound name, which names no sound.
  static inline const std::string kSkipSound = "0";

  // Seconds between two characters, in spite of the name.
  float charsPerSecond = 0.2f;
  std::string words;
  bool isActive = false;
  float timer = 0;
  engine::Ref<engine::Text> myText;
  int currentPos = 0;
  bool isPlay = false;
  engine::Ref<engine::GameObject> skip;

  // Writing starts; the skip button opens 0.5 s later.
  void Play();
  // Play, and `action` after `time` seconds.
  void Play(std::function<void()> action, float time);
  // Shows the current text in full, then waits with `str` cleared for the next Play.
  void Init(const std::string& str);
  void StartEffect();
  void ShowSkip();

 protected:
  void Start() override;
  void Update() override;

 private:
  void OnFinish();
};

}  // namespace game
