/*
 * Runs the washing scene as a set of small components, most of which pass their result on through
 * events. Lathering starts in PaoPaoDisplayGameCtrl::Play, which makes the spots the targets of
 * one drag item; a spot that is reached shows its bubble, raises finEvent and so adds to the score
 * that drives the progress bar. Rinsing listens to the shower's value and lets pieces slide off as
 * it rises. Delayed and event callbacks hold a Ref and test it again, because the object may be
 * gone by the time they run.
 */
#include "games/story/pet_shower.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "data/globe.h"
#include "interaction/drag_item.h"
#include "interaction/drag_with_float_value.h"
#include "platform/log.h"
#include "platform/random.h"
#include "presentation/guide.h"
#include "presentation/progress_bar.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

namespace {
void BlockRaycasts(engine::GameObject& go, bool on) {
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(go.transform())
      ->set_blocksRaycasts(on);
}
}  // namespace

// ---- PetTotalCtrl ----

void PetTotalCtrl::Awake() {
  // The stored index picks one entry of petArray. With three pets the indexes 0 to 2 fit, and 3 is
  // already reported in the log.
  const int pet = PlayerSaveDataEx::GetPetIndex();
  if (pet >= static_cast<int>(petArray.size()))
    engine::log::Error(kBeyondLog + std::to_string(pet));
  SceneObjectTools::SetActive(petArray, pet);
  if (zhuangBanGO) SceneObjectTools::SetActive(zhuangBanGO, showZhuangBan);
}

// ---- PaoPaoDisplayGameCtrl ----

void PaoPaoDisplayGameCtrl::Start() {
  paoPaoDisplayAnims = GetComponentsInChildren<PaoPaoDisplayAnim>(true);
}

// The spots come from Start, so this must run after it. Listeners and score are set before the
// drag item starts, so the first spot reached is already counted.
void PaoPaoDisplayGameCtrl::Play() {
  if (Ref<ProgressBar> bar = ProgressBar::Instance) bar->ShowWithZero();
  Ref<PaoPaoDisplayGameCtrl> self = this;
  for (const Ref<PaoPaoDisplayAnim>& spot : paoPaoDisplayAnims) {
    if (!spot) continue;
    spot->finEvent.AddListener([self] {
      if (self) self->AddScore();
    });
  }
  score = 0;
  scoreMax = static_cast<int>(paoPaoDisplayAnims.size());
  if (!dragItem) {
    engine::log::Error("PaoPaoDisplayGameCtrl: dragItem is not set on " + name());
    return;
  }
  dragItem->ChangeTarget(TransformTools::SceneObject2Tran(paoPaoDisplayAnims));
  dragItem->Play();
}

// With four spots the bar goes to 0.25, 0.5, 0.75 and 1. Calls before the last spot end at the
// comparison below; the last one also hides the bar and raises finEvent.
void PaoPaoDisplayGameCtrl::AddScore() {
  ++score;
  Ref<ProgressBar> bar = ProgressBar::Instance;
  // The test of scoreMax keeps the division away from zero.
  if (bar && scoreMax > 0)
    bar->UpdateValue(static_cast<float>(score) / static_cast<float>(scoreMax), kBarTime);
  if (score < scoreMax) return;
  // The delay equals kBarTime, so the bar gets its time to fill up before it is hidden. finEvent
  // does not wait for this.
  MyDelayCall::Run(kBarHideDelay, [] {
    if (Ref<ProgressBar> b = ProgressBar::Instance) b->Hide(false);
  });
  finEvent.Invoke();
}

// ---- PaoPaoDisplayAnim ----

void PaoPaoDisplayAnim::Start() {
  // A bubble set in advance wins; otherwise the first child is taken. It starts hidden and appears
  // when AnimPlay runs.
  if (!paoPao && transform().childCount() > 0)
    paoPao = transform().GetChild(0)->GetComponent<ViewItemDisplay>();
  if (paoPao) paoPao->HideImmediately();
}

// Takes the dragged object out of pointer hits, shows the bubble and counts the spot, then gives
// control back a moment later.
void PaoPaoDisplayAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  Guide::Instance()->End();
  if (targetGO) {
    DragItemActionStart(targetGO);
    BlockRaycasts(*targetGO, false);
  }
  if (paoPao) paoPao->Show();
  // Raised before the delayed part below, so the score changes while the dragged object still
  // ignores the pointer.
  finEvent.Invoke();
  MyDelayCall::Run(kHandBackDelay, [targetGO] {
    if (!targetGO) return;
    // Pointer hits come back before ContinueCtrl, so the item can be grabbed again once it
    // resumes.
    BlockRaycasts(*targetGO, true);
    if (Ref<DragItem> item = targetGO->GetComponent<DragItem>()) item->ContinueCtrl();
  });
}

// ---- PetShowerCtrl ----

void PetShowerCtrl::Play() {
  if (!huaSa) {
    engine::log::Error("PetShowerCtrl: huaSa is not set on " + name());
    return;
  }
  huaSa->Play();
  Ref<PetShowerCtrl> self = this;
  huaSa->valueChangeEvent.AddListener([self](float v) {
    if (self) self->HuaSaValueChange(v);
  });
  huaSa->finEvent.AddListener([self] {
    if (self) self->Finish();
  });
}

