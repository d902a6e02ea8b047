/*
 * Leads the level from its dialogue to the start button, then through the countdown to the
 * treadmill, each stage starting the next by an event or a delayed call. The other games of the
 * level share GoalScore for their points, Lv2ClockCtrl as their stopwatch, and the success and
 * failure views held by Lv2GameManager. The treadmill itself has no Update: its two buttons drive
 * it, each press handing the turn to the other.
 */
#include "games/story/lv2_sports.h"

#include "core/delay_call.h"
#include "core/object_tools.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/tween.h"
#include "presentation/plot_dialogue.h"
#include "presentation/progress_bar.h"
#include "presentation/victory_view.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

// ---- GoalScore ----

void GoalScore::Add(int& score, int scoreMax, const Ref<ProgressBar>& bar, double hideDelay) {
  // Besides stopping at the goal, this keeps a goal of 0 from reaching the division below, since 0
  // >= 0 returns here.
  if (score >= scoreMax) return;
  ++score;
  // The point is already counted, so a game without a bar still scores.
  if (!bar) return;
  // Both sides are cast because an integer division would give 0 until the goal; 7 of 15 moves the
  // bar to about 0.47.
  bar->UpdateValue(static_cast<float>(score) / static_cast<float>(scoreMax), kBarTime);
  // Passed only by the call that reaches the goal, as later calls return at the top, so the hiding
  // is booked once.
  if (score < scoreMax) return;
  // bar is a reference to the caller's variable and may not outlive this call, so the delayed call
  // captures a copy.
  Ref<ProgressBar> b = bar;
  MyDelayCall::Run(hideDelay, [b] {
    if (b) b->Hide(false);
  });
}

// ---- Lv2ClockCtrl ----

void Lv2ClockCtrl::Stop() {
  if (rotate1) engine::tweens::Kill(*rotate1, false);
  if (rotate2) engine::tweens::Kill(*rotate2, false);
}

// Any turn still running on the hand is killed first, or two tweens would set the same rotation.
void Lv2ClockCtrl::TurnHome(const Ref<engine::Transform>& hand, float time) {
  if (!hand) return;
  engine::tweens::Kill(*hand, false);
  engine::tweens::LocalRotateTo(*hand, {0, 0, 0}, time).SetEase(engine::Ease::Linear);
}

// ---- Lv2GameManager ----

void Lv2GameManager::Start() {
  // The start button stays hidden until the dialogue has finished and GamePlay shows it.
  SceneObjectTools::SetActive(tapStartBtn, false);
}

void Lv2GameManager::Play() {
  if (!plot) {
    engine::log::Error("Lv2GameManager: no plot on " + name());
    return;
  }
  plot->Play();
  Ref<Lv2GameManager> self = this;
  plot->finEvent.AddListener([self] {
    if (self) self->GamePlay();
  });
}

void Lv2GameManager::GamePlay() {
  // GameStart hangs on this button's click, so without the button the level logs an error and goes
  // no further.
  if (!tapStartBtn) {
    engine::log::Error("Lv2GameManager: no tapStartBtn on " + name());
    return;
  }
  tapStartBtn->gameObject().SetActive(true);
  Ref<Lv2GameManager> self = this;
  tapStartBtn->onClick.AddListener([self] {
    if (self) self->GameStart();
  });
}

void Lv2GameManager::GameStart() {
  // Hidden first, so that a second press cannot start the countdown and the treadmill again.
  SceneObjectTools::SetActive(tapStartBtn, false);
  if (countDown) countDown->Play();
  Ref<Lv2GameManager> self = this;
  // The treadmill waits for a fixed 3 seconds, not for a signal from the countdown, so it starts
  // even when countDown is not set. Changing the countdown's length means changing kTreadmillDelay
  // too.
  MyDelayCall::Run(kTreadmillDelay, [self] {
    if (self && self->paoBuJiGame) self->paoBuJiGame->Play();
  });
}

// The timed games come here through Lv2GameEnd::Victory. The level's own view and the scene's
// victory panel are shown independently, so either may be absent.
void Lv2GameManager::Victory() {
  if (chengGongView) chengGongView->Show();
  if (VictoryView::Instance)
    VictoryView::Instance->Victory();
  else
    engine::log::Error("Lv2GameManager: no victory panel in the scene");
}

// Lv2GameEnd::Failure shows this same view directly instead of calling here.
void Lv2GameManager::Failure() {
  if (shiBaiView) shiBaiView->Show();
}

// ---- Lv2PaoBuJiGame ----

void Lv2PaoBuJiGame::Start() {
  // people0 is the resting picture; from the first press on only people1 and people2 take turns.
  ShowOnly(people0);
  Ref<Lv2PaoBuJiGame> self = this;
  if (leftBtn)
    leftBtn->onClick.AddListener([self] {
      if (self) self->LeftBtnClick();
    });
  if (rightBtn)
    rightBtn->onClick.AddListener([self] {
      if (self) self->RightBtnClick();
    });
  SceneObjectTools::SetActive(leftBtn, false);
  SceneObjectTools::SetActive(rightBtn, false);
}

