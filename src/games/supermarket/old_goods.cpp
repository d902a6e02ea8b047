/*
 * Carries a dropped good into the bin and runs the short games around that. A bin takes the good
 * under its slot, moves it in two timed steps and then calls Arrived, which either counts the good
 * or fires an event. The goods-out games show the bin view, arm the goods after a pause and,
 * through Finish, hide the view and fire their finEvent. Delayed steps that touch their owner hold
 * a Ref to it and test it on waking, so an owner that has gone ends the chain quietly.
 */
#include "games/supermarket/old_goods.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/registry.h"
#include "platform/tween.h"
#include "platform/ui_raycast.h"
#include "platform/ui_widgets.h"
#include "presentation/guide.h"
#include "presentation/particle_manager.h"
#include "presentation/progress_bar.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

// ---- The bins ----

void RubbishBinBase::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!targetGO) return;
  // All three points are checked before anything is changed, so a bin that lacks one leaves the
  // good under its old parent and still open to the pointer.
  if (!slot || !startPos || !endPos) {
    engine::log::Error("RubbishBin: slot, startPos and endPos are needed on " +
                       gameObject().name());
    return;
  }
  Guide::Instance()->End();
  // From here the good takes no pointer hits, so it cannot be picked up again while it falls.
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(targetGO->transform())
      ->set_blocksRaycasts(false);
  DragItemActionStart(targetGO);
  // With its own sorting override off, the good is drawn in the order of the slot it is about to
  // join.
  if (Ref<engine::Canvas> canvas = targetGO->GetComponent<engine::Canvas>())
    canvas->set_overrideSorting(false);
  Ref<engine::Transform> t = &targetGO->transform();
  // Passing true keeps the world position, so the first move starts where the good was dropped
  // instead of jumping.
  t->SetParent(slot.get(), true);
  engine::tweens::MoveTo(*t, startPos->position(), kToStartTime);
  Ref<RubbishBinBase> self = this;
  // The moves are chained by delays as long as the tweens, so each constant sets both a move and
  // the wait for it. Bin and good are both tested, as either may be gone by then.
  MyDelayCall::Run(kToStartTime, [self, t] {
    if (!self || !t) return;
    engine::Tween fall = engine::tweens::MoveTo(*t, self->endPos->position(), kToEndTime);
    if (self->PlaysDropSound()) fall.OnComplete([] { MyPlaySound::Play(kDropSound); });
    // This wait needs only the bin: a good that disappears during the fall is still reported.
    MyDelayCall::Run(kToEndTime, [self] {
      if (self) self->Arrived();
    });
  });
}

void LaJiTongAnim::AddScore() {
  Ref<ProgressBar> bar = ProgressBar::Instance;
  if (score == 0 && bar) bar->ShowWithZero();
  ++score;
  // With scoreMax at 15, the third good gives 3 / 15 = 0.2 and the fifteenth gives 1, which ends
  // the game. A scoreMax of zero or less yields 1 at once and so avoids the division.
  const float ratio = scoreMax > 0 ? static_cast<float>(score) / static_cast<float>(scoreMax) : 1;
  if (bar) bar->UpdateValue(ratio, kBarTime);
  if (ratio < 1) return;
  OldGoodsMoveOutGame::Instance()->Finish();
  MyDelayCall::Run(kBarHideDelay, [] {
    if (Ref<ProgressBar> b = ProgressBar::Instance) b->Hide();
  });
}

// ---- OldGoodsItem ----

void OldGoodsItem::Start() {
  // A displayImg that is already set wins. Otherwise the first direct child with an Image is
  // taken; deeper levels are not searched.
  if (!displayImg) {
    for (int i = 0; i < transform().childCount(); ++i) {
      Ref<engine::Transform> child = transform().GetChild(i);
      if (child->gameObject().GetComponent<engine::Image>()) {
        displayImg = child;
        break;
      }
    }
  }
  if (!displayImg) {
    engine::log::Error(kNoPictureLog + gameObject().name());
    return;
  }
  MethodExtensionForStage::GetOrAddComponent<engine::Outline>(*displayImg)->set_enabled(false);
}

void OldGoodsItem::ShowOutLine() {
  if (!displayImg) {
    engine::log::Error(kNoPictureLog + gameObject().name());
    return;
  }
  MethodExtensionForStage::GetOrAddComponent<engine::Outline>(*displayImg)->set_enabled(true);
}

// ---- The goods-out games ----

