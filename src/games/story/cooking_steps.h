// The cooking steps of story level 3: grating a fruit into a bowl, sprinkling pieces into a pot,
// three random fruits into a blender, cooking shrimps, and cutting with scissors. Each step is
// started by its scene and reports its end through finEvent (the sprinkling never does).
#pragma once

#include <string>
#include <vector>

#include "interaction/drag_item_anim.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class DragItem;
class UIMoveAnim;
class ViewItemDisplay;

// One grating turn: three passes of the grater, ten shreds each; the bowl fills by a third.
class Lv3PaoSiAnim : public engine::Behaviour {
 public:
  static constexpr float kPassMove = 0.3f;
  static constexpr double kShredsAfter = 0.35;
  static constexpr int kShredsPerPass = 10;
  static constexpr double kTurnTime = 2;
  static constexpr float kFruitFade = 1;
  static constexpr float kBowlFade = 0.5f;
  static constexpr float kShredSpread = 20;
  static constexpr float kShredFall = 100;
  static constexpr double kShredLife = 1.5;

  engine::Ref<engine::Transform> moveItem;
  engine::Ref<engine::Transform> pos1;
  engine::Ref<engine::Transform> pos2;
  engine::Ref<engine::GameObject> prefab;
  engine::Ref<engine::Transform> prefabPos;
  engine::Ref<engine::Transform> shuiGuo;
  int score = 0;
  std::vector<engine::Ref<engine::Transform>> shuiGuoSiInWanArray;
  engine::Event<> finEvent;

  void Play();
  void Play1Time();
  void CreateEntity();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

// Fifteen random pieces fall into an area around a centre; at most entityMax are kept.
class SaGuoLiAnim : public engine::Behaviour {
 public:
  static constexpr int kPieces = 15;
  static constexpr float kWidthRatio = 1.8f;

  std::vector<engine::Ref<engine::GameObject>> prefabs;
  engine::Ref<engine::Transform> entityParent;
  engine::Ref<engine::Transform> centerPos;
  engine::Ref<engine::Transform> outPos;
  int entityMax = 100;
  engine::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }
};

// A dropped bowl is held over the pot while the pieces fall, and handed back; no finEvent.
class Lv3SaXiaRenAnim : public DragItemAnimLauncher {
 public:
  static constexpr double kFallAt = 0.2;
  static constexpr double kSwapAt = 1.0;
  static constexpr double kHandBackAt = 1.7;
  static constexpr float kFade = 0.5f;

  engine::Ref<SaGuoLiAnim> saGuoLiAnim;
  engine::Ref<engine::Transform> slot;
  engine::Ref<engine::Transform> hideItem1;
  engine::Ref<engine::Transform> displayItem;
  engine::Ref<engine::Transform> hideItem2;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Play() {}
  void Finish() {}
};

// The blender: three fruits drawn and armed; each delivered one ticks its slot; after the third
// the blender runs 3 s.
class Lv3ShuiGuoGame : public engine::Behaviour {
 public:
  static inline const std::string kBlendSound = "搅拌机";
  static constexpr int kFruits = 3;
  static constexpr double kMarkDelay = 2;
  static constexpr float kMarkFade = 0.5f;
  static constexpr double kBlendDelay = 3;
  static constexpr float kBlendTime = 3;

  std::vector<engine::Ref<engine::Transform>> displayArray;
  std::vector<engine::Ref<engine::Transform>> displaySlotArray;
  std::vector<engine::Ref<engine::Transform>> marks;
  std::vector<engine::Ref<DragItem>> shuiGuoDragItems;
  std::vector<engine::Ref<engine::Transform>> liaoLiJiContents;
  engine::Ref<engine::Transform> liaoLiJiHide;
  engine::Ref<engine::Transform> liaoLiJiDisplay;
  engine::Ref<engine::Transform> liaoLiJi;
  std::vector<int> valueArray = std::vector<int>(kFruits, 0);
  int score = 0;
  engine::Event<> finEvent;

  void Play();
  void Add1Fruit(const std::string& fruitName);
  void AnimPlay();
  void Finish();

 protected:
  void Start() override;
};

// Cooking the shrimps: the raw plate dropped, 3 s of cooking, the cooked plate, then the pot.
class Lv3XiaRenGame1 : public engine::Behaviour {
 public:
  static constexpr float kCookTime = 3;
  static constexpr double kPotDelay = 0.5;
  static constexpr double kFinDelay = 0.8;

  engine::Ref<DragItem> shengPanZi;
  engine::Ref<engine::Transform> sheng;
  engine::Ref<engine::Transform> shu;
  engine::Ref<UIMoveAnim> moveAnim;
  engine::Ref<ViewItemDisplay> shuPanZi;
  engine::Ref<DragItem> guo;
  engine::Event<> finEvent;

  void Play();
  void Finish();
};

// The scissors reach their target: the target goes at once and the scissors carry on.
class Lv3_1JiandaoAnim : public DragItemAnimLauncher {
 public:
  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Play() {}
};

}  // namespace game
