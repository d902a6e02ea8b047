// Assembly steps of the story: chocolates flown into their box a share per press, two screw forms
// (the screwdriver arrives at a hole and a circular rub turns the screw in) and a screwdriver run
// that chains four arrival steps.
#pragma once

#include <string>
#include <vector>

#include "interaction/drag_item_anim.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class RotatingTouchControl;
class UIFrameAnim;

// The chocolates: all of them after `clickTime` presses, a rounded-up share per press.
class Lv2QiaoKeLiFangRuAnim : public engine::Behaviour {
 public:
  static inline const std::string kLog = "PlayOneTime";
  static constexpr double kGap = 0.5;
  static constexpr float kMoveTime = 1;
  static constexpr double kFinDelay = 0.5;

  std::vector<engine::Ref<engine::Transform>> items;
  std::vector<engine::Ref<engine::Transform>> posArray;
  int clickTime = 1;
  int currentClickTime = 0;
  engine::Event<> finEvent;

  void Play() { PlayOneTime(); }
  void PlayOneTime();
  void Finish() { finEvent.Invoke(); }
};

// What the two screw forms share: the arrival, the rate-limited half turns while the rub gesture
// reports, and an ending once per arrival (the gesture keeps reporting after completion). The
// sounds, the rate key and the times are the toolkit wrench's.
class ShuGuiLuoSiBase : public DragItemAnimLauncher {
 public:
  static inline const std::string& kTurnSound = BanShouLuoSiAnim::kTurnSound;
  static inline const std::string& kDoneSound = BanShouLuoSiAnim::kDoneSound;
  static inline const std::string& kLimitKey = BanShouLuoSiAnim::kLimitKey;
  static constexpr double kTurnInterval = BanShouLuoSiAnim::kTurnInterval;
  static constexpr float kAnimTime = BanShouLuoSiAnim::kAnimTime;
  static constexpr double kSettle = 0.2;
  static constexpr double kEndDelay = 0.1;

  engine::Ref<engine::Transform> slot;
  engine::Ref<engine::Transform> luoSiFuShi;
  engine::Ref<engine::Transform> luoSiDao;
  engine::Ref<UIFrameAnim> luoSiDaoAnim;
  engine::Ref<RotatingTouchControl> rotatingTouchControl;
  engine::Ref<engine::Transform> target;

  ShuGuiLuoSiBase() = default;
  // A copy starts fresh: only the registered fields are copied (by the registry).
  ShuGuiLuoSiBase(const ShuGuiLuoSiBase&) = delete;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void HandleStageAction(float value);

 protected:
  void Start() override;
  virtual float TurnDirection() const = 0;
  // The form's own pictures when the screw is in.
  virtual void EndFades() = 0;
  virtual bool HideAtEnd() const = 0;
  // The item handed on, finEvent, and the step hidden where the form hides.
  void HandBack(bool withFinEvent);
  void PlayFrames(bool on);

 private:
  bool awaitingEnd_ = false;
};

class Lv2ShuGuiLuoSiAnim : public ShuGuiLuoSiBase {
 public:
  static constexpr float kArrowTurnTime = 2;

  engine::Ref<engine::Transform> luoSiCeShi;

  void Play() {}
  // The screw driven by a swipe-arrow chain instead: no finEvent and no success effect.
  void ArrowOrbitBtnEnd();

 protected:
  void Start() override;
  float TurnDirection() const override { return 1; }
  void EndFades() override;
  bool HideAtEnd() const override { return true; }
};

// The second form: the head starts enlarged and turns the other way, no finished-screw picture,
// and its frames run on after the end.
class Lv2ShuGuiLuoSiAnim2 : public ShuGuiLuoSiBase {
 public:
  static constexpr float kHeadScale = 1.2f;

  bool HideWhenFinish = true;

  void PlayTest() { AnimPlay(nullptr); }
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  float TurnDirection() const override { return -1; }
  void EndFades() override;
  bool HideAtEnd() const override { return HideWhenFinish; }
};

// The screwdriver run: four arrival steps, each 1.5 s after the previous one's end.
class LuoSiDaoTotalCtrl : public DragItemAnimLauncher {
 public:
  static constexpr double kGap = 1.5;

  engine::Ref<DragItemAnimLauncher> anim1;
  engine::Ref<DragItemAnimLauncher> anim2;
  engine::Ref<DragItemAnimLauncher> anim3;
  engine::Ref<DragItemAnimLauncher> anim4;
  engine::Ref<engine::Transform> target;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 private:
  // The run's own listeners on its steps, replaced at every play so that each step runs once
  // per arrival.
  std::vector<std::pair<engine::Ref<DragItemAnimLauncher>, engine::ListenerId>> listeners_;
};

}  // namespace game
