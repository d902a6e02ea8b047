// Target-side arrival reactions: when a held drag item reaches a target, the item's trigger
// calls AnimPlay of the reaction on the target, which takes the item over (its action state),
// animates it and hands it back with DragItem::ContinueCtrl.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/ui_events.h"

namespace game {

class DragItemAnimLauncher : public engine::Behaviour {
 public:
  static constexpr double kHoldTime = 1;

  // Raised by a reaction when its step of the game is over; the base never raises it.
  engine::Event<> finEvent;

  // `targetGO` is the arriving item's object. The base freezes the item for a second.
  virtual void AnimPlay(engine::Ref<engine::GameObject> targetGO);
  // Puts the item into its action state; the object must carry a DragItem.
  virtual void DragItemActionStart(engine::Ref<engine::GameObject> targetGO);
  // The target's own hint, asked for by name by the trigger variants.
  virtual void ShowGuide() {}
};

// Puts an item into a box: through the opening to its place inside, which becomes its home.
class Item2BoxAnim : public DragItemAnimLauncher {
 public:
  static constexpr float kToOpeningTime = 0.2f;
  static constexpr float kIntoBoxTime = 0.5f;
  static constexpr float kFadeTime = 0.5f;

  engine::Ref<engine::Transform> startPos;
  engine::Ref<engine::Transform> endPos;
  engine::Ref<engine::Transform> content;
  engine::Ref<engine::Transform> displayItem;
  engine::Ref<engine::Transform> hideItem;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
};

enum class EatAnimFinTypeEnum { FoodHide = 0, FoodMoveOut = 1, FoodBakcHome = 2 };

// Feeds food to a mouth: into the mouth, the eating sound, then the food vanishes or is handed
// back.
class EatAnim : public DragItemAnimLauncher {
 public:
  static constexpr float kIntoMouthTime = 0.2f;
  static constexpr double kEatTime = 1;

  engine::Ref<engine::Transform> slot;
  std::string soundName = "吃东西";
  EatAnimFinTypeEnum eatAnimFinType = EatAnimFinTypeEnum::FoodHide;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
};

class RotatingTouchControl;

// A wrench on a screw: the item sits in the slot while the child rubs the circular control;
// each half turn rocks the wrench; done, the screw shows from the side and the wrench goes on.
class BanShouLuoSiAnim : public DragItemAnimLauncher {
 public:
  static inline const std::string kTurnSound = "转螺丝";
  static inline const std::string kDoneSound = "daojuchuxian";
  static inline const std::string kLimitKey = "HandleStageAction";
  static constexpr double kTurnInterval = 0.5;
  static constexpr float kAnimTime = 0.5f;

  engine::Ref<engine::Transform> luoSiFuShi;
  engine::Ref<engine::Transform> luoSiCeShi;
  engine::Ref<RotatingTouchControl> rotatingTouchControl;
  engine::Ref<engine::Transform> dragItemRotateSlot;
  engine::Ref<engine::Transform> dragItemSlot;
  engine::Ref<engine::Transform> target;

  BanShouLuoSiAnim() = default;
  // A copy starts fresh: only the registered fields are copied (by the registry).
  BanShouLuoSiAnim(const BanShouLuoSiAnim&) = delete;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  // The rub control's progress: a rock and half a turn below 1 (at most every 0.5 s); at 1 or
  // more the end steps, once per arrival.
  void HandleStageAction(float value);
  // The ending when a swipe-arrow chain drives the screw instead of the rub control.
  void ArrowOrbitBtnEnd();

 protected:
  void Start() override;
  // What differs between driving a screw in and loosening it.
  virtual float TurnDirection() const { return 1; }
  virtual void ArrivalFades() {}
  virtual void RubEndFades();
  virtual void ArrowEndFades() { RubEndFades(); }
  virtual bool HideAtEnd() const { return true; }
  // Each picture faded to its alpha over half a second.
  void FadeScrew(float fuShi, float ceShi);

 private:
  // The item handed back, the sound, and the reaction hidden where it hides.
  void HandBack();

  bool awaitingEnd_ = false;
};

// Loosening a screw: the same with the turn reversed and the screw pictures the other way.
class BanShouLuoSiAnim2 : public BanShouLuoSiAnim {
 public:
  bool HideWhenFinish = false;

 protected:
  void Start() override;
  float TurnDirection() const override { return -1; }
  void ArrivalFades() override { FadeScrew(1, 0); }
  void RubEndFades() override {}
  void ArrowEndFades() override { FadeScrew(1, 0); }
  bool HideAtEnd() const override { return HideWhenFinish; }
};

// Moves an object onto `pos1` and back, reached by the by-name call "AnimPlay".
class AnimTest : public engine::Behaviour {
 public:
  static constexpr float kMoveTime = 0.5f;
  static constexpr double kStayTime = 2.5;

  engine::Ref<engine::Transform> target;
  engine::Ref<engine::Transform> pos1;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO);
};

// An empty receiver of the reactions' by-name calls.
class DragItemAnimReceiver : public engine::Behaviour {
 public:
  void HandleStageAction(engine::Ref<engine::GameObject>) {}
};

// The cutting effect of a knife: its sound and particles at most every 0.25 s.
class UIMovePath;
class KnifeAnim : public engine::Behaviour {
 public:
  static inline const std::string kSound = "shua";
  static inline const std::string kLimitKey = "Play";
  static constexpr double kInterval = 0.25;

  engine::Ref<UIMovePath> movePath;
  engine::Ref<engine::ParticleSystem> liZi;
  engine::Event<> finEvent;

  void Init();
  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override { Init(); }
};

}  // namespace game
