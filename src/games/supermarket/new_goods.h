// New goods in: each new good in the basket is dragged onto its invisible same-named slot on the
// shelf, which pulls it into place, plays a small success and tells its game. The laid-out game
// ends when the basket is empty; the random one draws up to eight slots and copies their goods
// into the basket.
#pragma once

#include <vector>

#include "core/singleton.h"
#include "interaction/drag_item_anim.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class DragItem;
class ViewItemDisplay;

// The arrival on a slot, shared by the three slot reactions; they differ in whom they tell.
class NewGoodsSlotAnim : public DragItemAnimLauncher {
 public:
  static constexpr float kMoveTime = 0.2f;
  static constexpr double kReportDelay = 1;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Play() {}

 protected:
  virtual void Report() = 0;
};

class NewGoodsDisplayAnim : public NewGoodsSlotAnim {
 public:
  // Its own, beside the base's event of the same name.
  engine::Event<> finEvent;

  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Report() override;
};

class NewGoodsDisplayAnim2 : public NewGoodsSlotAnim {
 public:
  engine::Event<> finEvent;

  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Report() override;
};

// Stays visible: the swap clones goods that carry it.
class NewGoodsDisplayAnim3 : public NewGoodsSlotAnim {
 public:
  void Finish() { DragItemAnimLauncher::finEvent.Invoke(); }

 protected:
  void Report() override;
};

// Marks a slot for the random goods-in game.
class NewGoodsItem : public engine::Behaviour {
 public:
  engine::Event<> finEvent;

  void Finish() { finEvent.Invoke(); }
  void Play() {}
};

// The ending both goods-in games share.
struct NewGoodsGameSteps {
  static constexpr double kArmDelay = 0.8;
  static constexpr double kFinishDelay = 1.5;

  static void Finish(engine::Behaviour& game, const engine::Ref<ViewItemDisplay>& view,
                     engine::Event<>& finEvent);
};

class NewGoodsMoveInGame : public Singleton<NewGoodsMoveInGame> {
 public:
  std::vector<engine::Ref<DragItem>> dragItems;
  std::vector<engine::Ref<engine::Transform>> targets;
  engine::Ref<ViewItemDisplay> lanZiView;
  engine::Ref<engine::Transform> content;
  engine::Event<> finEvent;

  void Init();
  void Play();
  void AddScore();
  void Finish() { NewGoodsGameSteps::Finish(*this, lanZiView, finEvent); }

 protected:
  void Start() override { Init(); }
};

class NewGoodsMoveInGame2 : public Singleton<NewGoodsMoveInGame2> {
 public:
  static constexpr int kMaxSlots = 8;

  engine::Ref<engine::Transform> targetParent;
  std::vector<engine::Ref<engine::Transform>> dragItems;
  std::vector<engine::Ref<engine::Transform>> allTargets;
  engine::Ref<ViewItemDisplay> lanZiView;
  engine::Ref<engine::Transform> content;
  int score = 0;
  int scoreMax = 0;
  engine::Event<> finEvent;

  void Init();
  void Play();
  void AddScore();
  void Finish() { NewGoodsGameSteps::Finish(*this, lanZiView, finEvent); }

 protected:
  void Start() override { Init(); }
};

}  // namespace game
