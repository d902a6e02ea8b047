/*
 * Drives the cleaning of two shelves as chains of games linked by finish events, and holds the fly
 * game that opens one of them. GhostGame adds flies from its Update and lists each fly's hit
 * target with the one shared swatter. A dropped swatter reaches GhostChuiZiAnim, which stops the
 * fly, swings and calls BeAttacked; that scores through AddScore a second later. Update ends the
 * game once the score is full and no fly is left. The time scale and `isTeaching` are shared
 * between the game and the hit target, so both must be kept in step.
 */
#include "games/supermarket/shelf_cleaning.h"

#include "core/array_tools.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "games/supermarket/category_scene.h"
#include "games/supermarket/replenishment_game2.h"
#include "interaction/drag_item.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "platform/tween.h"
#include "presentation/guide.h"
#include "presentation/progress_bar.h"
#include "presentation/reward_marks.h"
#include "presentation/ui_move_anim.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;
using engine::Vec3;

// ---- The cleaning sequences ----

void ShuiGuoQingJieGameManager::Play() {
  // The swap's listener is attached before anything starts, because a game with an incomplete
  // setup can finish inside its own Play. Each call adds listeners again, so Play is meant to run
  // once per object.
  Ref<ShuiGuoQingJieGameManager> self = this;
  if (replenishmentGame2)
    replenishmentGame2->finEvent.AddListener([self] {
      if (self) self->Finish();
    });
  if (!cangYingGame) {
    engine::log::Error("ShuiGuoQingJieGameManager: no cangYingGame; the swap starts at once");
    Game2Start();
    return;
  }
  // GhostGame::Play may invoke this event before it returns, so the listener has to come before
  // the call. The pause also covers the 1 s the fly view takes to hide.
  cangYingGame->finEvent.AddListener([self] {
    MyDelayCall::Run(kGame2Delay, [self] {
      if (self) self->Game2Start();
    });
  });
  cangYingGame->Play();
}

// Reached after the pause, or straight from Play when there is no fly game.
void ShuiGuoQingJieGameManager::Game2Start() {
  if (!replenishmentGame2) {
    engine::log::Error("ShuiGuoQingJieGameManager: no replenishmentGame2; the cleaning ends");
    Finish();
    return;
  }
  replenishmentGame2->Play();
}

// The sequence's own listeners hear of the end before the category scene does.
void ShuiGuoQingJieGameManager::Finish() {
  finEvent.Invoke();
  GouWuManager::Instance()->Finish();
}

void RiYongPinQingJieGameManager::Play() {
  if (!replenishmentGame) {
    engine::log::Error(
        "RiYongPinQingJieGameManager: no replenishmentGame; the cleaning ends at once");
    Finish();
    return;
  }
  Ref<RiYongPinQingJieGameManager> self = this;
  // The pause follows the swap here; when the swap is missing, Finish is called above without it.
  replenishmentGame->finEvent.AddListener([self] {
    MyDelayCall::Run(kFinishDelay, [self] {
      if (self) self->Finish();
    });
  });
  replenishmentGame->Play();
}

void RiYongPinQingJieGameManager::Finish() {
  finEvent.Invoke();
  GouWuManager::Instance()->Finish();
}

// ---- The fly game ----

namespace {

// Does nothing for a null object or for one without a ViewItemDisplay, so callers need no check
// for the component.
void ShowView(const Ref<engine::GameObject>& go, bool show) {
  if (!go) return;
  if (Ref<ViewItemDisplay> view = go->GetComponent<ViewItemDisplay>())
    show ? view->Show() : view->Hide();
}

}  // namespace

// Starts a round from zero with no flies left over. `isTeaching` is not reset, so a round after
// the first hit gets no hint.
void GhostGame::Play() {
  score = 0;
  if (ghostParent) MethodExtensionForTransform::DestoryAllChild(*ghostParent);
  ShowView(&gameObject(), true);
  if (dragItem) ShowView(&dragItem->gameObject(), true);
  // Set ahead of the setup check because Finish, called on that path, clears it again.
  isPlaying = true;
  // Without templates or flight points no fly could ever come, and the cleaning would wait.
  if (!ghostPrefabsTran || ghostPrefabsTran->childCount() == 0 || startPosArray.empty() ||
      endPosArray.empty() || !ghostParent || !dragItem) {
    engine::log::Error(kNoSetupLog);
    Finish();
    return;
  }
  Ref<GhostGame> self = this;
  // Flies can appear before this second is over, but the swatter is started only now.
  MyDelayCall::Run(kArmDelay, [self] {
    if (self && self->dragItem) self->dragItem->Play();
  });
  MyDelayCall::Run(kTeachDelay, [self] {
    if (self) self->Teach();
  });
}

