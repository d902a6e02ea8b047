// Old goods out: each old good is dragged into the rubbish bin, where it drops inside in two
// moves. The counting bin fills the scene's bar and ends the goods-out game itself; the
// reporting bin only tells its listeners about each arrival.
#pragma once

#include <vector>

#include "core/singleton.h"
#include "interaction/drag_item_anim.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class DragItem;
class ViewItemDisplay;

// What both bins do with a dropped good: take it in, fall to the opening, then to the bottom.
class RubbishBinBase : public DragItemAnimLauncher {
 public:
  static inline const std::string kDropSound = "扔进垃圾箱";
  static constexpr float kToStartTime = 0.2f;
  static constexpr float kToEndTime = 1;

  engine::Ref<engine::Transform> slot;
  engine::Ref<engine::Transform> startPos;
  engine::Ref<engine::Transform> endPos;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Finish() { finEvent.Invoke(); }
  void Play() {}

 protected:
  // Runs when the inner move ends (1.2 s after the drop).
  virtual void Arrived() = 0;
  virtual bool PlaysDropSound() const = 0;
};

class LaJiTongAnim : public RubbishBinBase {
 public:
  static constexpr float kBarTime = 0.2f;
  static constexpr double kBarHideDelay = 1;

  int score = 0;
  int scoreMax = 15;

  void AddScore();

 protected:
  void Arrived() override { AddScore(); }
  bool PlaysDropSound() const override { return false; }
};

class LaJiTongAnim2 : public RubbishBinBase {
 public:
  engine::Event<> AddScoreEvent;

  void AddScore() { AddScoreEvent.Invoke(); }

 protected:
  void Arrived() override { AddScore(); }
  bool PlaysDropSound() const override { return true; }
};

class OldGoodsItem : public engine::Behaviour {
 public:
  static inline const std::string kNoPictureLog = "OldGoodsItem: no picture for the outline on ";

  engine::Ref<engine::Transform> displayImg;
  engine::Event<> finEvent;

  void ShowOutLine();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

// The same component under its second name.
class OldGoodsItem2 : public OldGoodsItem {};

// What both goods-out games share: the bin shown, the goods armed towards it, the success.
class OldGoodsGameSteps {
 public:
  static inline const std::string kNoItemLog = "OldGoodsMoveOutGame: no OldGoodsItem on ";
  static constexpr double kArmDelay = 0.8;
  static constexpr double kFinishDelay = 1.5;

  static void Play(engine::Behaviour& game, const std::vector<engine::Ref<DragItem>>& goods,
                   const engine::Ref<engine::Transform>& moveTarget,
                   const engine::Ref<ViewItemDisplay>& view);
  static void Finish(engine::Behaviour& game, const engine::Ref<ViewItemDisplay>& view,
                     engine::Event<>& finEvent);
  static void AllItemHide(const std::vector<engine::Ref<DragItem>>& goods);
};

class OldGoodsMoveOutGame : public Singleton<OldGoodsMoveOutGame> {
 public:
  std::vector<engine::Ref<DragItem>> dragItems;
  engine::Ref<engine::Transform> moveTarget;
  engine::Ref<ViewItemDisplay> laJiTongView;
  engine::Event<> finEvent;

  void Play() { OldGoodsGameSteps::Play(*this, dragItems, moveTarget, laJiTongView); }
  void Finish() { OldGoodsGameSteps::Finish(*this, laJiTongView, finEvent); }
  void AllItemHide() { OldGoodsGameSteps::AllItemHide(dragItems); }
};

class OldGoodsMoveOutGame2 : public Singleton<OldGoodsMoveOutGame2> {
 public:
  static inline const std::string kNoGoodsLog = "OldGoodsMoveOutGame2: oldGoodsItems is empty";

  std::vector<engine::Ref<OldGoodsItem>> oldGoodsItems;
  std::vector<engine::Ref<DragItem>> dragItems;
  engine::Ref<engine::Transform> moveTarget;
  engine::Ref<ViewItemDisplay> laJiTongView;
  engine::Event<> finEvent;

  void Play() { OldGoodsGameSteps::Play(*this, dragItems, moveTarget, laJiTongView); }
  void Finish() { OldGoodsGameSteps::Finish(*this, laJiTongView, finEvent); }
  void AllItemHide() { OldGoodsGameSteps::AllItemHide(dragItems); }

 protected:
  void Start() override;
};

}  // namespace game
