/*
 * Runs a timed round in which the player moves an item left and right with held buttons to touch
 * balloons that come up in random slots. Play starts the round and a delayed Check; while
 * isPlaying is set, Update makes balloons and moves the item. A touched QiQiuItem adds a point to
 * the game it hangs under, and one left untouched departs by its own timer. Check compares score
 * with scoreMax and reports victory or failure to the level manager.
 */
#include "games/story/tan_tiao_game.h"

#include <algorithm>

#include "core/array_tools.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "games/story/lv2_sports.h"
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

// ---- TanTiaoGame ----

void TanTiaoGame::Start() {
  Ref<TanTiaoGame> self = this;
  // Directions are 1 for left, 2 for right and 0 for none. A press only stores the direction; Move
  // does the moving each frame and clears it on release.
  auto bind = [self](const Ref<engine::Transform>& btn, int direction) {
    if (!btn) {
      engine::log::Error("TanTiaoGame: a move button is missing");
      return;
    }
    MethodExtensionForStage::GetOrAddComponent<PointerDown>(btn->gameObject())
        ->trigger.AddListener([self, direction] {
          if (self) self->moveDirection = direction;
        });
  };
  bind(leftBtn, 1);
  bind(rightBtn, 2);
}

void TanTiaoGame::Play() {
  // The clock gets the same duration as the delayed Check below, so the time shown matches the
  // time played.
  if (clockCtrl) {
    clockCtrl->duration = kDuration;
    clockCtrl->Play();
  }
  Init();
  score = 0;
  isPlaying = true;
  // Lets a missing setup be logged again, once for each round.
  warned_ = false;
  Ref<TanTiaoGame> self = this;
  // This delay ends the round. Reaching scoreMax earlier does not: AddScore then just stops
  // counting.
  MyDelayCall::Run(kDuration, [self] {
    if (self) self->Check();
  });
}

void TanTiaoGame::Init() {
  if (Ref<ViewItemDisplay> view = GetComponent<ViewItemDisplay>()) view->ShowImmediately();
}

void TanTiaoGame::Update() {
  if (!isPlaying) return;
  if (LimitExec::Instance()->IsUsable(kCreateKey, kCreateInterval, this)) CreateBalloon();
  Move();
}

void TanTiaoGame::CreateBalloon() {
  // Update comes here again and again, so warned_ keeps a missing setup from filling the log.
  if (qiQiuSlotArray.empty() || qiQiuPrefabs.empty() || !qiQiuHidePos || !qiQiuShowPos) {
    if (!warned_)
      engine::log::Error("TanTiaoGame: no balloon slots, templates or heights on " + name());
    warned_ = true;
    return;
  }
  Ref<engine::Transform> slot = MethodExtensionForTransform::GetRandomTran(qiQiuSlotArray);
  // A balloon is a child of its slot, so a slot with children is still taken. This attempt then
  // makes nothing, and the slot is free again once its balloon is destroyed.
  if (!slot || slot->childCount() > 0) return;
  Ref<engine::GameObject> tmpl = ArrayTools::GetRandomItem(qiQiuPrefabs);
  if (!tmpl) return;
  Ref<engine::GameObject> balloon = SceneObjectTools::CreateEntity(tmpl, slot);
  if (!balloon) return;
  Ref<engine::Transform> t = &balloon->transform();
  // Copied as a number so that the later callback needs neither the game nor the marker.
  const float showY = qiQiuShowPos->position().y;
  // The very short first move puts the balloon at the hidden height and changes only y. The rise
  // starts in its OnComplete, so the two moves never run on y together.
  engine::tweens::MoveYTo(*t, qiQiuHidePos->position().y, 0.01).OnComplete([t, showY] {
    if (t) engine::tweens::MoveYTo(*t, showY, kComeInTime);
  });
  if (Ref<QiQiuItem> item = balloon->GetComponent<QiQiuItem>()) item->Init();
}

