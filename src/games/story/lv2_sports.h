// Story level 2: the controller of its timed sports games (dialogue, tap to start, countdown, the
// shared success and failure views), the stopwatch every game plays, and the treadmill.
#pragma once

#include <string>

#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"
#include "presentation/staging_panels.h"

namespace game {

class PlotDialogueDisplayCreater;
class ProgressBar;
class ProgressBar2;
class ViewItemDisplay;
class Lv2PaoBuJiGame;

// The goal count of the level's games: one more up to the goal, the bar moved along, and the
// bar hidden a little after the goal is reached. Counts nothing once the goal is reached.
struct GoalScore {
  static constexpr float kBarTime = 0.2f;
  static void Add(int& score, int scoreMax, const engine::Ref<ProgressBar>& bar,
                  double hideDelay = kBarTime);
};

// The stopwatch of a timed game: the clock of the staging pieces, which can also stop its hands
// and, running backwards, turns them home by the shortest way.
class Lv2ClockCtrl : public ClockCtrl {
 public:
  // Both hands stop where they are; the ticks and the hiding already scheduled still follow.
  void Stop();

 protected:
  void TurnHome(const engine::Ref<engine::Transform>& hand, float time) override;
};

class Lv2GameManager : public Singleton<Lv2GameManager> {
 public:
  static constexpr double kTreadmillDelay = 3;

  engine::Ref<PlotDialogueDisplayCreater> plot;
  engine::Ref<engine::Button> tapStartBtn;
  engine::Ref<CountDown> countDown;
  engine::Ref<ViewItemDisplay> chengGongView;
  engine::Ref<ViewItemDisplay> shiBaiView;
  engine::Ref<engine::Button> chongKaiBtn;
  engine::Ref<Lv2PaoBuJiGame> paoBuJiGame;
  engine::Event<> finEvent;

  void Play();
  void GamePlay();
  void GameStart();
  void Victory();
  void Failure();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

// The treadmill: the left and right buttons in turn, one step each, 15 steps fill the bar. The
// time limit ends nothing; the scene wires what follows.
class Lv2PaoBuJiGame : public engine::Behaviour {
 public:
  static constexpr float kDuration = 20;

  engine::Ref<Lv2ClockCtrl> clockCtrl;
  engine::Ref<ProgressBar2> progressBar;
  engine::Ref<engine::Button> leftBtn;
  engine::Ref<engine::Button> rightBtn;
  engine::Ref<engine::Transform> people0;
  engine::Ref<engine::Transform> people1;
  engine::Ref<engine::Transform> people2;
  int score = 0;
  int scoreMax = 15;
  engine::Event<> finEvent;

  void Play();
  void LeftBtnClick();
  void RightBtnClick();
  void AddScore();
  void Victory();
  void Check() {}
  void Failure() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  void ShowOnly(const engine::Ref<engine::Transform>& people);
};

}  // namespace game
