// A dial lock: a pointer turns steadily and the child taps while it is over the target mark.
// Each hit fills a third of the shared bar, reverses the pointer and moves the mark; a tap off the
// mark or a pointer that runs past it restarts the attempt. Readings are the engine's angles in
// [0, 360), compared without wrapping.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class UnlockGame : public engine::Behaviour {
 public:
  static inline const std::string kFailLog = "Fail";
  static constexpr double kStartDelay = 1;
  static constexpr double kRetryDelay = 1.5;
  static constexpr double kFinishDelay = 1.5;
  static constexpr float kBarTime = 0.5f;
  static constexpr float kHitRange = 10;
  static constexpr float kMissOffset = 10;
  static constexpr float kMissRange = 5;

  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> moveItem;
  bool isClockwise = true;
  float lastAngleZ = 0;
  float moveSpeed = 50;
  bool isPlaying = false;
  int score = 0;
  int scoreMax = 3;
  engine::Event<> finEvent;

  void Play();
  void Click();
  void CheckFail();
  void AddScore();
  void Fail();
  void Finish();
  float GetValueABS();
  float GetValue();

 protected:
  void Update() override;

 private:
  void StartAttempt();
  void PlaceTarget();
  float PointerAngle() const;
  float TargetAngle() const;
};

}  // namespace game