void GhostGame::Teach() {
  if (!isTeaching) return;
  // The hint points at a fly in flight; with none there is nothing to teach on.
  Ref<engine::Transform> target;
  // Takes the first child that is still flying and has a moving part; a swatted fly stays a child
  // while it fades and must not be pointed at.
  for (int i = 0; ghostParent && i < ghostParent->childCount() && !target; ++i) {
    Ref<GhostItemCtrl> fly = ghostParent->GetChild(i)->gameObject().GetComponent<GhostItemCtrl>();
    if (fly && fly->isActive && !fly->isDead) target = fly->transform().Find(kMoveItemName);
  }
  if (!target) {
    engine::log::Warning(kNoFlyLog);
    return;
  }
  // The slowdown lasts until a swatter reaches a fly or a score is added; both set the scale back
  // to 1. `slowed_` lets OnDestroy undo it if neither happens.
  engine::Time::SetTimeScale(kTeachTimeScale);
  slowed_ = true;
  // CreateGhost adds targets without restarting the swatter during teaching, so it is restarted
  // here.
  dragItem->Play();
  Guide::Instance()->CreateAtLoop(Ref<engine::Transform>(&dragItem->transform()), target,
                                  kTeachGuideKey);
}

void GhostGame::Update() {
  if (!isPlaying) return;
  // The limit is tested before adding, so three flies present still allow a fourth. No more come
  // once the score is full.
  if (LimitExec::Instance()->IsUsable(kCreateKey, kCreateInterval, this) && ghostParent &&
      ghostParent->childCount() <= kMaxBeforeCreate && score < scoreMax)
    CreateGhost();
  // With the score full, the round still waits for the remaining flies to be hit or to cross.
  // Finish clears `isPlaying`, so this runs once a round.
  if (score >= scoreMax && ghostParent && ghostParent->childCount() == 0) Finish();
}

// Picks a random template and route, then makes the new fly known to the swatter.
void GhostGame::CreateGhost() {
  if (!ghostPrefabsTran || ghostPrefabsTran->childCount() == 0 || startPosArray.empty() ||
      endPosArray.empty() || !dragItem)
    return;
  Ref<engine::Transform> prefab = MethodExtensionForTransform::GetRandomChild(*ghostPrefabsTran);
  Ref<engine::GameObject> go =
      SceneObjectTools::CreateEntity(Ref<engine::GameObject>(&prefab->gameObject()), ghostParent);
  if (!go) return;
  Ref<engine::Transform> start = ArrayTools::GetRandomItem(startPosArray);
  Ref<engine::Transform> end = ArrayTools::GetRandomItem(endPosArray);
  // Half of the flies cross the other way.
  if (engine::random::Range(0, 2) == 0) {
    start = ArrayTools::GetRandomItem(endPosArray);
    end = ArrayTools::GetRandomItem(startPosArray);
  }
  if (Ref<GhostItemCtrl> fly = go->GetComponent<GhostItemCtrl>()) {
    // Both ends must be set before Play, which refuses to move the fly without them.
    fly->startPos = start;
    fly->endPos = end;
    fly->Play();
  }
  if (Ref<GhostChuiZiAnim> target = go->GetComponentInChildren<GhostChuiZiAnim>())
    dragItem->targetTrans().push_back(&target->transform());
  // After the first hit each new fly restarts the swatter; before it, Play and Teach do so at
  // their own times.
  if (!isTeaching) dragItem->Play();
}

// Runs 1 s after a hit. The hint and the slowdown are ended here as well, whatever state they are
// in.
void GhostGame::AddScore() {
  Guide::Instance()->Cancel(kTeachGuideKey);
  engine::Time::SetTimeScale(1);
  slowed_ = false;
  Ref<ProgressBar> bar = ProgressBar::Instance;
  if (score == 0 && bar) bar->ShowWithZero();
  ++score;
  engine::log::Info(kScoreLog + std::to_string(score));
  // The share is computed now and carried into the delayed call, so later hits don't alter it.
  // With a maximum of 4, the second hit gives 0.5; a maximum of zero is divided as 1.
  const float value = static_cast<float>(score) / static_cast<float>(scoreMax > 0 ? scoreMax : 1);
  MyDelayCall::Run(kBarDelay, [value] {
    if (Ref<ProgressBar> b = ProgressBar::Instance) b->UpdateValue(value, kBarTime);
  });
}

