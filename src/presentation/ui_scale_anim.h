// Components that animate a UI object in place: breathe between two scales, pulse the alpha,
// flip through child pictures and write a text letter by letter. Tweens run on game time.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ease.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/tween.h"

namespace game {

// Breathes the local scale between two sizes.
class UIScaleAnim : public engine::Behaviour {
 public:
  engine::Vec3 scaleMin{0.9f, 0.9f, 0.9f};
  engine::Vec3 scaleMax{1.1f, 1.1f, 1.1f};
  float durationMin = 1;
  float durationMax = 1;
  engine::Ease ease = engine::Ease::Linear;
  bool autoStart = true;
  engine::Tween tweener;
  bool StopWhenTouch = false;

  // A running loop is not stopped first: a second Play runs a second chain.
  void Play();
  // Back to scale 1 over one leg time, and still.
  void Stop();

 protected:
  void Start() override;

 private:
  void Leg(bool toMax);
};

// Pulses the alpha of its object's canvas group between two values.
class UIFadeAnim : public engine::Behaviour {
 public:
  engine::Tween tweener;
  float duration = 1;
  float valueMin = 0;
  float valueMax = 1;
  bool AutoStart = true;
  bool isLoop = true;

  // Each of these replaces a running loop: the running leg is completed without going on.
  void Fade();
  void Show();
  void AnimPlay();
  void Init() {}

 protected:
  void Start() override;

 private:
  void Leg(float value, bool linear, bool toMin);
  // Counts the loops started, so that a replaced leg's completion starts nothing.
  unsigned loop_ = 0;
};

// A flip book: one of its pictures shown at a time, the next every `time` seconds.
class UIFrameAnim : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> imgs;
  bool autoStart = true;
  float time = 0.1f;
  int index = 0;
  float fadeTime = 0;
  float lastPlayTime = 0;
  bool isPlaying = false;
  bool isPlaying1Time = false;

  void Play();
  // Plays on until the pictures wrap to the first, which stays shown.
  void Play1Time();
  // The picture shown stays; a one-time play stays armed.
  void Stop();
  void ShowNext();
  void ShowLast();

 protected:
  void Start() override;
  void Update() override;

 private:
  void FadeFrame(int i, float value);
};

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

// A base for components that initialise and play on start; nothing derives from it yet.
class UIAnimBase : public engine::Behaviour {
 public:
  bool autoStart = true;

  virtual void Init() {}
  virtual void Play() {}

 protected:
  void Start() override;
};

}  // namespace game