// Switches each of the three by comparing it with the wanted one, so passing people1 turns people0
// and people2 off in the same call.
void Lv2PaoBuJiGame::ShowOnly(const Ref<engine::Transform>& people) {
  for (const Ref<engine::Transform>& p : {people0, people1, people2})
    SceneObjectTools::SetActive(p, p == people);
}

void Lv2PaoBuJiGame::Play() {
  if (progressBar) progressBar->ShowWithZero();
  // Only the left button is switched on, which fixes the order of steps: left first, then in turn.
  SceneObjectTools::SetActive(leftBtn, true);
  if (clockCtrl) {
    clockCtrl->duration = kDuration;
    clockCtrl->Play();
  }
  // The time limit ends nothing: the treadmill goes on after the clock hides.
  MyDelayCall::Run(kDuration, [] {});
}

// Hides itself and shows the other button, so the same side cannot be pressed twice running.
// Reaching 15 points thus takes eight left and seven right presses.
void Lv2PaoBuJiGame::LeftBtnClick() {
  ShowOnly(people2);
  SceneObjectTools::SetActive(leftBtn, false);
  SceneObjectTools::SetActive(rightBtn, true);
  AddScore();
}

void Lv2PaoBuJiGame::RightBtnClick() {
  ShowOnly(people1);
  SceneObjectTools::SetActive(leftBtn, true);
  SceneObjectTools::SetActive(rightBtn, false);
  AddScore();
}

// Once the goal is reached the presses still swap picture and buttons, but the score stays where
// it is.
void Lv2PaoBuJiGame::AddScore() {
  GoalScore::Add(score, scoreMax, progressBar);
}

// Calls the scene's victory panel directly, without the level's success view.
void Lv2PaoBuJiGame::Victory() {
  if (VictoryView::Instance) VictoryView::Instance->Victory();
}

// ---- Registration ----

static const auto kRegLv2ClockCtrl =
    engine::Register<Lv2ClockCtrl, ClockCtrl>("Lv2ClockCtrl").Method("Stop", &Lv2ClockCtrl::Stop);

static const auto kRegLv2GameManager =
    engine::Register<Lv2GameManager, engine::Behaviour>("Lv2GameManager")
        .Field("plot", &Lv2GameManager::plot)
        .Field("tapStartBtn", &Lv2GameManager::tapStartBtn)
        .Field("countDown", &Lv2GameManager::countDown)
        .Field("chengGongView", &Lv2GameManager::chengGongView)
        .Field("shiBaiView", &Lv2GameManager::shiBaiView)
        .Field("chongKaiBtn", &Lv2GameManager::chongKaiBtn)
        .Field("paoBuJiGame", &Lv2GameManager::paoBuJiGame)
        .Field("finEvent", &Lv2GameManager::finEvent)
        .Method("Play", &Lv2GameManager::Play)
        .Method("GamePlay", &Lv2GameManager::GamePlay)
        .Method("GameStart", &Lv2GameManager::GameStart)
        .Method("Victory", &Lv2GameManager::Victory)
        .Method("Failure", &Lv2GameManager::Failure)
        .Method("Finish", &Lv2GameManager::Finish);

// Check and Failure have empty bodies in the header; registered here, their names can still be
// called and do nothing.
static const auto kRegLv2PaoBuJiGame =
    engine::Register<Lv2PaoBuJiGame, engine::Behaviour>("Lv2PaoBuJiGame")
        .Field("clockCtrl", &Lv2PaoBuJiGame::clockCtrl)
        .Field("progressBar", &Lv2PaoBuJiGame::progressBar)
        .Field("leftBtn", &Lv2PaoBuJiGame::leftBtn)
        .Field("rightBtn", &Lv2PaoBuJiGame::rightBtn)
        .Field("people0", &Lv2PaoBuJiGame::people0)
        .Field("people1", &Lv2PaoBuJiGame::people1)
        .Field("people2", &Lv2PaoBuJiGame::people2)
        .Field("score", &Lv2PaoBuJiGame::score)
        .Field("scoreMax", &Lv2PaoBuJiGame::scoreMax)
        .Field("finEvent", &Lv2PaoBuJiGame::finEvent)
        .Method("Play", &Lv2PaoBuJiGame::Play)
        .Method("LeftBtnClick", &Lv2PaoBuJiGame::LeftBtnClick)
        .Method("RightBtnClick", &Lv2PaoBuJiGame::RightBtnClick)
        .Method("AddScore", &Lv2PaoBuJiGame::AddScore)
        .Method("Victory", &Lv2PaoBuJiGame::Victory)
        .Method("Check", &Lv2PaoBuJiGame::Check)
        .Method("Failure", &Lv2PaoBuJiGame::Failure)
        .Method("Finish", &Lv2PaoBuJiGame::Finish);

}  // namespace game