void GhostGame::GhostBeAttackedEffect(const Ref<engine::Transform>& ghost) {
  if (!ghost || !markEffectEndPos) {
    engine::log::Error("GhostGame: no fly or no markEffectEndPos for the reward mark");
    return;
  }
  // Positions are passed instead of the fly's transform, as the fly is destroyed a second later.
  MarkDisplayEffect::Instance()->Create(ghost->position(), markEffectEndPos->position());
}

// Takes a fly that was not swatted off the swatter's targets and restarts the swatter with the
// rest. A score of 9 still passes the test; 10 does not.
void GhostGame::PetBeAttacked(const Ref<engine::Transform>& target) {
  if (score > kPetScoreLimit || !dragItem) return;
  dragItem->RemoveTarget(target);
  dragItem->Play();
}

void GhostGame::Finish() {
  MyDelayCall::Run(kBarHideDelay, [] {
    if (Ref<ProgressBar> b = ProgressBar::Instance) b->Hide(false);
  });
  isPlaying = false;
  // A repeated call within the 10 s interval stops here, so the sequence is not advanced twice.
  if (!LimitExec::Instance()->IsUsable(kFinishKey, kFinishInterval, this)) return;
  finEvent.Invoke();
  if (dragItem) ShowView(&dragItem->gameObject(), false);
  Ref<GhostGame> self = this;
  // Listeners have been told already; the view and any remaining flies go a second later.
  MyDelayCall::Run(kViewHideDelay, [self] {
    if (!self) return;
    ShowView(&self->gameObject(), false);
    if (self->ghostParent) MethodExtensionForTransform::DestoryAllChild(*self->ghostParent);
  });
}

void GhostGame::OnDestroy() {
  // Both flags together mean that the hint still holds the clock: the first arriving swatter
  // clears `isTeaching` and restores the scale itself.
  if (slowed_ && isTeaching) engine::Time::SetTimeScale(1);
}

// ---- A fly ----

void GhostItemCtrl::Start() {
  // Shows one random look and hides the others: with three children and a draw of 1, only the
  // middle one stays on.
  if (!before || before->childCount() == 0) return;
  const int shown = engine::random::Range(0, before->childCount());
  for (int i = 0; i < before->childCount(); ++i)
    before->GetChild(i)->gameObject().SetActive(i == shown);
}

void GhostItemCtrl::Update() {
  // A fly that was hit or has begun its attack falls silent, since either flag stops the buzz.
  if (isActive && !isDead && LimitExec::Instance()->IsUsable(kBuzzKey, kBuzzInterval, this))
    MyPlaySound::Play(kBuzzSound);
}

void GhostItemCtrl::Play() {
  isActive = true;
  isDead = false;
  if (Ref<UIMoveAnim> hover = GetComponentInChildren<UIMoveAnim>()) hover->Play();
  if (!moveItem || !startPos || !endPos) {
    engine::log::Error("GhostItemCtrl: moveItem, startPos and endPos are needed on " +
                       gameObject().name());
    return;
  }
  const Vec3 from = startPos->position();
  const Vec3 to = endPos->position();
  moveItem->set_position(from);
  Ref<GhostItemCtrl> self = this;
  // The end of the crossing removes the fly without a score, which also frees a place for a new
  // one. A fly already hit is left to BeAttacked, whose delayed call destroys it.
  engine::tweens::MoveTo(*moveItem, to, moveTime).SetEase(engine::Ease::Linear).OnComplete([self] {
    // It got away.
    if (self && !self->isDead) engine::Destroy(self->gameObject());
  });
  // The picture is turned round unless the flight goes right; from x = 2 to x = -3 it is rotated
  // 180 degrees, and so it is for a purely vertical flight.
  if (display) display->set_localEulerAngles(to.x > from.x ? Vec3{0, 0, 0} : Vec3{0, 180, 0});
}

// Ends both motions, the hover and the crossing. A crossing left running could complete between
// the swatter's arrival and the hit, when `isDead` is still false, and would destroy the fly under
// the swatter.
void GhostItemCtrl::AnimStop() {
  if (Ref<UIMoveAnim> hover = GetComponentInChildren<UIMoveAnim>()) hover->Stop();
  if (moveItem) engine::tweens::Kill(*moveItem, false);
}

