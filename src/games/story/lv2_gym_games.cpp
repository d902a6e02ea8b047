/*
 * Each game's Play shows its bar, starts the stopwatch and books a delayed call for the time
 * limit, while Update does its work only as long as isPlaying is set. The track games count
 * strokes of a handle, the lifting game drains a meter that flying bottles refill, and the shaking
 * game turns recent taps into a rate that earns points. Failure and Victory of the games go
 * through Lv2GameEnd, which clears the game's own flag and turns to the level's single
 * Lv2GameManager. The static registrations at the end bind names to the fields and methods.
 */
#include "games/story/lv2_gym_games.h"

#include <algorithm>
#include <cmath>

#include "core/array_tools.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "games/story/lv2_sports.h"
#include "interaction/drag_item_movement_track.h"
#include "interaction/pointer_down.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/tween.h"
#include "presentation/particle_manager.h"
#include "presentation/progress_bar.h"
#include "presentation/reward_marks.h"
#include "presentation/ui_move_anim.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

// ---- Lv2GameEnd ----

void Lv2GameEnd::Failure(bool& isPlaying, const Ref<Lv2ClockCtrl>& clock,
                         const Ref<ProgressBar>& bar) {
  // The flag is the caller's own member, passed by reference, so clearing it here makes that
  // game's Update return early from the next frame on.
  isPlaying = false;
  if (clock) clock->Stop();
  if (bar) bar->Hide(false);
  Ref<Lv2GameManager> level = Lv2GameManager::Instance();
  if (level && level->shiBaiView)
    level->shiBaiView->Show();
  else
    engine::log::Error("Lv2GameEnd: no failure view in the level");
}

// Takes no clock, unlike Failure: a victory leaves the stopwatch to itself and only ends the
// game's own play and bar.
void Lv2GameEnd::Victory(bool& isPlaying, const Ref<ProgressBar>& bar) {
  isPlaying = false;
  if (bar) bar->Hide(false);
  if (Ref<Lv2GameManager> level = Lv2GameManager::Instance()) level->Victory();
}

// ---- Track games ----

void Lv2BiLiXunLianGame::Start() {
  // The same pictures that LeftBtnClick leaves, matching toLeft = false. Both guides stay hidden
  // until Play shows the first.
  MyWidget::FadeImmediate(display1, 0);
  MyWidget::FadeImmediate(display2, 1);
  MyWidget::FadeImmediate(dragItemGuide1, 0);
  MyWidget::FadeImmediate(dragItemGuide2, 0);
}

void Lv2BiLiXunLianGame::Play() {
  if (progressBar) progressBar->ShowWithZero();
  if (dragItem)
    dragItem->Play();
  else
    engine::log::Error("Lv2BiLiXunLianGame: no dragItem on " + name());
  if (clockCtrl) {
    // Set before the clock starts, so that the stopwatch and the delayed check below run over the
    // same 20 seconds.
    clockCtrl->duration = kDuration;
    clockCtrl->Play();
  }
  Ref<Lv2BiLiXunLianGame> self = this;
  // The call comes 20 seconds later, when this object may be gone, so the captured reference is
  // tested before use.
  MyDelayCall::Run(kDuration, [self] {
    if (self) self->Check();
  });
  toLeft = false;
  isPlaying = true;
  MyWidget::FadeImmediate(dragItemGuide1, 1);
}

void Lv2BiLiXunLianGame::Update() {
  if (!isPlaying || !dragItem) return;
  // toLeft makes the two ends take turns, so a handle resting at one end counts once. At 0.95 the
  // distance to 1 is 0.05, below kNear, and RightBtnClick runs; staying there does nothing more,
  // and only a value within 0.1 of 0, such as 0.05, brings LeftBtnClick and arms the right end
  // again.
  if (!toLeft && std::fabs(dragItem->value - 1) < kNear)
    RightBtnClick();
  else if (toLeft && std::fabs(dragItem->value) < kNear)
    LeftBtnClick();
}

