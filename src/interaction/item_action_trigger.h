// The target checkers of a drag item. A trigger sits on the item or below it, is active only
// while the item is held, and each frame compares its check point with its targets: in one-shot
// mode an arrival raises triggerEvent and starts the target's reaction; in continuous mode a
// moving check point over a target advances the target's progress. Two variants test a plain
// radius or ask 2D physics what lies under the check point.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/physics2d.h"
#include "platform/ui_events.h"

namespace game {

class DragItem;
class TriggerActivation;

class ItemActionTrigger : public engine::Behaviour {
 public:
  static inline const std::string kEmptyLog = "count = 0";
  static inline const std::string kNoContinuousAnimLog = "不存在 DragItemContinuousAnim";
  static inline const std::string kCheckPointName = "CheckPoint";
  // One-shot arrivals count within half as far again as the radius.
  static constexpr float kOneShotFactor = 1.5f;
  // Continuous mode advances only while the check point moves more than this (world units).
  static constexpr float kMinMove = 0.01f;

  // What every frame of a held item reads comes first, with the caches below, in as few cache
  // lines as hold them: a frame of many held items reads little else.
  std::vector<engine::Ref<engine::Transform>> targetTrans;
  engine::Ref<engine::Transform> checkPoint;
  float distance = 50;
  bool IsTriggerInOrder = false;
  bool checkDisableGO = true;
  bool isActive = false;
  bool is1Time1Target = true;
  engine::Vec2 lastPos{};

 private:
  // The targets as last checked for life and activation, and their positions. Life and
  // activation only change with the scenes' structure revision, the positions of watched
  // transforms only with the watched pose revision; while both stand (and the list holds the
  // same targets) a frame reads nothing of the targets at all.
  // Each entry's handle pointer, to notice edits of the list.
  std::vector<const engine::Transform*> cachedKeys_;
  // The targets' positions, all x then all y, each in whole blocks so that the reach test sweeps
  // them four at a time; a target left out, and every place past the last, sits out of every
  // reach.
  std::vector<float> cachedPositions_;
  // The box around the live targets' positions: a point whose squared distance to it is out of
  // reach is out of reach of every target, with the rounding the sweep has. Not used while a
  // position is not a number.
  engine::Vec2 boxMin_;
  engine::Vec2 boxMax_;
  bool boxUsable_ = false;
  bool cachedCheckDisable_ = true;
  std::uint64_t cachedRevision_ = 0;
  std::uint64_t cachedPoses_ = 0;
  // The live transform CheckPosition reads, looked up again only when the check point or the
  // structure changes.
  mutable engine::StructureCached<const engine::Transform> checkTransform_;

 public:
  bool isShowGuide = true;
  bool guideTypeIsHand = false;
  MyMessage finMsg;
  engine::Ref<DragItem> parentDragItem;
  int triggerTime = 1;
  SceneObjectEvent triggerEvent;
  bool isBackHomeWhenFinish = true;

  virtual void SetActive();
  void Setdeactive() { isActive = false; }
  void ShowGuide();
  void ActionStart(int index);
  void ContinueCtrl();
  void ActionStart_old(int index);
  void AddPoint();

 protected:
  void Start() override;
  // The per-frame test.
  void Update() override;
  // The check point in x and y; the trigger's own transform when none is set.
  engine::Vec2 CheckPosition() const {
    const engine::Transform* cp =
        checkTransform_.Get(checkPoint.raw(), [this] { return CheckTransform(); });
    return engine::Vec2(cp->position());
  }

 private:
  void OneShot(int& i, float d);
  void Continuous(int& i, float d, engine::Vec2 p);

  // Whether the targets as last read are still the list's, alive and switched on as they were.
  bool TargetsStand() const;
  void ReadTargets();
  void ReadPositions();
  // The first cached target the walk would not pass over as plainly out of reach.
  std::size_t FirstInReach(engine::Vec2 p, float farSquared) const;
  // Whether every cached target is plainly out of reach, known from the box around them.
  bool BoxOutOfReach(engine::Vec2 p, float farSquared) const;
  // The per-target tests from `first` on, with the reactions they start.
  void Walk(int first, engine::Vec2 p, float farSquared, bool moved);
  static constexpr std::size_t kSweepBlock = 4;
  static constexpr float kOutOfReach = std::numeric_limits<float>::infinity();
  // Each entry's live target: null when dead, or inactive and skipped.
  std::vector<const engine::Transform*> cachedLive_;
  const engine::Transform* CheckTransform() const {
    const engine::Transform* cp = checkPoint.get();
    return cp ? cp : &transform();
  }
};

// A plain radius, at most one arrival per frame; the trigger never removes a target.
class ItemActionTrigger2 : public ItemActionTrigger {
 public:
  static inline const std::string kDistanceLog = "distance:";

  void SetActive() override;

 protected:
  void Update() override;
};

// What lies under the check point, asked of 2D physics: every trigger target hit is reported
// each frame through InTriggerEvent, or OutTriggerEvent when there is none.
class ItemActionTrigger3 : public ItemActionTrigger {
 public:
  engine::LayerMask castLayerMask;
  Vector3GOEvent InTriggerEvent;
  engine::Event<> OutTriggerEvent;

  void SetActive() override;
  void InTrigger(engine::Vec3 position, const engine::Ref<TriggerActivation>& triggerActivation);
  void OutTrigger();
  void TriggerCheck();
  void TriggerCheck(engine::Vec3 position);

 protected:
  void Update() override;
};

// A target's progress under a rubbing check point, from 0 to 1.
class DragItemContinuousAnimBase : public engine::Behaviour {
 public:
  static inline const std::string kLimitKey = "Action1Time";
  static constexpr double kStepInterval = 0.1;

  float value = 0;
  float durationTime = 3;
  FloatEvent valueChangeEvent;

  // One contact step; true once the target is complete.
  virtual bool Action1Time(const engine::Ref<DragItem>& dragItem);
  virtual void Anim1Time(const engine::Ref<DragItem>& dragItem);
};

class ProgressBar;

// The same, shown on a progress bar (the scene's shared one by default).
class DragItemContinuousAnim : public DragItemContinuousAnimBase {
 public:
  static constexpr float kBarTime = 0.2f;

  engine::Ref<ProgressBar> progressBar;

  bool Action1Time(const engine::Ref<DragItem>& dragItem) override;

 protected:
  void Start() override;
};

struct TouchPack {
  using EngineRecord = void;

  engine::Ref<engine::GameObject> touchGO;
  std::vector<engine::Ref<engine::Transform>> displayTranArray;
  std::vector<engine::Ref<engine::Transform>> hideTranArray;
};

// Holds the set-up of several rubbed areas; only its finish is wired in scenes.
class DragItemContinuousAnimCreater : public engine::Behaviour {
 public:
  float value = 0;
  float durationTime = 3;
  engine::Ref<engine::GameObject> dragItemGO;
  std::vector<TouchPack> touchPacks;
  float rangeWidth = 50;
  engine::Event<> finEvent;

  void Play() {}
  void ValueChange(float) {}
  void Finish() { finEvent.Invoke(); }
};

}  // namespace game