void GhostItemCtrl::BeAttacked() {
  isDead = true;
  MyWidget::Fade(Ref<engine::GameObject>(&gameObject()), 0.0f, kFadeTime);
  MyPlaySound::Play(kHitSound);
  // The game is looked up while the fly still hangs under it and is kept for the delayed call, so
  // the score counts even if the fly is gone by then.
  Ref<GhostGame> game = GetComponentInParent<GhostGame>();
  if (game) game->GhostBeAttackedEffect(moveItem);
  Ref<GhostItemCtrl> self = this;
  MyDelayCall::Run(kScoreDelay, [self, game] {
    if (self) engine::Destroy(self->gameObject());
    if (game) game->AddScore();
  });
}

// The fly leaves without adding a score: it is dropped from the swatter's targets first, then
// follows its path, and is destroyed 2.6 s after the call.
void GhostItemCtrl::Attack() {
  Ref<GhostGame> game = GetComponentInParent<GhostGame>();
  Ref<GhostChuiZiAnim> target = GetComponentInChildren<GhostChuiZiAnim>();
  if (game && target) game->PetBeAttacked(&target->transform());
  AnimStop();
  MyPlaySound::Play(kAttackSound);
  // Clearing this keeps Teach from choosing the fly and stops its buzz, while `isDead` stays false
  // because it was not hit.
  isActive = false;
  if (display) display->set_localEulerAngles({0, 0, 0});
  if (movePath) movePath->Move();
  Ref<GhostItemCtrl> self = this;
  MyDelayCall::Run(kAttackFadeDelay, [self] {
    if (!self) return;
    MyWidget::Fade(Ref<engine::GameObject>(&self->gameObject()), 0.0f, kFadeTime);
    MyDelayCall::Run(kAttackDestroyDelay, [self] {
      if (self) engine::Destroy(self->gameObject());
    });
  });
}

// ---- The hit target ----

void GhostChuiZiAnim::Start() {
  if (xingXingGO) xingXingGO->SetActive(false);
}

// `targetGO` is the swatter, and this object is the target on the fly. Counted from the arrival,
// the swing starts at 0.1 s, the hit lands at 0.4 s and the swatter is let go at 0.6 s.
void GhostChuiZiAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!targetGO) return;
  Guide::Instance()->End();
  DragItemActionStart(targetGO);
  // The fly has to stand still at once, as the slot moves with it and the hit comes 0.4 s later.
  if (Ref<GhostItemCtrl> fly = GetComponentInParent<GhostItemCtrl>()) fly->AnimStop();
  MethodExtensionForStage::GetOrAddComponent<engine::Canvas>(targetGO->transform())
      ->set_overrideSorting(true);
  Ref<engine::Transform> swatter = &targetGO->transform();
  // The swing below rotates the slot, so the swatter must be its child to turn with it.
  if (slot) swatter->SetParent(slot.get(), true);
  engine::tweens::LocalMoveTo(*swatter, {0, 0, 0}, kToSlotTime);
  engine::tweens::LocalRotateTo(*swatter, {0, 0, 0}, kToSlotTime);
  Ref<GhostChuiZiAnim> self = this;
  MyDelayCall::Run(kSwingDelay, [self, targetGO] {
    if (!self) return;
    if (Ref<engine::Transform> s = self->slot) {
      // Down in 0.2 s and back in 0.1 s, which together make the 0.3 s after which the hit is
      // counted.
      engine::tweens::LocalRotateTo(*s, {0, 0, kSwingAngle}, kSwingTime).OnComplete([s] {
        if (s) engine::tweens::LocalRotateTo(*s, {0, 0, 0}, kSwingBackTime);
      });
    }
    MyDelayCall::Run(kHitAt, [self] {
      if (!self) return;
      MyPlaySound::Play(kSwatSound);
      if (Ref<GhostItemCtrl> fly = self->GetComponentInParent<GhostItemCtrl>()) fly->BeAttacked();
    });
    // Holds the swatter and not this target, so it doesn't depend on the fly. It also comes before
    // the fly is destroyed, at 1.4 s, along with the slot the swatter was put under.
    MyDelayCall::Run(kReleaseAt, [targetGO] {
      if (!targetGO) return;
      if (Ref<DragItem> item = targetGO->GetComponent<DragItem>()) item->ContinueCtrl();
    });
  });
  // Restored within the same call, so the slide and swing don't crawl at the hint's speed.
  engine::Time::SetTimeScale(1);
  // Cleared for good: a hint still pending will return at once, and new flies begin to restart the
  // swatter.
  GhostGame::Instance()->isTeaching = false;
}

