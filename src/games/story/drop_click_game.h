// A reaction game: items fall from random spots, one a second, and the child taps them before
// they reach the bottom. Twelve taps win, the eighth miss loses. A tutorial nearly stops the game
// with a hint on the oldest item until the first tap.
#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class GuideWithTimeScale;
class ProgressBar;
class ViewItemDisplay;

class DropClickGame : public Singleton<DropClickGame> {
 public:
  static inline const std::string kLimitKey = "AddItem";
  static inline const std::string kMissSound = "ouch";
  static inline const std::string kFailLog = "Fail";
  static constexpr double kSpawnInterval = 1;
  static constexpr int kMaxItemIndex = 20;
  static constexpr double kTutorialDelay = 2;
  static constexpr double kTutorialTimeScale = 0.0001;
  static constexpr double kBarDelay = 2;
  static constexpr float kBarTime = 0.2f;
  static constexpr double kBarHideDelay = 2.2;
  static constexpr double kBubbleTime = 1;
  static constexpr double kEffectMoveDelay = 0.5;
  static constexpr float kEffectMoveTime = 0.5f;
  static constexpr double kEffectHideDelay = 1;
  static constexpr int kLosingMisses = 7;

  engine::Ref<ProgressBar> progressBar;
  std::vector<engine::Ref<engine::Transform>> startPosArray;
  engine::Ref<engine::Transform> endPosY;
  std::vector<engine::Ref<engine::GameObject>> prefabs;
  engine::Ref<engine::GameObject> clickSuccessEffectPrefab;
  engine::Ref<engine::Transform> successEffectMovePos;
  engine::Ref<engine::Transform> clickItemParent;
  engine::Ref<engine::Transform> effectItemParent;
  float flyTime = 3;
  engine::Ref<ViewItemDisplay> duiHuaKuang;
  engine::Ref<ViewItemDisplay> duiHuaKuang2;
  engine::Event<> finEvent;
  engine::Event<> failEvent;
  engine::Ref<GuideWithTimeScale> guideWithTimeScale;
  int itemNum = 0;
  bool isPlaying = false;
  bool isTeaching = false;
  int score = 0;
  int scoreMax = 12;
  int failSocre = 0;

  void Play();
  void AddItem();
  void AddScore();
  void AddEffect(engine::Vec3 position);
  void AddFailScore();
  void Finish();
  void FailGame();

 protected:
  void Start() override;
  void Update() override;
  // The tutorial's slow-down is global: a game that goes away while it lasts must end it, or the
  // next scene runs nearly frozen.
  void OnDisable() override { EndSlowDown(); }

 private:
  void StartTutorial();
  void EndSlowDown();
  void CancelItems();
  bool slowed_ = false;
};

class DropClickItem : public engine::Behaviour {
 public:
  static inline const std::string kMissSound = "碰娃娃";
  static constexpr float kMissFadeTime = 0.5f;
  static constexpr float kGoneFadeTime = 0.25f;
  static constexpr double kDestroyDelay = 0.5;

  float flyTime = 3;
  engine::Event<> finEvent;

  void Play(float targetPosY);
  void Click();
  void Cancel();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

}  // namespace game
