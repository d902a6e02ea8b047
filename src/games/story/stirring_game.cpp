/*
 * Runs a stirring round as a chain in which a touched star reports its point and thereby causes
 * the next star. Play resets the counters and makes the first star; CreateStar hooks the star's
 * finEvent to AddScore, which calls CreateStar again until starCountMax stars are made. The last
 * point starts a chain of delays that puts the stick away and ends in Finish. A separate rub
 * target turns a picture by half turns and takes no part in the score.
 */
#include "games/story/stirring_game.h"

#include <cmath>

#include "core/delay_call.h"
#include "core/my_message.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "presentation/guide.h"
#include "presentation/particle_manager.h"
#include "presentation/progress_bar.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

namespace {
// Gives null both for a missing item and for an item without a view, so callers need a single
// test.
Ref<ViewItemDisplay> ViewOf(const Ref<DragItem>& item) {
  return item ? item->GetComponent<ViewItemDisplay>() : nullptr;
}
}  // namespace

// ---- MixGame ----

void MixGame::Play() {
  if (Ref<ProgressBar> bar = ProgressBar::Instance) bar->ShowWithZero();
  // Each play is a fresh round: without this a second round would make no star and its bar
  // would never fill.
  starPosIndex = 0;
  starCount = 0;
  value = 0;
  // A stick with a view is shown first and armed after kArmDelay; one without a view is armed at
  // once.
  if (Ref<ViewItemDisplay> view = ViewOf(jiaoBanBang)) {
    view->Show();
    Ref<DragItem> stick = jiaoBanBang;
    // The stick is captured by value and tested again, since it may be gone when the delay ends.
    MyDelayCall::Run(kArmDelay, [stick] {
      if (stick) stick->Play();
    });
  } else if (jiaoBanBang) {
    jiaoBanBang->Play();
  }
  CreateStar();
}

void MixGame::CreateStar() {
  // Counts stars made, not stars collected, so a call after the last star does nothing.
  if (starCount >= starCountMax) return;
  if (starPosArray.empty()) {
    engine::log::Error(kNoSpotsLog);
    return;
  }
  if (!starPrefab) {
    engine::log::Error("MixGame: starPrefab is not set");
    return;
  }
  // The index is a registered field and may start beyond the array. This must stay below the empty
  // test, because a modulo by zero is undefined.
  starPosIndex %= static_cast<int>(starPosArray.size());
  Ref<engine::GameObject> star = SceneObjectTools::CreateEntity(starPrefab, &transform());
  star->SetActive(true);
  if (const Ref<engine::Transform>& spot = starPosArray[static_cast<std::size_t>(starPosIndex)])
    star->transform().set_position(spot->position());
  Ref<MixGame> self = this;
  // AddScore is reached only through this event, so a star without the component would stall the
  // round.
  if (Ref<MixStarItem> item = star->GetComponent<MixStarItem>()) {
    item->finEvent.AddListener([self] {
      if (self) self->AddScore();
    });
  } else {
    engine::log::Error("MixGame: the star template carries no MixStarItem");
  }
  // Stars are made while the game runs, so each has to be added to the trigger's targets here.
  if (starActionTrigger) starActionTrigger->targetTrans.push_back(&star->transform());
  // Spots are reused in order: with 3 spots the indices run 0, 1, 2, 0.
  starPosIndex = (starPosIndex + 1) % static_cast<int>(starPosArray.size());
  ++starCount;
}

