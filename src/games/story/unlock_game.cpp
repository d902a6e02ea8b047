/*
 * Runs the lock as a loop of attempts: a delayed start places the mark, then each frame checks for
 * a miss, advances the pointer and reads a tap. lastAngleZ is the angle being driven, while hits
 * and misses are judged on the rotations read back from the two transforms. isPlaying gates the
 * frame loop. A miss leads back through Play after a delay, and the last hit hides the view and
 * raises finEvent.
 */
#include "games/story/unlock_game.h"

#include <cmath>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/tween.h"
#include "presentation/particle_manager.h"
#include "presentation/progress_bar.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

float UnlockGame::PointerAngle() const {
  return moveItem ? moveItem->localRotation().ToEuler().z : 0.0f;
}

float UnlockGame::TargetAngle() const {
  return target ? target->localRotation().ToEuler().z : 0.0f;
}

float UnlockGame::GetValueABS() {
  return std::abs(PointerAngle() - TargetAngle());
}

float UnlockGame::GetValue() {
  return PointerAngle() - TargetAngle();
}

// Serves both the first start and the retry from Fail. The delayed call checks its reference
// because the object may be gone by the time it runs.
void UnlockGame::Play() {
  if (Ref<ViewItemDisplay> view = GetComponent<ViewItemDisplay>()) view->Show(true);
  Ref<UnlockGame> self = this;
  MyDelayCall::Run(kStartDelay, [self] {
    if (self) self->StartAttempt();
  });
}

void UnlockGame::StartAttempt() {
  if (!moveItem || !target) {
    engine::log::Error("UnlockGame: moveItem or target is not set on " + name());
    return;
  }
  // Driving resumes from where the pointer stands now. This has to come before PlaceTarget, which
  // chooses the mark relative to lastAngleZ.
  lastAngleZ = PointerAngle();
  PlaceTarget();
  score = 0;
  isPlaying = true;
  if (Ref<ProgressBar> bar = ProgressBar::Instance) {
    bar->ShowWithZero();
    bar->UpdateValue(0, kBarTime);
  }
}

void UnlockGame::PlaceTarget() {
  if (!target) return;
  const float r = engine::random::Range(0.0f, 360.0f);
  // The difference is signed, so a draw below the pointer also goes opposite. With lastAngleZ at
  // 100, a draw of 150 (50) or 30 (-70) gives 280, while 250 (150) is kept.
  const float angle = r - lastAngleZ < 90 ? lastAngleZ + 180 : r;
  target->set_localRotation(engine::Quat::Euler(0, 0, angle));
}

void UnlockGame::Update() {
  if (!isPlaying) return;
  CheckFail();
  // A pointer that ran past ends the attempt before a tap is looked at.
  if (!isPlaying) return;
  const float dt = static_cast<float>(engine::Time::deltaTime());
  lastAngleZ += (isClockwise ? -moveSpeed : moveSpeed) * dt;
  // Clockwise means a falling z. At speed 50 and a frame of 0.02 s the angle moves 1 degree, and
  // the tween spreads that step over one frame's time.
  if (moveItem) engine::tweens::LocalRotateTo(*moveItem, {0, 0, lastAngleZ}, dt);
  if (engine::Input::GetMouseButtonDown(0)) Click();
}

void UnlockGame::CheckFail() {
  // The miss point lies 10 degrees past the mark in the direction of travel. With the mark at 90
  // and a clockwise pointer it is 80, and readings strictly between 75 and 85 fail. Update runs
  // this before Click, so there the miss wins over a tap.
  const float miss = TargetAngle() + (isClockwise ? -kMissOffset : kMissOffset);
  if (std::abs(PointerAngle() - miss) < kMissRange) Fail();
}

void UnlockGame::Click() {
  if (GetValueABS() < kHitRange) {
    AddScore();
    return;
  }
  engine::log::Info(kFailLog);
  Fail();
}

void UnlockGame::AddScore() {
  ++score;
  // The casts avoid integer division, which would keep the bar at 0 until the last hit; one hit of
  // three gives about 0.33.
  if (Ref<ProgressBar> bar = ProgressBar::Instance)
    bar->UpdateValue(static_cast<float>(score) / static_cast<float>(scoreMax), kBarTime);
  if (score >= scoreMax) {
    Finish();
    return;
  }
  isClockwise = !isClockwise;
  PlaceTarget();
}

// Stopping the loop first keeps one miss from being counted on later frames. Score and bar are
// reset in StartAttempt, 1.5 s plus Play's own 1 s later, and the new attempt turns the other way.
void UnlockGame::Fail() {
  isPlaying = false;
  isClockwise = !isClockwise;
  MyPlaySound::PlayDef(SoundName::Error);
  Ref<UnlockGame> self = this;
  MyDelayCall::Run(kRetryDelay, [self] {
    if (self) self->Play();
  });
}

void UnlockGame::Finish() {
  isPlaying = false;
  ParticleManager::BigSuccess();
  MyPlaySound::SmallSuccess();
  Ref<UnlockGame> self = this;
  MyDelayCall::Run(kFinishDelay, [self] {
    // If the object is gone after the delay, finEvent is not raised.
    if (!self) return;
    if (Ref<ViewItemDisplay> view = self->GetComponent<ViewItemDisplay>()) view->Hide();
    self->finEvent.Invoke();
  });
}

static const auto kRegUnlockGame = engine::Register<UnlockGame, engine::Behaviour>("UnlockGame")
                                       .Field("target", &UnlockGame::target)
                                       .Field("moveItem", &UnlockGame::moveItem)
                                       .Field("isClockwise", &UnlockGame::isClockwise)
                                       .Field("lastAngleZ", &UnlockGame::lastAngleZ)
                                       .Field("moveSpeed", &UnlockGame::moveSpeed)
                                       .Field("isPlaying", &UnlockGame::isPlaying)
                                       .Field("score", &UnlockGame::score)
                                       .Field("scoreMax", &UnlockGame::scoreMax)
                                       .Field("finEvent", &UnlockGame::finEvent)
                                       .Method("Play", &UnlockGame::Play)
                                       .Method("Click", &UnlockGame::Click)
                                       .Method("CheckFail", &UnlockGame::CheckFail)
                                       .Method("AddScore", &UnlockGame::AddScore)
                                       .Method("Fail", &UnlockGame::Fail)
                                       .Method("Finish", &UnlockGame::Finish)
                                       .Method("GetValueABS", &UnlockGame::GetValueABS)
                                       .Method("GetValue", &UnlockGame::GetValue);

}  // namespace game