// ---- Registration ----

static const auto kRegShuiGuoQingJieGameManager =
    engine::Register<ShuiGuoQingJieGameManager, engine::Behaviour>("ShuiGuoQingJieGameManager")
        .Field("cangYingGame", &ShuiGuoQingJieGameManager::cangYingGame)
        .Field("replenishmentGame2", &ShuiGuoQingJieGameManager::replenishmentGame2)
        .Field("finEvent", &ShuiGuoQingJieGameManager::finEvent)
        .Method("Init", &ShuiGuoQingJieGameManager::Init)
        .Method("Play", &ShuiGuoQingJieGameManager::Play)
        .Method("Game2Start", &ShuiGuoQingJieGameManager::Game2Start)
        .Method("Finish", &ShuiGuoQingJieGameManager::Finish);

// Init is empty but listed beside Play, so that both can be found by name.
static const auto kRegRiYongPinQingJieGameManager =
    engine::Register<RiYongPinQingJieGameManager, engine::Behaviour>("RiYongPinQingJieGameManager")
        .Field("replenishmentGame", &RiYongPinQingJieGameManager::replenishmentGame)
        .Field("finEvent", &RiYongPinQingJieGameManager::finEvent)
        .Method("Init", &RiYongPinQingJieGameManager::Init)
        .Method("Play", &RiYongPinQingJieGameManager::Play)
        .Method("Finish", &RiYongPinQingJieGameManager::Finish);

// Teach and CreateGhost are left out; they are private steps run by the timer and by Update.
static const auto kRegGhostGame =
    engine::Register<GhostGame, engine::Behaviour>("GhostGame")
        .Field("startPosArray", &GhostGame::startPosArray)
        .Field("endPosArray", &GhostGame::endPosArray)
        .Field("ghostParent", &GhostGame::ghostParent)
        .Field("ghostPrefabsTran", &GhostGame::ghostPrefabsTran)
        .Field("dragItem", &GhostGame::dragItem)
        .Field("markEffectEndPos", &GhostGame::markEffectEndPos)
        .Field("isPlaying", &GhostGame::isPlaying)
        .Field("isTeaching", &GhostGame::isTeaching)
        .Field("score", &GhostGame::score)
        .Field("scoreMax", &GhostGame::scoreMax)
        .Field("finEvent", &GhostGame::finEvent)
        .Method("Play", &GhostGame::Play)
        .Method("Finish", &GhostGame::Finish)
        .Method("AddScore", &GhostGame::AddScore)
        .Method("GhostBeAttackedEffect", &GhostGame::GhostBeAttackedEffect)
        .Method("PetBeAttacked", &GhostGame::PetBeAttacked);

static const auto kRegGhostItemCtrl =
    engine::Register<GhostItemCtrl, engine::Behaviour>("GhostItemCtrl")
        .Field("moveItem", &GhostItemCtrl::moveItem)
        .Field("display", &GhostItemCtrl::display)
        .Field("before", &GhostItemCtrl::before)
        .Field("startPos", &GhostItemCtrl::startPos)
        .Field("endPos", &GhostItemCtrl::endPos)
        .Field("moveTime", &GhostItemCtrl::moveTime)
        .Field("isActive", &GhostItemCtrl::isActive)
        .Field("isDead", &GhostItemCtrl::isDead)
        .Field("movePath", &GhostItemCtrl::movePath)
        .Field("finEvent", &GhostItemCtrl::finEvent)
        .Method("Play", &GhostItemCtrl::Play)
        .Method("AnimStop", &GhostItemCtrl::AnimStop)
        .Method("BeAttacked", &GhostItemCtrl::BeAttacked)
        .Method("Attack", &GhostItemCtrl::Attack)
        .Method("Finish", &GhostItemCtrl::Finish);

// The finish event used by Finish comes from the base class, so it isn't listed here.
static const auto kRegGhostChuiZiAnim =
    engine::Register<GhostChuiZiAnim, DragItemAnimLauncher>("GhostChuiZiAnim")
        .Field("slot", &GhostChuiZiAnim::slot)
        .Field("xingXingGO", &GhostChuiZiAnim::xingXingGO)
        .Method("Finish", &GhostChuiZiAnim::Finish)
        .Method("Play", &GhostChuiZiAnim::Play);

}  // namespace game
