// The smallest touch pieces: a press or an entering pointer turned into an event, a click sound
// on press, a hint shown only while the screen is untouched, and a particle glow on a tool that
// waits to be picked up.
#pragma once

#include <string>
#include <vector>

#include "interaction/ui_interactive.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/ui_events.h"

namespace game {

// The common tap listener: raises `trigger` when its object is pressed while it is enabled.
class PointerDown : public engine::Behaviour, public engine::PointerDownHandler {
 public:
  static inline const std::string kLog = "Pointer down ";

  engine::Event<> trigger;

  void OnPointerDown(engine::PointerEventData& e) override;
  void Log();
};

class PointerEnter : public engine::Behaviour, public engine::PointerEnterHandler {
 public:
  static inline const std::string kLog = "PointerEnter";

  engine::Event<> trigger;

  void OnPointerEnter(engine::PointerEventData& e) override;
};

// Plays the click sound when its object is pressed.
class Point_sound : public engine::Behaviour, public engine::PointerDownHandler {
 public:
  static inline const std::string kLogSuffix = "down";

  void OnPointerDown(engine::PointerEventData& e) override;
};

// Shows `targetGO` only while mouse button 0 (the first touch) is up, from Play until Stop.
class ShowWhenUnTouch : public engine::Behaviour {
 public:
  bool isActive = false;
  engine::Ref<engine::GameObject> targetGO;
  engine::Event<> finEvent;

  void Play();
  void Stop();
  void Finish();

 protected:
  void Update() override;
};

// Swaps two groups of pictures (by alpha) whenever the 2D trigger target on its object or above
// it fires.
class DisplayChangeWithTrigger : public engine::Behaviour {
 public:
  // Shown before the trigger fires.
  std::vector<engine::Ref<engine::Transform>> tranArray1;
  // Shown after it.
  std::vector<engine::Ref<engine::Transform>> tranArray2;

  void Change();
  // Scene authoring: the first two children become the two groups.
  void EditorInit();

 protected:
  void Start() override;
};

// A particle glow on a tool waiting to be picked up.
class ParticleGuide : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> liZi;

  void Play();
  void Stop();
  // Lets the by-name call "AnimPlay" find a receiver on the tool.
  void AnimPlay() {}
};

// A sequencer step that drops a copy of its effect at the object it acts on and moves on.
class ParticleDisplay : public UIInteractiveItem {
 public:
  static constexpr float kEffectLife = 10;

  engine::Ref<engine::GameObject> prefab;

  void SetEnable(bool value) override;
};

}  // namespace game
