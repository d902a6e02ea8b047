/*
 * Runs a trace-and-cut exercise along a row of points. Play hands the points to the dragged item;
 * an arrival runs the point's AnimPlay, which pauses the item and calls AddScore on the manager
 * above. AddScore uses `index` to tell the starting point from later ones; for a later one Cut
 * sends the tool along the segment and a delayed CutDone restores the item and the line. The
 * item's own finEvent leads to End, which parks the item and raises the manager's finEvent.
 */
#include "interaction/point_cutting.h"

#include "core/delay_call.h"
#include "core/my_message.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/line_cutting.h"
#include "platform/canvas.h"
#include "platform/tween.h"
#include "platform/ui_widgets.h"
#include "presentation/guide.h"
#include "presentation/particle_manager.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {
using engine::Ref;
using engine::Transform;

Ref<Transform> TranOf(const Ref<DragItem>& item) {
  return item ? Ref<Transform>(&item->transform()) : nullptr;
}
}  // namespace

// ---- DragDrawLineItemAnim ----

void DragDrawLineItemAnim::Start() {
  SceneObjectTools::SetActive(imgNew, false);
}

// Handles one arrival. The item stops blocking raycasts for `animTime` seconds and then gets its
// control back; the score and the mark do not wait for that.
void DragDrawLineItemAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!targetGO) return;
  Guide::Instance()->End();
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(targetGO)->set_blocksRaycasts(
      false);
  DragItemActionStart(targetGO);
  MyDelayCall::Run(animTime, [targetGO] {
    if (!targetGO) return;
    MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(targetGO)->set_blocksRaycasts(
        true);
    if (Ref<DragItem> item = targetGO->GetComponent<DragItem>()) item->ContinueCtrl();
  });
  // The point does not know which manager it sits under, so it tries both types; with neither
  // above it, nothing is scored.
  if (Ref<DragDrawLineManager2> m = GetComponentInParent<DragDrawLineManager2>()) m->AddScore();
  if (Ref<DragDrawLineManager3> m = GetComponentInParent<DragDrawLineManager3>()) m->AddScore();
  SceneObjectTools::SetActive(imgNew, true);
}

// ---- The managers ----

Ref<engine::GameObject> PointCuttingBase::LineObject() const {
  return drawLineManager ? Ref<engine::GameObject>(&drawLineManager->gameObject()) : nullptr;
}

// Overwrites the animTime of the points below this object. Scissors points take the manager's
// animTime, 0.75 by default; the others take kHold, 2 seconds.
void PointCuttingBase::Start() {
  const std::vector<Ref<DragDrawLineItemAnim>> points =
      GetComponentsInChildren<DragDrawLineItemAnim>();
  for (const Ref<DragDrawLineItemAnim>& p : points)
    p->animTime = tool_ == Tool::Scissors ? animTime : DragDrawLineManager3::kHold;
  // The first point only starts the line: a short hold.
  if (!points.empty()) points.front()->animTime = kFirstHold;
  SceneObjectTools::SetActive(jianDaoMoveSlot, false);
  for (const Ref<Transform>& d : displayArray)
    MyWidget::FadeImmediate(d, 0);
  MyWidget::FadeImmediate(LineObject(), 0);
  // The animation manager subscribes here, the scissors manager in Play, so the animation case
  // needs dragItem to be set before Start.
  if (tool_ == Tool::Animation && dragItem) {
    Ref<PointCuttingBase> self = this;
    dragItem->finEvent.AddListener([self] {
      if (self) self->End();
    });
  }
}

// Starts the run from the first point. The line is anchored there but stays transparent until
// AddScore counts an arrival.
void PointCuttingBase::Play() {
  if (!dragItem) return;
  if (tool_ == Tool::Scissors) {
    Ref<PointCuttingBase> self = this;
    MethodExtensionForStageEvent::ChangeListener(dragItem->finEvent, [self] {
      if (self) self->End();
    });
  }
  index = 0;
  dragItem->ChangeTarget(pointArray);
  dragItem->Play();
  if (drawLineManager && !pointArray.empty()) drawLineManager->startPos = pointArray.front();
  MyWidget::FadeImmediate(LineObject(), 0);
}

// Counts one arrival. With three points the calls see index 0, 1 and 2: the first only shows the
// line, the next two run Cut(1) and Cut(2), and a fourth returns early.
void PointCuttingBase::AddScore() {
  const int k = index;
  if (k >= static_cast<int>(pointArray.size())) return;
  if (k > 0) Cut(k);
  index = k + 1;
  const Ref<Transform>& point = pointArray[static_cast<std::size_t>(k)];
  if (drawLineManager) drawLineManager->startPos = point;
  if (dragItem) dragItem->ChangeParent(point);
  // During a cut the line object is inactive, so this alpha shows only once CutDone switches it
  // back on.
  MyWidget::FadeImmediate(LineObject(), 1);
}

