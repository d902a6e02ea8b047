/*
 * Runs two goods-in games and the slot reactions they rely on. Init pairs each good with a slot
 * and gives the slot its reaction, so it has to come before Play, which shows the basket and arms
 * the goods after 0.8 s. A good that arrives triggers AnimPlay, which moves it into place and, 1.2
 * s later, calls Report; the reaction's type decides which game singleton hears of it. One game
 * ends when its basket holds no children, the other when its score reaches scoreMax.
 */
#include "games/supermarket/new_goods.h"

#include "games/supermarket/old_goods.h"

#include <algorithm>

#include "core/array_tools.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "games/supermarket/replenishment_game2.h"
#include "interaction/drag_item.h"
#include "platform/canvas.h"
#include "platform/registry.h"
#include "platform/tween.h"
#include "platform/ui_raycast.h"
#include "presentation/guide.h"
#include "presentation/particle_manager.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

// ---- The slot reactions ----

void NewGoodsSlotAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!targetGO) return;
  Guide::Instance()->End();
  DragItemActionStart(targetGO);
  // The placed good stops catching touches, so it cannot be picked up again or block goods behind
  // it.
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(targetGO->transform())
      ->set_blocksRaycasts(false);
  if (Ref<engine::Canvas> canvas = targetGO->GetComponent<engine::Canvas>())
    canvas->set_overrideSorting(true);
  Ref<engine::Transform> t = &targetGO->transform();
  // The good goes beside the slot, not into it: two of the reactions fade their slot, which would
  // hide a child as well. Leaving the basket also matters, since NewGoodsMoveInGame::AddScore
  // counts the children left there.
  t->SetParent(transform().parent(), true);
  engine::tweens::MoveTo(*t, transform().position(), kMoveTime);
  Ref<NewGoodsSlotAnim> self = this;
  // Same length as the tween, so the effect plays as the good lands.
  MyDelayCall::Run(kMoveTime, [self] {
    if (!self) return;
    ParticleManager::SmallSuccess(self->transform().position());
    MyPlaySound::SmallSuccess();
    MyDelayCall::Run(kReportDelay, [self] {
      if (self) self->Report();
    });
  });
}

void NewGoodsDisplayAnim::Start() {
  MyWidget::FadeImmediate(Ref<engine::GameObject>(&gameObject()));
}

void NewGoodsDisplayAnim::Report() {
  NewGoodsMoveInGame::Instance()->AddScore();
}

void NewGoodsDisplayAnim2::Start() {
  MyWidget::FadeImmediate(Ref<engine::GameObject>(&gameObject()));
}

void NewGoodsDisplayAnim2::Report() {
  Ref<NewGoodsMoveInGame2> game = NewGoodsMoveInGame2::Instance();
  // Repeats the step of the game's AddScore, so a change to the scoring has to be made in both.
  if (++game->score == game->scoreMax) game->Finish();
}

void NewGoodsDisplayAnim3::Report() {
  ReplenishmentGame2::Instance()->MoveInAddScore(Ref<engine::Transform>(&transform()));
}

// ---- The goods-in games ----

// The goods-in games end as the goods-out games do, after the same wait.
void NewGoodsGameSteps::Finish(engine::Behaviour& game, const Ref<ViewItemDisplay>& view,
                               engine::Event<>& finEvent) {
  // The wait that runs is the one in OldGoodsGameSteps; the assertion stops the build if the two
  // constants drift apart.
  static_assert(kFinishDelay == OldGoodsGameSteps::kFinishDelay);
  OldGoodsGameSteps::Finish(game, view, finEvent);
}

void NewGoodsMoveInGame::Init() {
  for (const auto& good : dragItems) {
    if (!good) continue;
    // The first target with exactly the good's name wins, so names have to be unique among the
    // targets. A good with no match keeps the target it had.
    auto slot = std::find_if(targets.begin(), targets.end(), [&](const auto& t) {
      return t && t->gameObject().name() == good->gameObject().name();
    });
    if (slot == targets.end()) continue;
    MethodExtensionForStage::GetOrAddComponent<NewGoodsDisplayAnim>(**slot)->set_enabled(true);
    good->ChangeTarget(*slot);
  }
}

void NewGoodsMoveInGame::Play() {
  if (lanZiView) lanZiView->Show();
  Ref<NewGoodsMoveInGame> self = this;
  MyDelayCall::Run(NewGoodsGameSteps::kArmDelay, [self] {
    if (!self) return;
    for (const auto& good : self->dragItems)
      if (good) good->Play();
  });
}

void NewGoodsMoveInGame::AddScore() {
  // The basket's content must hold nothing but goods, as any other child would keep the game open.
  if (content && content->childCount() == 0) Finish();
}