// The far end of the track: swaps picture and guide, sends the handle back and scores. Only this
// end calls AddScore, so a full stroke there and back is worth one point.
void Lv2BiLiXunLianGame::RightBtnClick() {
  MyWidget::FadeImmediate(display1, 1);
  MyWidget::FadeImmediate(display2, 0);
  toLeft = true;
  MyWidget::FadeImmediate(dragItemGuide1, 0);
  MyWidget::FadeImmediate(dragItemGuide2, 1);
  AddScore();
}

// The near end: restores the starting pictures and guide and scores nothing.
void Lv2BiLiXunLianGame::LeftBtnClick() {
  MyWidget::FadeImmediate(display1, 0);
  MyWidget::FadeImmediate(display2, 1);
  toLeft = false;
  MyWidget::FadeImmediate(dragItemGuide1, 1);
  MyWidget::FadeImmediate(dragItemGuide2, 0);
}

void Lv2BiLiXunLianGame::AddScore() {
  GoalScore::Add(score, scoreMax, progressBar);
}

// Runs at the time limit. With scoreMax at 15, a score of 14 fails and 15 passes without any call.
void Lv2BiLiXunLianGame::Check() {
  if (score < scoreMax) Failure();
}

void Lv2BiLiXunLianGame::Failure() {
  Lv2GameEnd::Failure(isPlaying, clockCtrl, progressBar);
}

void Lv2BiLiXunLianGame::Victory() {
  Lv2GameEnd::Victory(isPlaying, progressBar);
}

// ---- Lv2JuZhongGame ----

void Lv2JuZhongGame::Start() {
  // At rest fangXia is shown and juQi hidden; Play fades the one into the other over half a
  // second.
  MyWidget::FadeImmediate(juQi, 0);
  MyWidget::FadeImmediate(fangXia, 1);
}

void Lv2JuZhongGame::Play() {
  isPlaying = true;
  ended_ = false;
  MyWidget::Fade(juQi, 1.0f, kFadeTime);
  MyWidget::Fade(fangXia, 0.0f, kFadeTime);
  if (progressBar) progressBar->ShowWithZero();
  if (clockCtrl) {
    clockCtrl->duration = kDuration;
    clockCtrl->Play();
  }
  // value starts out as 0, so it must be filled before the next Update, which would otherwise fail
  // the game at once.
  value = 1;
  Ref<Lv2JuZhongGame> self = this;
  // Without a refill the meter is empty after 1 / 0.2 = 5 seconds, so reaching this call at 15
  // seconds with energy left takes bottles on the way.
  MyDelayCall::Run(kDuration, [self] {
    // A game that already failed stays failed.
    if (self && !self->ended_ && self->value > 0) self->Victory();
  });
}

void Lv2JuZhongGame::Update() {
  if (!isPlaying) return;
  // Scaled by the frame time, so the drain per second does not depend on the frame rate.
  value -= kDrainPerSecond * static_cast<float>(engine::Time::deltaTime());
  // The last step usually overshoots: 0.002 less 0.004 gives -0.002, and the bar is given 0
  // instead.
  if (progressBar) progressBar->UpdateValue(std::max(value, 0.0f), GoalScore::kBarTime);
  // Returning here keeps the frame that loses the game from also throwing a bottle.
  if (value <= 0) {
    Failure();
    return;
  }
  if (LimitExec::Instance()->IsUsable(kThrowKey, kThrowInterval, this)) ThrowItem();
}

// Creates a bottle under this object, moves it to a randomly picked throw point and starts it on
// its path. If the picked point is null, the bottle keeps the position it was created with.
void Lv2JuZhongGame::ThrowItem() {
  if (!movePathPrefab || entityPosArray.empty()) {
    engine::log::Error("Lv2JuZhongGame: no bottle template or throw points on " + name());
    return;
  }
  Ref<engine::Transform> from = ArrayTools::GetRandomItem(entityPosArray);
  Ref<engine::GameObject> bottle = SceneObjectTools::CreateEntity(movePathPrefab, &transform());
  if (!bottle) return;
  if (from) bottle->transform().set_position(from->position());
  if (Ref<UIMovePath> path = bottle->GetComponent<UIMovePath>())
    path->Move();
  else
    engine::log::Error("Lv2JuZhongGame: the bottle template has no UIMovePath");
  // Booked for every bottle that was created, tapped or not, so that they do not pile up in the
  // scene.
  engine::Destroy(*bottle, kBottleLife);
}

