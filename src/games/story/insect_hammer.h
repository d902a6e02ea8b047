// Small pieces of an insect-catching step: an insect that crawls back and forth and reacts to
// being carried ("PickUp", "PickDown") and killed, a hammer that strikes three times
// ("AnimPlay"), a trigger that sounds each time a body resting in it has moved on, and a group
// number taken from an object's place among its siblings. Scenes wire them; no code calls them.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/tween.h"
#include "platform/ui_events.h"

namespace game {

class ChongMove : public engine::Behaviour {
 public:
  static inline const std::string kPickUpSound = "虫子惨叫";
  static inline const std::string kKilledSound = "蚊子啊";
  static constexpr float kTurnTime = 0.2f;
  static constexpr float kFlipAngle = 180;

  float OffsetY = 25;
  float startY = 0;
  float endY = 0;
  float OffsetX = 0;
  float startX = 0;
  float endX = 0;
  float timeMin = 3;
  float timeMax = 5;
  bool StartTop = true;
  bool StartLeft = true;
  // Kept for the scenes that set it; horizontal legs always turn.
  bool ChangeLookAtLeft = true;
  bool ChangeLookAtTop = true;
  engine::Ref<engine::Transform> shadow;
  engine::Tween tweener1;
  engine::Tween tweener2;
  engine::Vec3 rotateTop{};
  engine::Vec3 rotateDown{};
  engine::Vec3 rotateLeft{};
  engine::Vec3 rotateRight{};
  bool isDead = false;

  void Play();
  void StartMove();
  void FlowTop();
  void FlowDown();
  void FlowLeft();
  void FlowRight();
  void Stop();
  void PickUp();
  void PickDown();
  void BeKilled();

 protected:
  void Start() override { Play(); }

 private:
  // One leg: the coordinate (y when `vertical`) crawls to `end`, then `next` starts.
  engine::Tween Leg(bool vertical, float end, void (ChongMove::*next)());
  void Turn(engine::Vec3 facing);
};

class ChuiZiAnim : public engine::Behaviour {
 public:
  static constexpr float kStrikeTime = 0.3f;
  static constexpr float kBackTime = 0.15f;
  static constexpr double kStrikeGap = 0.5;
  static constexpr int kStrikes = 3;

  engine::Ref<engine::Transform> rotateSlot;
  engine::Vec3 startV3{0, 0, 0};
  engine::Vec3 endV3{0, 0, -30};
  std::string soundName = "碰娃娃";

  void AnimPlay();
  void Anim1Time();
  void Play() {}
};

class Collider_drop : public engine::Behaviour, public engine::TriggerListener2D {
 public:
  static constexpr float kMoveStep = 0.5f;

  float vector3Y = 0;
  float vector3X = 0;
  engine::Ref<engine::GameObject> jindutiao;
  engine::Event<> finishEvent;
  std::string soundName = "托团子";
  int num = 0;
  float maxNum = 20;
  float a_maxnum = 0;
  bool isPlay = false;
  int num_play = 0;
  engine::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }
  void OnTriggerStay2D(engine::Collider2D& other) override;

 protected:
  void Start() override;
};

class ZuBie : public engine::Behaviour {
 public:
  static constexpr int kGroupSize = 3;

  int Zu_num = 0;
  int score = 0;

  void Init();
};

}  // namespace game
