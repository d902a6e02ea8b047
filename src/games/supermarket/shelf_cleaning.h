// The cleaning sequences of the fruit stand and the daily-goods shelf: a small manager on the
// shelf's cleaning object chains its games and ends the category scene's cleaning. The fruit
// stand begins with the fly game: flies cross the stand while the child swats them.
#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "interaction/drag_item_anim.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class DragItem;
class GhostGame;
class ReplenishmentGame2;
class UIMovePath;

// The fruit stand: the fly game, 2 s, the old-for-new swap, then the scene's end.
class ShuiGuoQingJieGameManager : public engine::Behaviour {
 public:
  static constexpr double kGame2Delay = 2;

  engine::Ref<GhostGame> cangYingGame;
  engine::Ref<ReplenishmentGame2> replenishmentGame2;
  engine::Event<> finEvent;

  void Init() {}
  void Play();
  void Game2Start();
  void Finish();
};

// The daily-goods shelf: the old-for-new swap, then 1.5 s, then the scene's end.
class RiYongPinQingJieGameManager : public engine::Behaviour {
 public:
  static constexpr double kFinishDelay = 1.5;

  engine::Ref<ReplenishmentGame2> replenishmentGame;
  engine::Event<> finEvent;

  void Init() {}
  void Play();
  void Finish();
};

// The fly game: up to four flies in flight, four hits end it. Without a hit in its first 5 s it
// nearly stops time and loops a hint from the swatter to a fly until the first hit.
class GhostGame : public Singleton<GhostGame> {
 public:
  static inline const std::string kTeachGuideKey = "TeachGuide";
  static inline const std::string kCreateKey = "CreateItem";
  static inline const std::string kFinishKey = "Finish";
  static inline const std::string kScoreLog = "GhostGame: score ";
  static inline const std::string kNoFlyLog =
      "GhostGame: no fly in flight when the hint is due; the teaching is skipped";
  static inline const std::string kNoSetupLog =
      "GhostGame: no fly templates or flight points; the fly game ends at once";
  static inline const std::string kMoveItemName = "moveItem";
  static constexpr double kTeachTimeScale = 0.001;
  static constexpr double kArmDelay = 1;
  static constexpr double kTeachDelay = 5;
  static constexpr double kCreateInterval = 2;
  // A fly is added only while this many or fewer are in flight.
  static constexpr int kMaxBeforeCreate = 3;
  static constexpr double kBarDelay = 2.5;
  static constexpr float kBarTime = 0.2f;
  static constexpr int kPetScoreLimit = 9;
  static constexpr double kBarHideDelay = 1.5;
  static constexpr double kFinishInterval = 10;
  static constexpr double kViewHideDelay = 1;

  std::vector<engine::Ref<engine::Transform>> startPosArray;
  std::vector<engine::Ref<engine::Transform>> endPosArray;
  engine::Ref<engine::Transform> ghostParent;
  engine::Ref<engine::Transform> ghostPrefabsTran;
  engine::Ref<DragItem> dragItem;
  engine::Ref<engine::Transform> markEffectEndPos;
  bool isPlaying = false;
  bool isTeaching = true;
  int score = 0;
  int scoreMax = 4;
  engine::Event<> finEvent;

  void Play();
  void Finish();
  void AddScore();
  // A hit fly's reward mark, from `ghost` (its moving part) to the mark's end.
  void GhostBeAttackedEffect(const engine::Ref<engine::Transform>& ghost);
  void PetBeAttacked(const engine::Ref<engine::Transform>& target);

 protected:
  void Update() override;
  // A scene left during the hint must not keep the app slowed.
  void OnDestroy() override;

 private:
  void Teach();
  void CreateGhost();

  bool slowed_ = false;
};

// One fly: its moving part crosses from `startPos` to `endPos` and the fly is gone at the end
// unless it was hit first.
class GhostItemCtrl : public engine::Behaviour {
 public:
  static inline const std::string kBuzzSound = "苍蝇嗡";
  static inline const std::string kHitSound = "打鬼";
  static inline const std::string kAttackSound = "5鬼魂";
  static inline const std::string kBuzzKey = "Sound";
  static constexpr double kBuzzInterval = 1;
  static constexpr float kFadeTime = 1;
  static constexpr double kScoreDelay = 1;
  static constexpr double kAttackFadeDelay = 2;
  static constexpr double kAttackDestroyDelay = 0.6;

  engine::Ref<engine::Transform> moveItem;
  engine::Ref<engine::Transform> display;
  engine::Ref<engine::Transform> before;
  engine::Ref<engine::Transform> startPos;
  engine::Ref<engine::Transform> endPos;
  float moveTime = 10;
  bool isActive = false;
  bool isDead = false;
  engine::Ref<UIMovePath> movePath;
  engine::Event<> finEvent;

  void Play();
  void AnimStop();
  void BeAttacked();
  void Attack();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;
};

// The hit target on a fly: takes the arriving swatter into `slot`, swings it and hits the fly.
class GhostChuiZiAnim : public DragItemAnimLauncher {
 public:
  static inline const std::string kSwatSound = "苍蝇拍";
  static constexpr float kToSlotTime = 0.1f;
  static constexpr double kSwingDelay = 0.1;
  static constexpr float kSwingAngle = -30;
  static constexpr float kSwingTime = 0.2f;
  static constexpr float kSwingBackTime = 0.1f;
  // From the start of the swing.
  static constexpr double kHitAt = 0.3;
  static constexpr double kReleaseAt = 0.5;

  engine::Ref<engine::Transform> slot;
  engine::Ref<engine::GameObject> xingXingGO;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Finish() { finEvent.Invoke(); }
  void Play() {}

 protected:
  void Start() override;
};

}  // namespace game
