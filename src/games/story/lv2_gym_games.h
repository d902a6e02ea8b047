// The gym games of story level 2 besides the treadmill: three track games (a handle dragged to
// the end of its track and back), weight lifting kept up by tapping flying energy bottles, and
// the shaking machine won by tapping fast. Each plays the level's stopwatch and reports to the
// level's controller.
#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class DragItemMovementTrack;
class Lv2ClockCtrl;
class ProgressBar;
class ProgressBar2;

// The common ends of the timed games: a failure stops the clock's hands, hides the game's bar
// and shows the level's failure view; a victory hides the bar and reports to the level.
struct Lv2GameEnd {
  static void Failure(bool& isPlaying, const engine::Ref<Lv2ClockCtrl>& clock,
                      const engine::Ref<ProgressBar>& bar);
  static void Victory(bool& isPlaying, const engine::Ref<ProgressBar>& bar);
};

// Arm training: one repetition each time the handle reaches the end of its track after having
// been back at its start. The time limit fails a game short of its goal; the game never reports
// a victory itself (the scene wires what follows the goal).
class Lv2BiLiXunLianGame : public engine::Behaviour {
 public:
  static constexpr float kDuration = 20;
  static constexpr float kNear = 0.1f;

  engine::Ref<Lv2ClockCtrl> clockCtrl;
  engine::Ref<ProgressBar2> progressBar;
  engine::Ref<engine::Transform> display1;
  engine::Ref<engine::Transform> display2;
  engine::Ref<DragItemMovementTrack> dragItem;
  engine::Ref<engine::Transform> dragItemGuide1;
  engine::Ref<engine::Transform> dragItemGuide2;
  bool toLeft = false;
  bool isPlaying = false;
  int score = 0;
  int scoreMax = 15;
  engine::Event<> finEvent;

  void Play();
  void LeftBtnClick();
  void RightBtnClick();
  void AddScore();
  void Check();
  void Failure();
  void Victory();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;
};

// Leg training and sit-ups: the same game with other pictures.
class Lv2LianTuiGame : public Lv2BiLiXunLianGame {};
class Lv2YangWoQiZuoGame : public Lv2BiLiXunLianGame {};

// Weight lifting: the energy drains (a full meter in 5 s) and a tapped bottle refills it; the
// game is won when there is energy left at its time limit, lost when it runs out before.
class Lv2JuZhongGame : public Singleton<Lv2JuZhongGame> {
 public:
  static inline const std::string kThrowKey = "ThrowItem";
  static constexpr float kDuration = 15;
  static constexpr float kDrainPerSecond = 0.2f;
  static constexpr double kThrowInterval = 2;
  static constexpr double kBottleLife = 10;
  static constexpr float kFadeTime = 0.5f;

  engine::Ref<Lv2ClockCtrl> clockCtrl;
  engine::Ref<ProgressBar2> progressBar;
  engine::Ref<engine::Transform> juQi;
  engine::Ref<engine::Transform> fangXia;
  engine::Ref<engine::GameObject> movePathPrefab;
  std::vector<engine::Ref<engine::Transform>> entityPosArray;
  float value = 0;
  bool isPlaying = false;
  engine::Event<> finEvent;

  void Play();
  void ThrowItem();
  void AddScore() { value = 1; }
  // A bottle reached the meter: full again, while the game runs.
  void Refill();
  void Failure();
  void Victory();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  // The game has ended: its time-limit check and late bottles change nothing.
  bool ended_ = false;
};

// One energy bottle: a press takes it (once) to the meter, which it refills.
class Lv2NengLiangPingCtrl : public engine::Behaviour {
 public:
  static inline const std::string kLog = "Click";
  static constexpr float kFlyTime = 0.5f;
  static constexpr float kFadeTime = 0.25f;

  engine::Ref<engine::Transform> flyTarget;
  engine::Event<> finEvent;

  void Click();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
};

// The shaking machine: taps within the last two seconds make the rate; while it is full a star
// is won every second, and ten stars at the time limit win.
class Lv2ShuaiZhiJiGame : public engine::Behaviour {
 public:
  static inline const std::string kShakeKey = "ShakeAnim";
  static inline const std::string kScoreKey = "AddScore";
  static constexpr float kDuration = 20;
  static constexpr double kShakeInterval = 0.1;
  static constexpr double kScoreInterval = 1;
  static constexpr float kTapsForFull = 10;
  static constexpr int kStars = 3;

  engine::Ref<Lv2ClockCtrl> clockCtrl;
  engine::Ref<ProgressBar2> progressBar;
  engine::Ref<engine::Transform> display;
  engine::Ref<ProgressBar2> progressBar2;
  std::vector<float> clickTimeList;
  float clickDurationTime = 2;
  engine::Ref<engine::Button> btn;
  engine::Ref<engine::Transform> starStartPos;
  engine::Ref<engine::Transform> starEndPos;
  bool isPlaying = false;
  int score = 0;
  int scoreMax = 10;
  float value = 0;

  void Play();
  void Click1Time();
  void ShakeAnim();
  void AddScore();
  void Check();
  void Failure();
  void Victory();

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