// Needs k of at least 1, since it reads points k - 1 and k. Scissors travel for 0.7 seconds and
// CutDone follows at 0.8; the animated tool travels for 1.5 and CutDone follows at 2. CutDone
// hides the tool, so it must stay later than the travel.
void PointCuttingBase::Cut(int k) {
  const Ref<Transform>& from = pointArray[static_cast<std::size_t>(k - 1)];
  const Ref<Transform>& to = pointArray[static_cast<std::size_t>(k)];
  const bool scissors = tool_ == Tool::Scissors;
  if (scissors) SceneObjectTools::SetActive(TranOf(dragItem), false);
  MyWidget::FadeImmediate(TranOf(dragItem), 0);
  SceneObjectTools::SetActive(LineObject(), false);
  if (jianDaoMoveSlot && from && to) {
    SceneObjectTools::SetActive(jianDaoMoveSlot, true);
    jianDaoMoveSlot->set_position(from->position());
    engine::tweens::MoveTo(
        *jianDaoMoveSlot, to->position(),
        scissors ? DragDrawLineManager2::kMoveTime : DragDrawLineManager3::kMoveTime)
        .SetEase(engine::Ease::Linear);
  }
  if (scissors && jianDaoCtrl) {
    Ref<JianDaoCtrl> ctrl = jianDaoCtrl;
    ctrl->AnimPlay();
    MyDelayCall::Run(DragDrawLineManager2::kSecondSnip, [ctrl] {
      if (ctrl) ctrl->AnimPlay();
    });
  }
  if (!scissors && dragItemAnimCtrl) {
    Ref<engine::GameObject> tool = dragItemAnimCtrl;
    for (int i = 0; i < 4; ++i)
      MyDelayCall::Run(DragDrawLineManager3::kAnimInterval * i, [tool] {
        if (tool) MyMessage::SendMessageOneTime(*tool, "AnimPlay", "", engine::Value{});
      });
  }
  // k is captured by value because AddScore moves `index` on right after Cut returns.
  Ref<PointCuttingBase> self = this;
  MyDelayCall::Run(scissors ? DragDrawLineManager2::kCutTime : DragDrawLineManager3::kCutTime,
                   [self, k] {
                     if (self) self->CutDone(k);
                   });
}

void PointCuttingBase::CutDone(int k) {
  if (tool_ == Tool::Scissors) SceneObjectTools::SetActive(TranOf(dragItem), true);
  MyWidget::FadeImmediate(TranOf(dragItem), 1);
  SceneObjectTools::SetActive(jianDaoMoveSlot, false);
  SceneObjectTools::SetActive(LineObject(), true);
  // Three points make two segments, so the cut ending at k = 1 belongs to displayArray[0]. A short
  // array or an empty entry just means no picture.
  const std::size_t segment = static_cast<std::size_t>(k - 1);
  if (segment < displayArray.size() && displayArray[segment])
    ParticleManager::SmallSuccess(*displayArray[segment], true, true);
}

// Sends the item back to its slot. finEvent is raised at once, without waiting for the kParkTime
// slide.
void PointCuttingBase::End() {
  MyWidget::FadeImmediate(LineObject(), 0);
  if (dragItem) {
    dragItem->ChangeParent(dragItemSlot);
    engine::tweens::LocalMoveTo(dragItem->transform(), {0, 0, 0}, kParkTime);
  }
  if (gongJuView) gongJuView->Hide();
  finEvent.Invoke();
}

// ---- Registration ----

namespace {
// The shared fields are inherited, so a pointer such as &T::pointArray carries the base class in
// its type; the field type is therefore written out.
template <class T>
auto RegisterManager(const char* name) {
  return engine::Register<T, engine::Behaviour>(name)
      .template Field<std::vector<Ref<Transform>>>("pointArray", &T::pointArray)
      .template Field<std::vector<Ref<Transform>>>("displayArray", &T::displayArray)
      .template Field<Ref<DrawLineManager>>("drawLineManager", &T::drawLineManager)
      .template Field<Ref<Transform>>("dragItemSlot", &T::dragItemSlot)
      .template Field<Ref<DragItem>>("dragItem", &T::dragItem)
      .template Field<Ref<Transform>>("jianDaoMoveSlot", &T::jianDaoMoveSlot);
}
}  // namespace

static const auto kRegDragDrawLineItemAnim =
    engine::Register<DragDrawLineItemAnim, DragItemAnimLauncher>("DragDrawLineItemAnim")
        .Field("imgNew", &DragDrawLineItemAnim::imgNew)
        .Field("animTime", &DragDrawLineItemAnim::animTime);
static const auto kRegDragDrawLineManager2 =
    RegisterManager<DragDrawLineManager2>("DragDrawLineManager2")
        .Field<Ref<JianDaoCtrl>>("jianDaoCtrl", &DragDrawLineManager2::jianDaoCtrl)
        .Field<Ref<ViewItemDisplay>>("gongJuView", &DragDrawLineManager2::gongJuView)
        .Field<int>("index", &DragDrawLineManager2::index)
        .Field<float>("animTime", &DragDrawLineManager2::animTime)
        .Field<engine::Event<>>("finEvent", &DragDrawLineManager2::finEvent)
        .Method("Play", &DragDrawLineManager2::Play)
        .Method("AddScore", &DragDrawLineManager2::AddScore)
        .Method("End", &DragDrawLineManager2::End)
        .Method("Finish", &DragDrawLineManager2::Finish);
// animTime is left out here because Start gives these points kHold instead.
static const auto kRegDragDrawLineManager3 =
    RegisterManager<DragDrawLineManager3>("DragDrawLineManager3")
        .Field<Ref<engine::GameObject>>("dragItemAnimCtrl", &DragDrawLineManager3::dragItemAnimCtrl)
        .Field<Ref<ViewItemDisplay>>("gongJuView", &DragDrawLineManager3::gongJuView)
        .Field<int>("index", &DragDrawLineManager3::index)
        .Field<engine::Event<>>("finEvent", &DragDrawLineManager3::finEvent)
        .Method("Play", &DragDrawLineManager3::Play)
        .Method("AddScore", &DragDrawLineManager3::AddScore)
        .Method("End", &DragDrawLineManager3::End)
        .Method("Finish", &DragDrawLineManager3::Finish);

}  // namespace game