void OldGoodsGameSteps::Play(engine::Behaviour& game, const std::vector<Ref<DragItem>>& goods,
                             const Ref<engine::Transform>& moveTarget,
                             const Ref<ViewItemDisplay>& view) {
  if (view) view->Show();
  Ref<engine::Behaviour> self = &game;
  // The list and the target are captured by value, so changes made to the game's fields during the
  // wait do not reach this round.
  MyDelayCall::Run(kArmDelay, [self, goods, moveTarget] {
    if (!self) return;
    for (const auto& good : goods) {
      if (!good) continue;
      good->ChangeTarget(moveTarget);
      good->Play();
      if (Ref<OldGoodsItem> item = good->GetComponent<OldGoodsItem>())
        item->ShowOutLine();
      else
        engine::log::Error(kNoItemLog + good->gameObject().name());
    }
  });
}

// finEvent has to be a member of game: the delayed step keeps just its address and relies on the
// test of self to know that it still exists.
void OldGoodsGameSteps::Finish(engine::Behaviour& game, const Ref<ViewItemDisplay>& view,
                               engine::Event<>& finEvent) {
  ParticleManager::BigSuccess();
  MyPlaySound::SmallSuccess();
  if (view) view->Hide();
  Ref<engine::Behaviour> self = &game;
  engine::Event<>* fin = &finEvent;
  MyDelayCall::Run(kFinishDelay, [self, fin] {
    if (self) fin->Invoke();
  });
}

void OldGoodsGameSteps::AllItemHide(const std::vector<Ref<DragItem>>& goods) {
  for (const auto& good : goods)
    if (good) good->gameObject().SetActive(false);
}

void OldGoodsMoveOutGame2::Start() {
  // Just the first entry is used, and dragItems is replaced by a list holding its DragItem alone.
  if (oldGoodsItems.empty() || !oldGoodsItems[0]) {
    engine::log::Error(kNoGoodsLog);
    return;
  }
  Ref<engine::GameObject> go = &oldGoodsItems[0]->gameObject();
  Ref<DragItem> item = go->GetComponent<DragItem>();
  if (!item) item = go->AddComponent<DragItem>();
  item->AddTouchImage();
  item->AddActionTrigger();
  dragItems = {item};
}

// ---- Registration ----

template <class T>
auto RegisterBin(const char* name) {
  return engine::Register<T, DragItemAnimLauncher>(name)
      .template Field<Ref<engine::Transform>>("slot", &T::slot)
      .template Field<Ref<engine::Transform>>("startPos", &T::startPos)
      .template Field<Ref<engine::Transform>>("endPos", &T::endPos)
      .Method("Finish", &T::Finish)
      .Method("Play", &T::Play)
      .Method("AddScore", &T::AddScore);
}

static const auto kRegLaJiTongAnim = RegisterBin<LaJiTongAnim>("LaJiTongAnim")
                                         .Field("score", &LaJiTongAnim::score)
                                         .Field("scoreMax", &LaJiTongAnim::scoreMax);

static const auto kRegLaJiTongAnim2 = RegisterBin<LaJiTongAnim2>("LaJiTongAnim2")
                                          .Field("AddScoreEvent", &LaJiTongAnim2::AddScoreEvent);

template <class T>
auto RegisterOldGoodsItem(const char* name) {
  return engine::Register<T, engine::Behaviour>(name)
      .template Field<Ref<engine::Transform>>("displayImg", &T::displayImg)
      .template Field<engine::Event<>>("finEvent", &T::finEvent)
      .Method("ShowOutLine", &T::ShowOutLine)
      .Method("Finish", &T::Finish);
}

static const auto kRegOldGoodsItem = RegisterOldGoodsItem<OldGoodsItem>("OldGoodsItem");
static const auto kRegOldGoodsItem2 = RegisterOldGoodsItem<OldGoodsItem2>("OldGoodsItem2");

template <class T>
auto RegisterGoodsOut(const char* name) {
  // Both games declare these fields and methods themselves rather than in a shared base, so a
  // member added here has to exist in each.
  return engine::Register<T, engine::Behaviour>(name)
      .Field("dragItems", &T::dragItems)
      .Field("moveTarget", &T::moveTarget)
      .Field("laJiTongView", &T::laJiTongView)
      .Field("finEvent", &T::finEvent)
      .Method("Play", &T::Play)
      .Method("Finish", &T::Finish)
      .Method("AllItemHide", &T::AllItemHide);
}

static const auto kRegOldGoodsMoveOutGame =
    RegisterGoodsOut<OldGoodsMoveOutGame>("OldGoodsMoveOutGame");
static const auto kRegOldGoodsMoveOutGame2 =
    RegisterGoodsOut<OldGoodsMoveOutGame2>("OldGoodsMoveOutGame2")
        .Field("oldGoodsItems", &OldGoodsMoveOutGame2::oldGoodsItems);

}  // namespace game
