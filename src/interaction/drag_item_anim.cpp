/*
 * Holds an arriving item for kHoldTime: its raycasts go off and ActionStart takes it over, then a
 * delayed call turns them on again and gives control back through ContinueCtrl. An override of
 * AnimPlay that skips the base has to do this hand-back itself.
 */
#include "interaction/drag_item_anim.h"

#include "core/delay_call.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "platform/ui_widgets.h"

namespace game {

namespace {
using engine::Ref;

void BlockRaycasts(engine::GameObject& go, bool on) {
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(go.transform())
      ->set_blocksRaycasts(on);
}
}  // namespace

// ---- DragItemAnimLauncher ----

void DragItemAnimLauncher::AnimPlay(Ref<engine::GameObject> targetGO) {
  BlockRaycasts(*targetGO, false);
  DragItemActionStart(targetGO);
  MyDelayCall::Run(kHoldTime, [targetGO] {
    // The item may be destroyed during the wait.
    if (!targetGO) return;
    BlockRaycasts(*targetGO, true);
    if (Ref<DragItem> item = targetGO->GetComponent<DragItem>()) item->ContinueCtrl();
  });
}

// Virtual and called from AnimPlay, so a subclass can change the take-over and keep the timed
// hold.
void DragItemAnimLauncher::DragItemActionStart(Ref<engine::GameObject> targetGO) {
  targetGO->GetComponent<DragItem>()->ActionStart();
}

static const auto kRegDragItemAnimLauncher =
    engine::Register<DragItemAnimLauncher, engine::Behaviour>("DragItemAnimLauncher")
        .Field("finEvent", &DragItemAnimLauncher::finEvent)
        .Method("AnimPlay", &DragItemAnimLauncher::AnimPlay)
        .Method("DragItemActionStart", &DragItemAnimLauncher::DragItemActionStart)
        .Method("ShowGuide", &DragItemAnimLauncher::ShowGuide);

}  // namespace game