void NewGoodsMoveInGame2::Init() {
  // The limit for the draw at first, then the number drawn: if 5 slots come back it becomes 5, and
  // the fifth arrival ends the game.
  scoreMax = kMaxSlots;
  allTargets.clear();
  // Slots that are inactive or whose marker is disabled stay out of the draw.
  if (targetParent)
    for (const auto& item : targetParent->gameObject().GetComponentsInChildren<NewGoodsItem>())
      if (item->isActiveAndEnabled()) allTargets.push_back(&item->transform());
  const std::vector<Ref<engine::Transform>> drawn = ArrayTools::GetRandomItem(allTargets, scoreMax);
  scoreMax = static_cast<int>(drawn.size());
  dragItems.clear();
  for (const auto& slot : drawn) {
    // Added before the copy is made, so the copy carries the reaction too; Play makes up for its
    // fade.
    MethodExtensionForStage::GetOrAddComponent<NewGoodsDisplayAnim2>(*slot)->set_enabled(true);
    Ref<engine::GameObject> copy =
        SceneObjectTools::CreateEntity(Ref<engine::GameObject>(&slot->gameObject()), content);
    if (!copy) continue;
    dragItems.push_back(&copy->transform());
    Ref<DragItem> item = MethodExtensionForStage::GetOrAddComponent<DragItem>(copy->transform());
    item->set_enabled(true);
    item->AddTouchImage();
    item->AddActionTrigger();
    // The copy's goal is the very slot it was made from.
    item->ChangeTarget(slot);
  }
}

void NewGoodsMoveInGame2::Play() {
  if (lanZiView) lanZiView->Show();
  // Each copy's own NewGoodsDisplayAnim2 fades it in Start, as it does the slot, so the alpha is
  // set back to 1 here.
  for (const auto& copy : dragItems)
    if (copy) MyWidget::FadeImmediate(copy, 1);
  Ref<NewGoodsMoveInGame2> self = this;
  MyDelayCall::Run(NewGoodsGameSteps::kArmDelay, [self] {
    if (!self) return;
    for (const auto& copy : self->dragItems)
      if (copy) MethodExtensionForStage::GetOrAddComponent<DragItem>(*copy)->Play();
  });
}

void NewGoodsMoveInGame2::AddScore() {
  if (++score == scoreMax) Finish();
}

// ---- Registration ----

template <class T>
auto RegisterSlotAnim(const char* name) {
  // The finEvent field is left to the callers: the first two types declare their own beside the
  // base's, while the third uses the base's.
  return engine::Register<T, DragItemAnimLauncher>(name)
      .Method("Finish", &T::Finish)
      .Method("Play", &T::Play);
}

static const auto kRegNewGoodsDisplayAnim =
    RegisterSlotAnim<NewGoodsDisplayAnim>("NewGoodsDisplayAnim")
        .Field("finEvent", &NewGoodsDisplayAnim::finEvent);
static const auto kRegNewGoodsDisplayAnim2 =
    RegisterSlotAnim<NewGoodsDisplayAnim2>("NewGoodsDisplayAnim2")
        .Field("finEvent", &NewGoodsDisplayAnim2::finEvent);
static const auto kRegNewGoodsDisplayAnim3 =
    RegisterSlotAnim<NewGoodsDisplayAnim3>("NewGoodsDisplayAnim3");

static const auto kRegNewGoodsItem =
    engine::Register<NewGoodsItem, engine::Behaviour>("NewGoodsItem")
        .Field("finEvent", &NewGoodsItem::finEvent)
        .Method("Finish", &NewGoodsItem::Finish)
        .Method("Play", &NewGoodsItem::Play);

static const auto kRegNewGoodsMoveInGame =
    engine::Register<NewGoodsMoveInGame, engine::Behaviour>("NewGoodsMoveInGame")
        .Field("dragItems", &NewGoodsMoveInGame::dragItems)
        .Field("targets", &NewGoodsMoveInGame::targets)
        .Field("lanZiView", &NewGoodsMoveInGame::lanZiView)
        .Field("content", &NewGoodsMoveInGame::content)
        .Field("finEvent", &NewGoodsMoveInGame::finEvent)
        .Method("Init", &NewGoodsMoveInGame::Init)
        .Method("Play", &NewGoodsMoveInGame::Play)
        .Method("AddScore", &NewGoodsMoveInGame::AddScore)
        .Method("Finish", &NewGoodsMoveInGame::Finish);

static const auto kRegNewGoodsMoveInGame2 =
    engine::Register<NewGoodsMoveInGame2, engine::Behaviour>("NewGoodsMoveInGame2")
        .Field("targetParent", &NewGoodsMoveInGame2::targetParent)
        .Field("dragItems", &NewGoodsMoveInGame2::dragItems)
        .Field("allTargets", &NewGoodsMoveInGame2::allTargets)
        .Field("lanZiView", &NewGoodsMoveInGame2::lanZiView)
        .Field("content", &NewGoodsMoveInGame2::content)
        .Field("score", &NewGoodsMoveInGame2::score)
        .Field("scoreMax", &NewGoodsMoveInGame2::scoreMax)
        .Field("finEvent", &NewGoodsMoveInGame2::finEvent)
        .Method("Init", &NewGoodsMoveInGame2::Init)
        .Method("Play", &NewGoodsMoveInGame2::Play)
        .Method("AddScore", &NewGoodsMoveInGame2::AddScore)
        .Method("Finish", &NewGoodsMoveInGame2::Finish);

}  // namespace game
