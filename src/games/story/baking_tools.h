// Baking steps a cooking scene chains: an egg knocked open into the bowl, the flour plate and the
// sieve dragged in turn, and a rolling pin that rolls the dough out one swipe per stage.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/ui_events.h"

namespace game {

// The members below hold these types through engine::Ref alone, so the header manages with their
// names; a source that calls into them has to include their own headers.
class DragItem;
class SliderGuideCtrl;
class ViewItemDisplay;

// Holds the scene references and timings of the egg step. Knocked and Opened are private, so
// outside code can call just Play and Finish.
class BeatEggsAnim : public engine::Behaviour {
 public:
  static inline const std::string kKnockSound = "敲鸡蛋";
  static inline const std::string kOpenSound = "开鸡蛋";
  static inline const std::string kLeaveSound = "daojuchuxian";
  static constexpr float kMoveTime = 0.5f;
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kLiquidFadeTime = 2;

  engine::Ref<engine::Transform> jiDanTran;
  engine::Ref<engine::Transform> display1;
  engine::Ref<engine::Transform> display2;
  engine::Ref<engine::Transform> display3;
  engine::Ref<engine::Transform> jiDanYe;
  engine::Ref<engine::Transform> startPos;
  engine::Ref<engine::Transform> Pos2;
  engine::Ref<engine::Transform> outScreenPos;
  engine::Ref<engine::ParticleSystem> liZi;
  engine::Ref<engine::Transform> jiDanInWan;
  engine::Event<> finEvent;

  void Play();
  // The scene decides when the step ends: the egg sequence never calls it.
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  void Knocked();
  void Opened();
};

// Outside callers get Play and Finish, while PlateDone stays an internal step between the two
// draggables.
class FlourSieveGame : public engine::Behaviour {
 public:
  static constexpr double kShowDelay = 0.8;
  static constexpr float kSieveMoveTime = 0.5f;
  static constexpr double kFinishDelay = 0.5;

  engine::Ref<ViewItemDisplay> mianFenShaiView;
  engine::Ref<DragItem> mianFenPanDragItem;
  engine::Ref<engine::Transform> mianFenShai;
  engine::Ref<engine::Transform> mianFenShaiPos1;
  engine::Ref<engine::Transform> mianFenShaiPos2;
  engine::Ref<DragItem> mianFenShaiDragItem;
  engine::Ref<SliderGuideCtrl> mianFenHuaDongTiShi;
  engine::Event<> finEvent;

  void Play();
  void Finish();

 private:
  void PlateDone();
};

class GanMianCtrl : public engine::Behaviour {
 public:
  static constexpr double kArrowDelay = 0.1;
  static constexpr float kRollTime = 1;
  static constexpr double kShowDelay = 1;
  // Wait plus fade is 0.5 + 0.5 = 1.0, equal to kShowDelay. Counted from the same moment, the old
  // picture is gone just as the next is due, so change these together.
  static constexpr double kOldFadeDelay = 0.5;
  static constexpr float kOldFadeTime = 0.5f;
  static constexpr double kHideFinishDelay = 0.8;

  engine::Ref<engine::Transform> ganMianZhang;
  std::vector<engine::Ref<engine::Transform>> displayArray;
  bool IsGanMianZhangHideWhenFinish = false;
  engine::Ref<engine::Transform> UpPos;
  engine::Ref<engine::Transform> BottomPos;
  engine::Ref<engine::ParticleSystem> liZi;
  engine::Ref<engine::GameObject> ToUpBtnPrefab;
  engine::Ref<engine::GameObject> ToBottomBtnPrefab;
  // Signed, unlike displayArray.size(): cast the size before comparing, or a negative index turns
  // into a huge unsigned value.
  int index = 0;
  engine::Event<> finEvent;

  // Does no reset of its own, so ShowNext starts from whatever index holds at the time.
  void Play() { ShowNext(); }
  void ShowNext();
  void Finish();

 protected:
  void Start() override;

 private:
  // The Refs arrive by reference: a delayed callback made in Roll must capture copies, because the
  // caller's objects may be gone when it runs.
  void Roll(const engine::Ref<engine::Transform>& target, const engine::Ref<engine::Transform>& old,
            const engine::Ref<engine::Transform>& next);
};

}  // namespace game