void MixGame::AddScore() {
  // With starCountMax at 20 each star adds 0.05, so the value reaches about 1 at the last one.
  value += 1.0f / static_cast<float>(starCountMax);
  if (Ref<ProgressBar> bar = ProgressBar::Instance) bar->UpdateValue(value, kBarTime);
  if (mianHuDisplay) MyMessage::SendMessageOneTime(*mianHuDisplay, kShowMessage, "", value);
  // Stars are made one at a time, so the stars made so far are the ones collected.
  if (starCount < starCountMax) {
    CreateStar();
    return;
  }
  // The delay equals kBarTime, which leaves the last fill time to play before the bar hides.
  MyDelayCall::Run(kBarHideDelay, [] {
    if (Ref<ProgressBar> bar = ProgressBar::Instance) bar->Hide(false);
  });
  if (jiaoBanBang) jiaoBanBang->BackHome();
  Ref<MixGame> self = this;
  // With a view the end comes 0.5 s + 0.8 s = 1.3 s after the last star, without one after 0.5 s.
  MyDelayCall::Run(kEndDelay, [self] {
    if (!self) return;
    if (Ref<ViewItemDisplay> view = ViewOf(self->jiaoBanBang)) {
      view->Hide();
      MyDelayCall::Run(kViewHideFinishDelay, [self] {
        if (self) self->Finish();
      });
    } else {
      self->Finish();
    }
  });
}

void MixGame::Finish() {
  finEvent.Invoke();
  ParticleManager::BigSuccess();
}

// ---- MixStarItem ----

void MixStarItem::AnimPlay(Ref<engine::GameObject>) {
  Guide::Instance()->End();
  // The score counts before the star flies off, so the next star shows at once.
  finEvent.Invoke();
  Ref<engine::Transform> self = &transform();
  MyWidget::ToTop(self);
  // The flight takes 1 s and the fade 0.5 s, so both are over at 1.5 s, before the star is
  // destroyed at 2 s. Keep kDestroyDelay above that sum when changing the times.
  if (flyPos) {
    engine::tweens::MoveTo(transform(), flyPos->position(), kFlyTime).OnComplete([self] {
      if (self) MyWidget::Fade(self, kFadeAlpha, kFadeTime);
    });
  }
  MyPlaySound::Play(kSound);
  engine::Destroy(gameObject(), kDestroyDelay);
}

// ---- MixTurnBottomAnim ----

bool MixTurnBottomAnim::Action1Time(const Ref<DragItem>&) {
  if (!target) return false;
  // The target is tested first, so a missing one never reaches the limiter.
  if (!LimitExec::Instance()->IsUsable(kLimitKey, kFlipInterval, this)) return false;
  engine::Vec3 e = target->localRotation().ToEuler();
  // The remainder keeps the angle below a full turn: 0 becomes 180, and 180 becomes 360 and then
  // 0.
  e.y = std::fmod(e.y + 180.0f, 360.0f);
  target->set_localRotation(engine::Quat::Euler(e));
  return false;
}

// ---- Registration ----

static const auto kRegMixGame = engine::Register<MixGame, engine::Behaviour>("MixGame")
                                    .Field("starPrefab", &MixGame::starPrefab)
                                    .Field("starPosArray", &MixGame::starPosArray)
                                    .Field("starCountMax", &MixGame::starCountMax)
                                    .Field("starPosIndex", &MixGame::starPosIndex)
                                    .Field("starCount", &MixGame::starCount)
                                    .Field("jiaoBanBang", &MixGame::jiaoBanBang)
                                    .Field("starActionTrigger", &MixGame::starActionTrigger)
                                    .Field("mianHuDisplay", &MixGame::mianHuDisplay)
                                    .Field("value", &MixGame::value)
                                    .Field("finEvent", &MixGame::finEvent)
                                    .Method("Play", &MixGame::Play)
                                    .Method("CreateStar", &MixGame::CreateStar)
                                    .Method("AddScore", &MixGame::AddScore)
                                    .Method("Finish", &MixGame::Finish);

static const auto kRegMixStarItem =
    engine::Register<MixStarItem, DragItemAnimLauncher>("MixStarItem")
        .Field("flyPos", &MixStarItem::flyPos)
        .Method("Play", &MixStarItem::Play);

static const auto kRegMixTurnBottomAnim =
    engine::Register<MixTurnBottomAnim, DragItemContinuousAnim>("MixTurnBottomAnim")
        .Field("target", &MixTurnBottomAnim::target)
        .Field("finEvent", &MixTurnBottomAnim::finEvent)
        .Method("Play", &MixTurnBottomAnim::Play)
        .Method("Finish", &MixTurnBottomAnim::Finish);

}  // namespace game