void TanTiaoGame::Move() {
  // Releasing the pointer anywhere stops the movement, so the buttons need no release handler.
  if (!engine::Input::GetMouseButton(0)) {
    moveDirection = 0;
    return;
  }
  if (moveDirection == 0 || !moveItemH) return;
  MyWidget::Fade(tiShi, 0.0f, kHintFade);
  // Scaled by frame time, so speed does not depend on frame rate: a moveSpeed of 5 over 0.02 s
  // gives a step of 0.1.
  const float step = moveSpeed * static_cast<float>(engine::Time::deltaTime());
  float x = moveItemH->position().x;
  // Only the animation's transform is turned to face the movement; moveItemH keeps its rotation.
  Ref<engine::Transform> child =
      jumpAnim ? Ref<engine::Transform>(&jumpAnim->transform()) : nullptr;
  if (moveDirection == 1) {
    x -= step;
    // Clamped after the step, so a long frame cannot overshoot: at -2.95 with a step of 0.1 and a
    // limit of -3, x becomes -3 and not -3.05. Without a limit marker that side is open.
    if (moveLeftPos) x = std::max(x, moveLeftPos->position().x);
    if (child) child->set_localEulerAngles({0, 0, 0});
  } else {
    x += step;
    if (moveRightPos) x = std::min(x, moveRightPos->position().x);
    if (child) child->set_localEulerAngles({0, 180, 0});
  }
  // The move lasts one frame, and the next call starts from the position actually reached.
  engine::tweens::MoveXTo(*moveItemH, x, engine::Time::deltaTime());
}

void TanTiaoGame::AddScore() {
  if (score >= scoreMax) return;
  Ref<ProgressBar> bar = ProgressBar::Instance;
  // The bar appears with the first point, so this test has to come before the score is raised.
  if (score == 0 && bar) bar->ShowWithZero();
  GoalScore::Add(score, scoreMax, bar, kBarHideDelay);
}

void TanTiaoGame::Check() {
  // Reaching the goal exactly is a win: with scoreMax at 10, a score of 9 fails and 10 wins.
  if (score < scoreMax)
    Failure();
  else
    Victory();
  if (jumpAnim) jumpAnim->Stop();
}

void TanTiaoGame::Failure() {
  // Stops both new balloons and movement, since Update returns early. Balloons already out still
  // finish by their own timers.
  isPlaying = false;
  if (clockCtrl) clockCtrl->Stop();
  if (Ref<Lv2GameManager> level = Lv2GameManager::Instance()) level->Failure();
}

void TanTiaoGame::Victory() {
  isPlaying = false;
  if (Ref<Lv2GameManager> level = Lv2GameManager::Instance()) level->Victory();
}

// ---- QiQiuItem ----

void QiQiuItem::Awake() {
  SceneObjectTools::SetActive(liZi, false);
}

// Claims the balloon for one ending. The timeout and the touch both ask here first and go on only
// when it returns true, so a balloon that was popped does not also sink away, and one that is
// leaving gives no point.
bool QiQiuItem::Use() {
  return LimitExec::Instance()->IsUsable(kUseKey, -1, this);
}

void QiQiuItem::Init() {
  // One picture is chosen and the others are switched off. With an empty array the template's look
  // stays as it is.
  if (!displayArray.empty()) {
    const Ref<engine::Transform> look = ArrayTools::GetRandomItem(displayArray);
    for (const Ref<engine::Transform>& d : displayArray)
      SceneObjectTools::SetActive(d, d == look);
  }
  Ref<QiQiuItem> self = this;
  MyDelayCall::Run(kLifeTime, [self] {
    if (!self || !self->Use()) return;
    Ref<TanTiaoGame> game = TanTiaoGame::Instance();
    // Held apart from self because the callback below destroys the whole object, not just this
    // component.
    Ref<engine::GameObject> go = &self->gameObject();
    // Without a hidden height there is nowhere to sink to, so the balloon is removed at once,
    // which also frees its slot.
    if (!game || !game->qiQiuHidePos) {
      engine::Destroy(*go);
      return;
    }
    engine::tweens::MoveYTo(self->transform(), game->qiQiuHidePos->position().y, kLeaveTime)
        .OnComplete([go] {
          if (go) engine::Destroy(*go);
        });
  });
}