// Sets the meter to full rather than adding to it, so a bottle at 0.3 and another right after it
// still give 1. A bottle that lands after the end finds ended_ set and leaves value alone.
void Lv2JuZhongGame::Refill() {
  if (ended_) return;
  value = 1;
}

// ended_ is set as well as isPlaying because the time-limit call and bottles still in flight test
// ended_.
void Lv2JuZhongGame::Failure() {
  ended_ = true;
  Lv2GameEnd::Failure(isPlaying, clockCtrl, progressBar);
}

void Lv2JuZhongGame::Victory() {
  ended_ = true;
  Lv2GameEnd::Victory(isPlaying, progressBar);
}

// ---- Lv2NengLiangPingCtrl ----

void Lv2NengLiangPingCtrl::Awake() {
  // The press handler is added if the object has none, and its trigger leads to Click.
  Ref<Lv2NengLiangPingCtrl> self = this;
  MethodExtensionForStage::GetOrAddComponent<PointerDown>(gameObject())
      ->trigger.AddListener([self] {
        if (self) self->Click();
      });
}

void Lv2NengLiangPingCtrl::Click() {
  engine::log::Info(kLog);
  // Taken once: the bottle answers no further press.
  if (Ref<PointerDown> down = GetComponent<PointerDown>()) down->trigger.RemoveAllListeners();
  if (!flyTarget) {
    engine::log::Error("Lv2NengLiangPingCtrl: no flyTarget on " + name());
    return;
  }
  Ref<engine::Transform> t = &transform();
  t->SetParent(flyTarget.get(), true);
  MyWidget::ToTop(t);
  // The refill comes on arrival, not on the press, and the meter drains about 0.1 during the 0.5
  // second flight. A press at 0.08 is therefore too late: the meter is empty after 0.4 seconds,
  // the game fails and Refill is ignored. The transform may be destroyed on the way, hence the
  // test first.
  engine::tweens::MoveTo(*t, flyTarget->position(), kFlyTime).OnComplete([t] {
    if (!t) return;
    MyWidget::Fade(t, 0.0f, kFadeTime);
    ParticleManager::SmallSuccess(*t);
    MyPlaySound::SmallSuccess();
    Lv2JuZhongGame::Instance()->Refill();
  });
}

// ---- Lv2ShuaiZhiJiGame ----

void Lv2ShuaiZhiJiGame::Start() {
  // The button and the W key read in Update both end in Click1Time, so they count alike.
  Ref<Lv2ShuaiZhiJiGame> self = this;
  if (btn)
    btn->onClick.AddListener([self] {
      if (self) self->Click1Time();
    });
  else
    engine::log::Error("Lv2ShuaiZhiJiGame: no btn on " + name());
}

// progressBar shows the points and progressBar2 the tapping rate. Check decides the game after
// kDuration.
void Lv2ShuaiZhiJiGame::Play() {
  isPlaying = true;
  if (progressBar) progressBar->ShowWithZero();
  if (progressBar2) progressBar2->ShowWithZero();
  if (clockCtrl) {
    clockCtrl->duration = kDuration;
    clockCtrl->Play();
  }
  Ref<Lv2ShuaiZhiJiGame> self = this;
  MyDelayCall::Run(kDuration, [self] {
    if (self) self->Check();
  });
}

// Stamps are appended as time goes on, so the list stays sorted from oldest to newest; the
// trimming in Update relies on that.
void Lv2ShuaiZhiJiGame::Click1Time() {
  clickTimeList.push_back(static_cast<float>(engine::Time::time()));
}