void PetShowerCtrl::HuaSaValueChange(float value) {
  const int n = static_cast<int>(shuYeArray.size());
  for (int k = 1; k <= n; ++k) {
    // Single precision, as the rub task counts: a value equal to a piece's share keeps it.
    if (!(static_cast<float>(k) / static_cast<float>(n) < value)) continue;
    // The key ends in the piece's index, which gives each piece its own limit; a piece already let
    // go is passed over on later calls.
    if (!LimitExec::Instance()->IsUsable(kLimitKey + std::to_string(k - 1), -1, this)) continue;
    MyWidget::AnchorMoveToWithFade(shuYeArray[static_cast<std::size_t>(k - 1)], {0, -200},
                                   kSlideTime);
  }
}

// ---- PaoPaoItem ----

void PaoPaoItem::AnimPlay() {
  MethodExtensionForStage::GetOrAddComponent<ViewItemDisplay>(transform(), false)->Show();
  MyPlaySound::Play(kSound);
}

// ---- LinYuShuiZhuAnim ----

void LinYuShuiZhuAnim::Play() {
  // One round waits 1.5 to 2.5 seconds, falls for 3 to 5 and then calls Play again, so it lasts
  // 4.5 to 7.5 seconds. Start sets the first round going.
  if (!moveItem) {
    engine::log::Error("LinYuShuiZhuAnim: moveItem is not set on " + name());
    return;
  }
  const int children = moveItem->childCount();
  if (children > 1) {
    const int shown = engine::random::Range(0, children);
    for (int i = 0; i < children; ++i)
      moveItem->GetChild(i)->gameObject().SetActive(i == shown);
  }
  // Undoes the last fall, which left the drop lower down, before it is faded in again.
  moveItem->set_localPosition({0, 0, 0});
  MyWidget::Fade(moveItem, 1.0f, kFadeInTime);
  Ref<LinYuShuiZhuAnim> self = this;
  const double wait = engine::random::Range(1.0f, 2.0f) + 0.5;
  MyDelayCall::Run(wait, [self] {
    if (!self || !self->moveItem) return;
    const float fall = engine::random::Range(3.0f, 5.0f);
    MyWidget::AnchorMoveToWithFade(self->moveItem, {0, kFallDistance}, fall);
    // Waits exactly as long as the fall takes, so the drop is not reset in mid-air.
    MyDelayCall::Run(fall, [self] {
      if (self) self->Play();
    });
  });
}

// ---- Registration ----

static const auto kRegPetTotalCtrl =
    engine::Register<PetTotalCtrl, engine::Behaviour>("PetTotalCtrl")
        .Field("petArray", &PetTotalCtrl::petArray)
        .Field("showZhuangBan", &PetTotalCtrl::showZhuangBan)
        .Field("zhuangBanGO", &PetTotalCtrl::zhuangBanGO)
        .Field("finEvent", &PetTotalCtrl::finEvent)
        .Method("Play", &PetTotalCtrl::Play)
        .Method("Finish", &PetTotalCtrl::Finish);

static const auto kRegPaoPaoDisplayGameCtrl =
    engine::Register<PaoPaoDisplayGameCtrl, engine::Behaviour>("PaoPaoDisplayGameCtrl")
        .Field("paoPaoDisplayAnims", &PaoPaoDisplayGameCtrl::paoPaoDisplayAnims)
        .Field("dragItem", &PaoPaoDisplayGameCtrl::dragItem)
        .Field("score", &PaoPaoDisplayGameCtrl::score)
        .Field("scoreMax", &PaoPaoDisplayGameCtrl::scoreMax)
        .Field("finEvent", &PaoPaoDisplayGameCtrl::finEvent)
        .Method("Play", &PaoPaoDisplayGameCtrl::Play)
        .Method("AddScore", &PaoPaoDisplayGameCtrl::AddScore)
        .Method("Finish", &PaoPaoDisplayGameCtrl::Finish);

// The base here is DragItemAnimLauncher, whose virtual AnimPlay this class overrides.
static const auto kRegPaoPaoDisplayAnim =
    engine::Register<PaoPaoDisplayAnim, DragItemAnimLauncher>("PaoPaoDisplayAnim")
        .Field("paoPao", &PaoPaoDisplayAnim::paoPao)
        .Field("liZi", &PaoPaoDisplayAnim::liZi)
        .Method("Play", &PaoPaoDisplayAnim::Play);

static const auto kRegPetShowerCtrl =
    engine::Register<PetShowerCtrl, engine::Behaviour>("PetShowerCtrl")
        .Field("huaSa", &PetShowerCtrl::huaSa)
        .Field("shuYeArray", &PetShowerCtrl::shuYeArray)
        .Field("finEvent", &PetShowerCtrl::finEvent)
        .Method("Play", &PetShowerCtrl::Play)
        .Method("HuaSaValueChange", &PetShowerCtrl::HuaSaValueChange)
        .Method("Finish", &PetShowerCtrl::Finish);

static const auto kRegPaoPaoItem = engine::Register<PaoPaoItem, engine::Behaviour>("PaoPaoItem")
                                       .Method("AnimPlay", &PaoPaoItem::AnimPlay)
                                       .Method("AnimStop", &PaoPaoItem::AnimStop);

static const auto kRegLinYuShuiZhuAnim =
    engine::Register<LinYuShuiZhuAnim, engine::Behaviour>("LinYuShuiZhuAnim")
        .Field("moveItem", &LinYuShuiZhuAnim::moveItem)
        .Field("finEvent", &LinYuShuiZhuAnim::finEvent)
        .Method("Play", &LinYuShuiZhuAnim::Play)
        .Method("Finish", &LinYuShuiZhuAnim::Finish);

}  // namespace game
