// The trampoline-balloon game of story level 2: the child bounces on a trampoline that the
// player moves by holding a left or right button; balloons come into free slots every 2 s and
// pop when the child touches them. Six pops at the time limit win.
#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/physics2d.h"
#include "platform/ui_events.h"

namespace game {

class Lv2ClockCtrl;
class UIJumpAnim2;

class TanTiaoGame : public Singleton<TanTiaoGame> {
 public:
  static inline const std::string kCreateKey = "Create";
  static constexpr float kDuration = 20;
  static constexpr double kCreateInterval = 2;
  static constexpr float kComeInTime = 0.5f;
  static constexpr float kHintFade = 0.5f;
  static constexpr double kBarHideDelay = 0.5;

  engine::Ref<Lv2ClockCtrl> clockCtrl;
  std::vector<engine::Ref<engine::GameObject>> qiQiuPrefabs;
  std::vector<engine::Ref<engine::Transform>> qiQiuSlotArray;
  engine::Ref<engine::Transform> qiQiuHidePos;
  engine::Ref<engine::Transform> qiQiuShowPos;
  engine::Ref<engine::Transform> leftBtn;
  engine::Ref<engine::Transform> rightBtn;
  engine::Ref<engine::Transform> moveItemH;
  engine::Ref<engine::Transform> moveLeftPos;
  engine::Ref<engine::Transform> moveRightPos;
  engine::Ref<engine::Transform> tiShi;
  int moveDirection = 0;
  engine::Ref<UIJumpAnim2> jumpAnim;
  float moveSpeed = 2;
  bool isPlaying = false;
  int score = 0;
  int scoreMax = 6;

  void Play();
  void Init();
  void AddScore();
  void Check();
  void Victory();
  void Failure();

 protected:
  void Start() override;
  void Update() override;

 private:
  void CreateBalloon();
  void Move();
  // The scene error of missing balloon data is logged once a play.
  bool warned_ = false;
};

// One balloon: a random look; it pops at the first contact, or floats away after 5 s.
class QiQiuItem : public engine::Behaviour, public engine::TriggerListener2D {
 public:
  static inline const std::string kUseKey = "TriggerEnter";
  static inline const std::string kPopSound = "气球";
  static inline const std::string kPopSound2 = "9弹跳器可爱";
  static constexpr double kLifeTime = 5;
  static constexpr float kLeaveTime = 1;
  static constexpr float kPictureFade = 0.2f;
  static constexpr double kGoneDelay = 1.5;
  static constexpr float kGoneFade = 0.5f;

  engine::Ref<engine::Transform> displayParent;
  std::vector<engine::Ref<engine::Transform>> displayArray;
  bool showLingShi = false;
  engine::Ref<engine::ParticleSystem> liZi;
  engine::Event<> finEvent;

  void Init();
  void Play() {}
  void Finish() { finEvent.Invoke(); }
  void OnTriggerEnter2D(engine::Collider2D& other) override;

 protected:
  void Awake() override;

 private:
  // The balloon's one use: a pop, or leaving unpopped.
  bool Use();
};

}  // namespace game