void Lv2ShuaiZhiJiGame::Update() {
  if (!isPlaying) return;
  if (engine::Input::GetKeyDown(engine::KeyCode::W)) Click1Time();
  const float now = static_cast<float>(engine::Time::time());
  // Finds the first stamp still inside the window. With a window of 2 and now at 12.5, a tap at
  // 10.4 is dropped and one at 10.5 is kept. If all are too old, the search gives the end and the
  // list is emptied.
  const auto fresh = std::find_if(clickTimeList.begin(), clickTimeList.end(),
                                  [&](float t) { return !(now > t + clickDurationTime); });
  clickTimeList.erase(clickTimeList.begin(), fresh);
  // ShakeAnim is what recomputes value, so it stands before the score test, which then sees the
  // newest rate.
  if (LimitExec::Instance()->IsUsable(kShakeKey, kShakeInterval, this)) ShakeAnim();
  // The rate is tested first, so the one-second limit is asked only while the rate is full.
  if (value >= 1 && LimitExec::Instance()->IsUsable(kScoreKey, kScoreInterval, this)) AddScore();
}

void Lv2ShuaiZhiJiGame::ShakeAnim() {
  // Seven taps in the window give 0.7, hence a shake strength of 7 and a count of 35; ten or more
  // give 1, the clamp's upper end.
  value = std::clamp(static_cast<float>(clickTimeList.size()) / kTapsForFull, 0.0f, 1.0f);
  if (display)
    engine::tweens::ShakePosition(*display, kShakeInterval, engine::Vec3{1, 1, 1} * (value * 10),
                                  static_cast<int>(std::nearbyint(value * 50)), 90, true);
  if (progressBar2) progressBar2->UpdateValue(value, GoalScore::kBarTime);
}

void Lv2ShuaiZhiJiGame::AddScore() {
  // The star effect needs both positions, but the point below is counted without them.
  if (starStartPos && starEndPos)
    MarkDisplayEffect::Instance()->Create(starStartPos->position(), starEndPos->position(), kStars);
  GoalScore::Add(score, scoreMax, progressBar);
}

// Reaching the goal early does not end the game; win or loss is settled only here, at the time
// limit.
void Lv2ShuaiZhiJiGame::Check() {
  if (score < scoreMax)
    Failure();
  else
    Victory();
  // Lv2GameEnd knows only the score bar, so the rate bar is hidden here for either outcome.
  if (progressBar2) progressBar2->Hide(false);
}

void Lv2ShuaiZhiJiGame::Failure() {
  Lv2GameEnd::Failure(isPlaying, clockCtrl, progressBar);
}

void Lv2ShuaiZhiJiGame::Victory() {
  Lv2GameEnd::Victory(isPlaying, progressBar);
}

// ---- Registration ----

static const auto kRegLv2BiLiXunLianGame =
    engine::Register<Lv2BiLiXunLianGame, engine::Behaviour>("Lv2BiLiXunLianGame")
        .Field("clockCtrl", &Lv2BiLiXunLianGame::clockCtrl)
        .Field("progressBar", &Lv2BiLiXunLianGame::progressBar)
        .Field("display1", &Lv2BiLiXunLianGame::display1)
        .Field("display2", &Lv2BiLiXunLianGame::display2)
        .Field("dragItem", &Lv2BiLiXunLianGame::dragItem)
        .Field("dragItemGuide1", &Lv2BiLiXunLianGame::dragItemGuide1)
        .Field("dragItemGuide2", &Lv2BiLiXunLianGame::dragItemGuide2)
        .Field("toLeft", &Lv2BiLiXunLianGame::toLeft)
        .Field("isPlaying", &Lv2BiLiXunLianGame::isPlaying)
        .Field("score", &Lv2BiLiXunLianGame::score)
        .Field("scoreMax", &Lv2BiLiXunLianGame::scoreMax)
        .Field("finEvent", &Lv2BiLiXunLianGame::finEvent)
        .Method("Play", &Lv2BiLiXunLianGame::Play)
        .Method("LeftBtnClick", &Lv2BiLiXunLianGame::LeftBtnClick)
        .Method("RightBtnClick", &Lv2BiLiXunLianGame::RightBtnClick)
        .Method("AddScore", &Lv2BiLiXunLianGame::AddScore)
        .Method("Check", &Lv2BiLiXunLianGame::Check)
        .Method("Failure", &Lv2BiLiXunLianGame::Failure)
        .Method("Victory", &Lv2BiLiXunLianGame::Victory)
        .Method("Finish", &Lv2BiLiXunLianGame::Finish);
// The two derived games add no members, so they are registered on top of the arm game and name no
// fields of their own.
static const auto kRegLv2LianTuiGame =
    engine::Register<Lv2LianTuiGame, Lv2BiLiXunLianGame>("Lv2LianTuiGame");
