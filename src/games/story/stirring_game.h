// A stirring step: stars appear one at a time at fixed spots over the bowl and the stirring stick
// collects each by touching it; every star fills the shared bar by an equal share and updates the
// batter picture. The bowl's bottom mirrors while the stick rubs over it.
#pragma once

#include <string>
#include <vector>

#include "interaction/drag_item_anim.h"
#include "interaction/item_action_trigger.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class DragItem;

class MixGame : public engine::Behaviour {
 public:
  static inline const std::string kShowMessage = "Show";
  static inline const std::string kNoSpotsLog = "MixGame: starPosArray is empty, no star is made";
  static constexpr double kArmDelay = 0.8;
  static constexpr float kBarTime = 0.2f;
  static constexpr double kBarHideDelay = 0.2;
  static constexpr double kEndDelay = 0.5;
  static constexpr double kViewHideFinishDelay = 0.8;

  engine::Ref<engine::GameObject> starPrefab;
  std::vector<engine::Ref<engine::Transform>> starPosArray;
  int starCountMax = 20;
  int starPosIndex = 0;
  int starCount = 0;
  engine::Ref<DragItem> jiaoBanBang;
  engine::Ref<ItemActionTrigger> starActionTrigger;
  engine::Ref<engine::GameObject> mianHuDisplay;
  float value = 0;
  engine::Event<> finEvent;

  void Play();
  void CreateStar();
  void AddScore();
  void Finish();
};

class MixStarItem : public DragItemAnimLauncher {
 public:
  static inline const std::string kSound = "shua";
  static constexpr float kFlyTime = 1;
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kFadeAlpha = 0.15f;
  static constexpr double kDestroyDelay = 2;

  engine::Ref<engine::Transform> flyPos;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Play() {}
};

class MixTurnBottomAnim : public DragItemContinuousAnim {
 public:
  static inline const std::string kLimitKey = "anim";
  static constexpr double kFlipInterval = 0.1;

  engine::Ref<engine::Transform> target;
  engine::Event<> finEvent;

  // Mirrors the picture at most ten times a second; this rub target never completes.
  bool Action1Time(const engine::Ref<DragItem>& dragItem) override;
  void Play() {}
  void Finish() { finEvent.Invoke(); }
};

}  // namespace game
