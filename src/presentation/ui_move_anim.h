// Components that move or turn a UI object by themselves: float and sway, shuttle between two
// anchored positions, follow a path of points, jump in place, run an endless conveyor of bases,
// lift a floating word, swing between two angles, spin, and wobble now and then. Every tween runs
// on game time; a looping component keeps only the leg it started last in its handle, so a second
// Play starts a second chain and Stop stops the newer one.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/tween.h"
#include "platform/ui_events.h"

namespace game {

// Floats up and down and/or sways left and right around the local position held by Init.
class UIMoveAnim : public engine::Behaviour {
 public:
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
  engine::Tween tweener;
  bool turnChangeAngle = false;
  bool AutoStart = true;
  bool isLoop = true;
  engine::Vec3 defLocalPos{};
  engine::Vec3 defAngle{};

  void Init();
  // Both axes loop independently when both offsets are set; every leg replaces `tweener`.
  void Play();
  void Stop();
  void BackDefPos();

 protected:
  void Start() override;

 private:
  void UpLeg();
  void DownLeg();
  void LeftLeg();
  void RightLeg();
  float LegTime() const;
};

// Shuttles the anchored position between two points.
class UIMoveAnim2 : public engine::Behaviour {
 public:
  engine::Vec2 AnchorPos1{};
  engine::Vec2 AnchorPos2{};
  float timeMin = 3;
  float timeMax = 5;
  engine::Tween tweener;
  bool AutoStart = true;
  bool isLoop = true;

  void Play();
  void Stop();

 protected:
  void Start() override;

 private:
  void Leg(bool toFirst);
};

// Carries `moveTran` through the points of `posArray`, one tween per leg.
class UIMovePath : public engine::Behaviour {
 public:
  bool autoStart = false;
  float autoStartDelayTime = 0;
  engine::Ref<engine::Transform> moveTran;
  engine::Ref<engine::Transform> posParent;
  std::vector<engine::Ref<engine::Transform>> posArray;
  std::vector<float> timeArray;
  bool changeTranParent = false;
  bool UniformSpeed = true;
  bool isMoveToStartPos = false;
  bool isEndWithStartPos = false;
  int loopRound = 0;
  MyMessage finMsg;
  engine::Event<> finEvent;
  bool changeLocalAngleWithParent = false;
  bool changeLookAt = false;
  bool isLookAtRight = true;
  bool isEndWithDefaultLookAt = true;
  engine::Vec3 defaultLookAt{};
  bool isDefaultLookAtRight = true;
  int index = 0;
  int roundIndex = 0;
  engine::Tween rotateTweener;

  // Starts from point 0. A call while travelling starts a second chain of legs.
  void Move();
  void Move(int loopRound);
  // Stops every tween of the traveller where it is; the end message and event are not sent.
  void Stop();
  engine::Vec3 GetFirstPos() const;
  float TotalTime() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void NextLeg();
  void EndPath();
  // Spreads the total time over the legs in proportion to their lengths; leg 0 runs from `from`
  // when given, else takes no time.
  void SpreadTimes(const engine::Vec3* from);
};

// Restarts the path of the UIMovePath beside it every time the path ends.
class UIMovePathAutoLoop : public engine::Behaviour {
 public:
  static inline const std::string kRestart = "Restart";

  void Restart();

 protected:
  void Start() override;
};

// Jumps in place, one bounce per jump, landing where it took off.
class UIJumpAnim : public engine::Behaviour {
 public:
  float durationMin = 1;
  float durationMax = 1;
  float jumpPower = 15;
  bool autoStart = true;
  bool isLoop = true;
  engine::Tween tweener;
  engine::Ref<engine::GameObject> startLiZiPrefab;
  engine::Ref<engine::Transform> liZiExportPos;
  std::string jumpSoundName;
  engine::Vec3 currentPos{};

  // Completes the running jump first (whose completion already starts the next one when looping).
  void Play();
  void Stop();
  // Back to the position held on start, then one jump without sound, effect or loop.
  void PlayOneTime();

 protected:
  void Start() override;
};

// The jump with an airborne and a grounded picture.
class UIJumpAnim2 : public engine::Behaviour {
 public:
  float durationMin = 1;
  float durationMax = 1;
  float jumpPower = 15;
  bool autoStart = true;
  bool isLoop = true;
  engine::Tween tweener;
  engine::Ref<engine::GameObject> startLiZiPrefab;
  engine::Ref<engine::Transform> liZiExportPos;
  std::string jumpSoundName;
  engine::Ref<engine::GameObject> displayOnAir;
  engine::Ref<engine::GameObject> displayOnGround;

  void Play();
  // Picture switches already scheduled still happen.
  void Stop();
  void PlayOneTime();

 protected:
  void Start() override;
};

// An endless conveyor belt: the belt slides by one base spacing per step and a base is added (or
// the oldest moved) at the far end each step.
class UIBGLoopMoveBack : public engine::Behaviour {
 public:
  // More bases than this are not created; the oldest is moved instead.
  static constexpr int kMaxCreated = 7;

  engine::Ref<engine::Transform> chuanSongDaiSlot;
  engine::Ref<engine::Transform> chuanSongDaiDiZuoSlot;
  engine::Ref<engine::Transform> chuanSongDaiDiZuoItemPrefab;
  std::vector<engine::Ref<engine::Transform>> chuanSongDaiDiZuoList;
  int diZuoXOffset = -1370;
  int diZuoItemCount = 0;
  float speed = 400;
  engine::Event<> finEvent;

  void Play();
  void Finish();

 protected:
  void Start() override;

 private:
  void AddBase();
  void BeltStep(float stepTime);
};

// A floating word: rises 500 UI units over 3 s, fades in the last half second and is destroyed.
class UIFlowWord : public engine::Behaviour {
 public:
  static constexpr float kRise = 500;
  static constexpr float kDuration = 3;
  static constexpr float kFadeTime = 0.5f;

  bool AutoPlay = true;

  void Play();

 protected:
  void Start() override;
};

// Swings the local Euler angles between two angles.
class UILoopRotateAnim : public engine::Behaviour {
 public:
  float m_duration = 0;
  float durationMin = 0.5f;
  float durationMax = 0.5f;
  float delayMin = 0;
  float delayMax = 0;
  engine::Vec3 angle1{};
  engine::Vec3 angle2{};
  bool AutoStart = true;
  engine::Tween tweener;
  engine::Vec3 defLocalEulerAngles{};

  void Play();
  // To angle 1 and back to angle 2, then still; a running swing goes on.
  void PlayOneTime();
  void Stop();
  void ResetAngle();

 protected:
  void Start() override;

 private:
  engine::Tween Leg(bool toFirst, bool goOn);
};

// An endless spin about z by `offsetZ` degrees every `m_duration` seconds.
class UIRotate : public engine::Behaviour {
 public:
  float m_duration = 0.1f;
  float offsetZ = 30;
  bool AutoStart = true;

  void PlayAnim();
  void SetSpeedAndRestart(float offsetZ);
  void Stop();

 protected:
  void Start() override;
};

// A rotation punch, then another after a pause of 3 to 5 s, until stopped.
class UIPunchRotationAnim : public engine::Behaviour {
 public:
  static constexpr float kPauseMin = 3;
  static constexpr float kPauseMax = 5;

  engine::Tween tweener;
  bool autoStart = true;

  void Punch(float delay);
  // Completes the running punch and ends the cycle; a later Punch starts it again.
  void Stop();

 protected:
  void Start() override;

 private:
  bool stopped_ = false;
};

}  // namespace game