static const auto kRegLv2YangWoQiZuoGame =
    engine::Register<Lv2YangWoQiZuoGame, Lv2BiLiXunLianGame>("Lv2YangWoQiZuoGame");

// Refill and ended_ are not registered: the bottle calls Refill directly, and ended_ is private
// state that Play resets.
static const auto kRegLv2JuZhongGame =
    engine::Register<Lv2JuZhongGame, engine::Behaviour>("Lv2JuZhongGame")
        .Field("clockCtrl", &Lv2JuZhongGame::clockCtrl)
        .Field("progressBar", &Lv2JuZhongGame::progressBar)
        .Field("juQi", &Lv2JuZhongGame::juQi)
        .Field("fangXia", &Lv2JuZhongGame::fangXia)
        .Field("movePathPrefab", &Lv2JuZhongGame::movePathPrefab)
        .Field("entityPosArray", &Lv2JuZhongGame::entityPosArray)
        .Field("value", &Lv2JuZhongGame::value)
        .Field("isPlaying", &Lv2JuZhongGame::isPlaying)
        .Field("finEvent", &Lv2JuZhongGame::finEvent)
        .Method("Play", &Lv2JuZhongGame::Play)
        .Method("ThrowItem", &Lv2JuZhongGame::ThrowItem)
        .Method("AddScore", &Lv2JuZhongGame::AddScore)
        .Method("Failure", &Lv2JuZhongGame::Failure)
        .Method("Victory", &Lv2JuZhongGame::Victory)
        .Method("Finish", &Lv2JuZhongGame::Finish);

static const auto kRegLv2NengLiangPingCtrl =
    engine::Register<Lv2NengLiangPingCtrl, engine::Behaviour>("Lv2NengLiangPingCtrl")
        .Field("flyTarget", &Lv2NengLiangPingCtrl::flyTarget)
        .Field("finEvent", &Lv2NengLiangPingCtrl::finEvent)
        .Method("Click", &Lv2NengLiangPingCtrl::Click)
        .Method("Play", &Lv2NengLiangPingCtrl::Play)
        .Method("Finish", &Lv2NengLiangPingCtrl::Finish);

static const auto kRegLv2ShuaiZhiJiGame =
    engine::Register<Lv2ShuaiZhiJiGame, engine::Behaviour>("Lv2ShuaiZhiJiGame")
        .Field("clockCtrl", &Lv2ShuaiZhiJiGame::clockCtrl)
        .Field("progressBar", &Lv2ShuaiZhiJiGame::progressBar)
        .Field("display", &Lv2ShuaiZhiJiGame::display)
        .Field("progressBar2", &Lv2ShuaiZhiJiGame::progressBar2)
        .Field("clickTimeList", &Lv2ShuaiZhiJiGame::clickTimeList)
        .Field("clickDurationTime", &Lv2ShuaiZhiJiGame::clickDurationTime)
        .Field("btn", &Lv2ShuaiZhiJiGame::btn)
        .Field("starStartPos", &Lv2ShuaiZhiJiGame::starStartPos)
        .Field("starEndPos", &Lv2ShuaiZhiJiGame::starEndPos)
        .Field("isPlaying", &Lv2ShuaiZhiJiGame::isPlaying)
        .Field("score", &Lv2ShuaiZhiJiGame::score)
        .Field("scoreMax", &Lv2ShuaiZhiJiGame::scoreMax)
        .Field("value", &Lv2ShuaiZhiJiGame::value)
        .Method("Play", &Lv2ShuaiZhiJiGame::Play)
        .Method("Click1Time", &Lv2ShuaiZhiJiGame::Click1Time)
        .Method("ShakeAnim", &Lv2ShuaiZhiJiGame::ShakeAnim)
        .Method("AddScore", &Lv2ShuaiZhiJiGame::AddScore)
        .Method("Check", &Lv2ShuaiZhiJiGame::Check)
        .Method("Failure", &Lv2ShuaiZhiJiGame::Failure)
        .Method("Victory", &Lv2ShuaiZhiJiGame::Victory);

}  // namespace game