void QiQiuItem::OnTriggerEnter2D(engine::Collider2D& other) {
  // Further contacts during the pop are ignored, so a balloon scores once even if several
  // colliders touch it.
  if (!Use()) return;
  MyPlaySound::Play(kPopSound);
  engine::log::Info(other.gameObject().name());
  WordFlowEffectManager::Instance()->ShowSuccess(&transform());
  ParticleManager::SmallSuccess(transform());
  // The game is looked up through the parents, so the slots must lie below the TanTiaoGame object
  // for a pop to score.
  if (Ref<TanTiaoGame> game = GetComponentInParent<TanTiaoGame>()) game->AddScore();
  MyWidget::Fade(displayParent, 0.0f, kPictureFade);
  MyPlaySound::Play(kPopSound2);
  // Awake switched this object off, so it has to be active again before it plays.
  if (liZi) {
    liZi->gameObject().SetActive(true);
    liZi->Play();
  }
  Ref<engine::GameObject> go = &gameObject();
  // The object outlives the pop so that its effects can be seen. Its slot stays taken for
  // kGoneDelay plus kGoneFade.
  MyDelayCall::Run(kGoneDelay, [go] {
    if (!go) return;
    MyWidget::Fade(go, 0.0f, kGoneFade).OnComplete([go] {
      if (go) engine::Destroy(*go);
    });
  });
}

// ---- Registration ----

static const auto kRegTanTiaoGame = engine::Register<TanTiaoGame, engine::Behaviour>("TanTiaoGame")
                                        .Field("clockCtrl", &TanTiaoGame::clockCtrl)
                                        .Field("qiQiuPrefabs", &TanTiaoGame::qiQiuPrefabs)
                                        .Field("qiQiuSlotArray", &TanTiaoGame::qiQiuSlotArray)
                                        .Field("qiQiuHidePos", &TanTiaoGame::qiQiuHidePos)
                                        .Field("qiQiuShowPos", &TanTiaoGame::qiQiuShowPos)
                                        .Field("leftBtn", &TanTiaoGame::leftBtn)
                                        .Field("rightBtn", &TanTiaoGame::rightBtn)
                                        .Field("moveItemH", &TanTiaoGame::moveItemH)
                                        .Field("moveLeftPos", &TanTiaoGame::moveLeftPos)
                                        .Field("moveRightPos", &TanTiaoGame::moveRightPos)
                                        .Field("tiShi", &TanTiaoGame::tiShi)
                                        .Field("moveDirection", &TanTiaoGame::moveDirection)
                                        .Field("jumpAnim", &TanTiaoGame::jumpAnim)
                                        .Field("moveSpeed", &TanTiaoGame::moveSpeed)
                                        .Field("isPlaying", &TanTiaoGame::isPlaying)
                                        .Field("score", &TanTiaoGame::score)
                                        .Field("scoreMax", &TanTiaoGame::scoreMax)
                                        .Method("Play", &TanTiaoGame::Play)
                                        .Method("Init", &TanTiaoGame::Init)
                                        .Method("AddScore", &TanTiaoGame::AddScore)
                                        .Method("Check", &TanTiaoGame::Check)
                                        .Method("Victory", &TanTiaoGame::Victory)
                                        .Method("Failure", &TanTiaoGame::Failure);

static const auto kRegQiQiuItem = engine::Register<QiQiuItem, engine::Behaviour>("QiQiuItem")
                                      .Field("displayParent", &QiQiuItem::displayParent)
                                      .Field("displayArray", &QiQiuItem::displayArray)
                                      .Field("showLingShi", &QiQiuItem::showLingShi)
                                      .Field("liZi", &QiQiuItem::liZi)
                                      .Field("finEvent", &QiQiuItem::finEvent)
                                      .Method("Init", &QiQiuItem::Init)
                                      .Method("Play", &QiQiuItem::Play)
                                      .Method("Finish", &QiQiuItem::Finish);

}  // namespace game
