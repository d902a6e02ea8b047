/*
 * Runs a stage in which tools below DragItemParent are dragged over targets below TargetParent.
 * Start shuts the tools' input; Play reopens it, starts the tools' UIInteractiveManager sequences,
 * enables the target colliders and hooks the ending to the StepFinish on the same object. The two
 * step classes share this work through templates that read same-named fields, so most of their
 * members only forward. StepFinish then drives the stage: its check event brings arrows or the
 * next tool, its finish event hides the step or switches its parents off. RepeatedlyDragItem
 * stands apart and ties a tool's glow to the drag events of a FollowMouse.
 */
#include "interaction/repeatedly_drag.h"

#include "core/delay_call.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/follow_mouse.h"
#include "interaction/pointer_down.h"
#include "interaction/step_pieces.h"
#include "platform/canvas.h"
#include "platform/delayed_call.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/ui_widgets.h"
#include "presentation/guide.h"
#include "presentation/view_display.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;
using Text = RepeatedlyDragText;

namespace {

// The work both step classes share, on their own (same-named) fields.

template <class S>
Ref<StepFinish> StepFinishOf(const S& s) {
  // The `template` keyword is needed because `s` has a dependent type; without it the `<` would be
  // read as less-than.
  return s.template GetComponent<StepFinish>();
}

// Same lookup, but a missing StepFinish is logged with the object's name. The result can still be
// null, so callers test it.
template <class S>
Ref<StepFinish> NeedStepFinish(const S& s) {
  Ref<StepFinish> finish = StepFinishOf(s);
  if (!finish) engine::log::Error(Text::kNoStepFinishLog + s.gameObject().name());
  return finish;
}

// Shut until Play; with GuideWhen, arrows after every finish check.
template <class S>
void CloseStage(S& s) {
  // The group is added when the parent has none, because OpenInput only looks for an existing one
  // and would otherwise find nothing to reopen.
  if (s.DragItemParent)
    MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(s.DragItemParent)
        ->set_blocksRaycasts(false);
  else
    engine::log::Error("no DragItemParent on " + s.gameObject().name());
  // The arrows are hooked from Start and not from Play, so playing the step again does not add a
  // second arrow listener.
  if (!s.GuideWhen) return;
  if (Ref<StepFinish> finish = NeedStepFinish(s)) {
    Ref<S> self = &s;
    finish->checkEvent.AddListener([self] {
      if (self) self->ShowGuide();
    });
  }
}

// Everything of Play but the release of the tools, which comes between the first two steps.
template <class S>
void OpenInput(S& s) {
  // Lifts the block set by CloseStage. A missing parent is passed over in silence here, since
  // CloseStage has already logged it.
  if (s.DragItemParent)
    if (auto group = s.DragItemParent->template GetComponent<engine::CanvasGroup>())
      group->set_blocksRaycasts(true);
}

// Last part of Play, after the tools' managers have been started: the optional hint glow, the
// targets, the panels, then the listeners for the ending.
template <class S>
void OpenStage(S& s) {
  if (s.useAnim) s.AnimPlay();
  if (s.TargetParent) {
    for (const Ref<engine::Collider2D>& collider :
         s.TargetParent->template GetComponentsInChildren<engine::Collider2D>()) {
      // A target without a CanvasGroup only gets its collider enabled; no group is added for it.
      collider->set_enabled(true);
      if (auto group = collider->template GetComponent<engine::CanvasGroup>())
        group->set_blocksRaycasts(true);
    }
  }
  // Both displays are optional, and a step that carries both shows both.
  if (auto panel = s.template GetComponent<ViewDisplay>()) panel->Show();
  if (auto item = s.template GetComponent<ViewItemDisplay>()) item->Show();
  // The silent lookup is used on purpose: without a StepFinish the stage still opens, it just gets
  // no listeners for its ending.
  Ref<StepFinish> finish = StepFinishOf(s);
  if (!finish) return;
  // Added again by every Play, as scenes have always had it.
  Ref<S> self = &s;
  // The two flags are independent. With both set, HideSelf only starts its one-second delay, so
  // the parents picked by disableDrag and disableTarget are already inactive when the step hides.
  if (s.closeWhenFinish)
    finish->finishEvent.AddListener([self] {
      if (self) self->HideSelf();
    });
  if (s.unRayWhenFinish)
    finish->finishEvent.AddListener([self] {
      if (self) self->UnRaySelf();
    });
}

// Returns a reference, so a listener added through it lands on the StepFinish's own event. Without
// a StepFinish the step's own finEvent stands in, which keeps the reference valid.
template <class S>
engine::Event<>& FinEventOf(S& s) {
  if (Ref<StepFinish> finish = NeedStepFinish(s)) return finish->finishEvent;
  return s.finEvent;
}

// Overwrites the whole event of the StepFinish, including listeners that OpenStage put there, so
// set it before Play. Without a StepFinish the value is dropped after the log line.
template <class S>
void ReplaceFinEvent(S& s, engine::Event<> value) {
  if (Ref<StepFinish> finish = NeedStepFinish(s)) finish->finishEvent = std::move(value);
}

// Returns the message by value, unlike FinEventOf: changing the result does nothing until it is
// handed to ReplaceFinMsg. Without a StepFinish it is a default message.
template <class S>
MyMessage FinMsgOf(const S& s) {
  if (Ref<StepFinish> finish = NeedStepFinish(s)) return finish->finishMessage;
  return {};
}

// Stores the message on the StepFinish, where FinMsgOf reads it back; with no StepFinish nothing
// is kept.
template <class S>
void ReplaceFinMsg(S& s, MyMessage value) {
  if (Ref<StepFinish> finish = NeedStepFinish(s)) finish->finishMessage = std::move(value);
}

// Hands the ending to the StepFinish. The step does not hide itself here; that happens through the
// listeners Play has added to the finish event.
template <class S>
void FinishNow(S& s) {
  if (Ref<StepFinish> finish = NeedStepFinish(s)) finish->Finish();
}

// isAnimPlaying makes a second call do nothing until AnimStopAll has run, so the tools are not
// told twice. The flag is set even when the parent has no children.
template <class S>
void AnimPlayAll(S& s) {
  if (s.isAnimPlaying || !s.DragItemParent) return;
  s.isAnimPlaying = true;
  for (const Ref<engine::Transform>& child :
       MethodExtensionForTransform::GetAllChild(*s.DragItemParent))
    s.ItemAnimPlay(*child);
}

// Counterpart of AnimPlayAll: without an earlier start the flag is false and no tool is told
// anything.
template <class S>
void AnimStopAll(S& s) {
  if (!s.isAnimPlaying || !s.DragItemParent) return;
  s.isAnimPlaying = false;
  for (const Ref<engine::Transform>& child :
       MethodExtensionForTransform::GetAllChild(*s.DragItemParent))
    s.ItemAnimStop(*child);
}

// The message goes to the object that carries the UIInteractiveManager, or failing that the
// DragItem, which may lie below `item`. RepeatedlyDragItem registers a method under this message
// name.
void SendItemAnimPlay(engine::Transform& item) {
  Ref<engine::Component> target = item.GetComponentInChildren<UIInteractiveManager>();
  if (!target) target = item.GetComponentInChildren<DragItem>();
  if (target) target->gameObject().SendMessage(Text::kAnimPlay);
}

// An item with no UIInteractiveManager on or below it is skipped.
void SendItemAnimStop(engine::Transform& item) {
  if (auto manager = item.GetComponentInChildren<UIInteractiveManager>())
    manager->gameObject().SendMessage(Text::kAnimStop, {}, engine::SendOptions::RequireReceiver);
}

// Arrows, half a second later, at every tool that still has a sequence and is not faded out.
template <class S>
void ShowArrows(S& s) {
  // Only the parent is captured, not the step, so the arrows depend on the tools still existing
  // after the delay and not on the step.
  Ref<engine::Transform> parent = s.DragItemParent;
  engine::delayed::Run(Text::kGuideDelay, [parent] {
    if (!parent) return;
    for (const Ref<engine::Transform>& child : MethodExtensionForTransform::GetAllChild(*parent)) {
      if (!child->GetComponentInChildren<UIInteractiveManager>()) continue;
      // Alpha is read after the delay, from the child itself: a tool at 0.3 still gets its arrow,
      // one at 0 does not, and one without a CanvasGroup counts as visible.
      auto group = child->GetComponent<engine::CanvasGroup>();
      if (group && group->alpha() <= 0) continue;
      Guide::Instance()->CreateArrowAt(child);
    }
  });
}

// Hides the step kHideDelay (one second) after the call. The Ref is tested when the delay ends, as
// the step may be gone by then.
template <class S>
void HideLater(S& s) {
  Ref<S> self = &s;
  MyDelayCall::Run(Text::kHideDelay, [self] {
    if (self) self->Hide();
  });
}

// Switches whole objects off instead of only blocking their raycasts. Both flags default to false,
// so unRayWhenFinish alone changes nothing.
template <class S>
void UnRay(S& s) {
  if (s.disableDrag) SceneObjectTools::SetActive(s.DragItemParent, false);
  if (s.disableTarget) SceneObjectTools::SetActive(s.TargetParent, false);
}

}  // namespace

// ---- RepeatedlyDragItemToChange ----

void RepeatedlyDragItemToChange::Start() {
  CloseStage(*this);
}

void RepeatedlyDragItemToChange::Play() {
  OpenInput(*this);
  // The managers are looked up at every Play, so tools added below the parent after Start are
  // started too.
  if (DragItemParent)
    for (const Ref<UIInteractiveManager>& manager :
         DragItemParent->GetComponentsInChildren<UIInteractiveManager>())
      manager->Play();
  OpenStage(*this);
}

engine::Event<>& RepeatedlyDragItemToChange::GetFinEvent() {
  return FinEventOf(*this);
}
void RepeatedlyDragItemToChange::SetFinEvent(engine::Event<> value) {
  ReplaceFinEvent(*this, std::move(value));
}
MyMessage RepeatedlyDragItemToChange::finMsg() const {
  return FinMsgOf(*this);
}
void RepeatedlyDragItemToChange::set_finMsg(MyMessage value) {
  ReplaceFinMsg(*this, std::move(value));
}
void RepeatedlyDragItemToChange::Finish() {
  FinishNow(*this);
}
void RepeatedlyDragItemToChange::AnimPlay() {
  AnimPlayAll(*this);
}
// AnimPlayAll calls this for each child of DragItemParent. Calling it for a single tool leaves
// isAnimPlaying as it is.
void RepeatedlyDragItemToChange::ItemAnimPlay(engine::Transform& item) {
  SendItemAnimPlay(item);
}
void RepeatedlyDragItemToChange::AnimStop() {
  AnimStopAll(*this);
}
void RepeatedlyDragItemToChange::ItemAnimStop(engine::Transform& item) {
  SendItemAnimStop(item);
}
void RepeatedlyDragItemToChange::ShowGuide() {
  ShowArrows(*this);
}
void RepeatedlyDragItemToChange::HideSelf() {
  HideLater(*this);
}
void RepeatedlyDragItemToChange::UnRaySelf() {
  UnRay(*this);
}

// ---- RepeatedlyDragItemToChange_withGuide ----

void RepeatedlyDragItemToChange_withGuide::Start() {
  CloseStage(*this);
  // Every firing of checkEvent moves the order on by one tool. Without a StepFinish the order
  // advances only when PlayNext is called from elsewhere.
  if (isDragItemPlayInOrder) {
    if (Ref<StepFinish> finish = NeedStepFinish(*this)) {
      Ref<RepeatedlyDragItemToChange_withGuide> self = this;
      finish->checkEvent.AddListener([self] {
        if (self) self->PlayNext();
      });
    }
  }
  // A list filled in the scene wins; the lookup serves only an empty one. The list order is also
  // the order in which PlayNext releases the tools.
  if (dragManagers.empty() && DragItemParent)
    dragManagers = DragItemParent->GetComponentsInChildren<UIInteractiveManager>();
}

void RepeatedlyDragItemToChange_withGuide::Play() {
  OpenInput(*this);
  // In order, only the first tool is released here and the others wait for PlayNext; otherwise all
  // of them start together.
  if (isDragItemPlayInOrder) {
    if (!dragManagers.empty() && dragManagers.front()) dragManagers.front()->Play();
  } else {
    for (const Ref<UIInteractiveManager>& manager : dragManagers)
      if (manager) manager->Play();
  }
  OpenStage(*this);
}

// With three tools, Play starts index 0, the first two calls start indexes 1 and 2, and the third
// raises the index to 3, which is past the end and starts nothing. A null entry still uses up its
// turn.
void RepeatedlyDragItemToChange_withGuide::PlayNext() {
  ++dragItemIndex;
  if (dragItemIndex < static_cast<int>(dragManagers.size()))
    if (const Ref<UIInteractiveManager>& next =
            dragManagers[static_cast<std::size_t>(dragItemIndex)])
      next->Play();
}

engine::Event<>& RepeatedlyDragItemToChange_withGuide::GetFinEvent() {
  return FinEventOf(*this);
}
void RepeatedlyDragItemToChange_withGuide::SetFinEvent(engine::Event<> value) {
  ReplaceFinEvent(*this, std::move(value));
}
MyMessage RepeatedlyDragItemToChange_withGuide::finMsg() const {
  return FinMsgOf(*this);
}
void RepeatedlyDragItemToChange_withGuide::set_finMsg(MyMessage value) {
  ReplaceFinMsg(*this, std::move(value));
}
void RepeatedlyDragItemToChange_withGuide::Finish() {
  FinishNow(*this);
}
void RepeatedlyDragItemToChange_withGuide::AnimPlay() {
  AnimPlayAll(*this);
}
void RepeatedlyDragItemToChange_withGuide::ItemAnimPlay(engine::Transform& item) {
  SendItemAnimPlay(item);
}
void RepeatedlyDragItemToChange_withGuide::AnimStop() {
  AnimStopAll(*this);
}
void RepeatedlyDragItemToChange_withGuide::ItemAnimStop(engine::Transform& item) {
  SendItemAnimStop(item);
}
void RepeatedlyDragItemToChange_withGuide::ShowGuide() {
  ShowArrows(*this);
}
void RepeatedlyDragItemToChange_withGuide::HideSelf() {
  HideLater(*this);
}
void RepeatedlyDragItemToChange_withGuide::UnRaySelf() {
  UnRay(*this);
}

// ---- RepeatedlyDragItem ----

void RepeatedlyDragItem::Start() {
  // Only the pick-up listener is set here. The put-down listener comes from AnimPlay, so a tool
  // that was never told to glow does not begin to when it is dropped.
  follow_ = GetComponentInChildren<FollowMouse>();
  if (!follow_) return;
  Ref<RepeatedlyDragItem> self = this;
  follow_->dragStartEvent.AddListener([self] {
    if (self) self->AnimStop();
  });
}

void RepeatedlyDragItem::AnimPlay() {
  engine::log::Info(kAnimPlayLog);
  if (auto glow = GetComponent<ParticleGuide>()) glow->Play();
  // AnimPlay can be called before Start has filled follow_, so the lookup is repeated while it is
  // null.
  if (!follow_) follow_ = GetComponentInChildren<FollowMouse>();
  if (!follow_) return;
  // One subscription however often the glow is asked for.
  if (dragEndListener_) follow_->dragEndEvent.RemoveListener(dragEndListener_);
  // The returned id is kept so that the next AnimPlay can remove this subscription; 0 means that
  // none has been made yet.
  Ref<RepeatedlyDragItem> self = this;
  dragEndListener_ = follow_->dragEndEvent.AddListener([self] {
    if (self) self->AnimPlay();
  });
}

// The put-down listener stays subscribed, which is what brings the glow back after the drag.
void RepeatedlyDragItem::AnimStop() {
  engine::log::Info(kAnimStopLog);
  if (auto glow = GetComponent<ParticleGuide>()) glow->Stop();
}

// Runs during static initialisation. The overrides Play, GetFinEvent and SetFinEvent are not
// listed; UniversalGame is given as the base.
static const auto kRegRepeatedlyDragItemToChange =
    engine::Register<RepeatedlyDragItemToChange, UniversalGame>("RepeatedlyDragItemToChange")
        .Field("DragItemParent", &RepeatedlyDragItemToChange::DragItemParent)
        .Field("TargetParent", &RepeatedlyDragItemToChange::TargetParent)
        .Field("particlePrefab", &RepeatedlyDragItemToChange::particlePrefab)
        .Field("closeWhenFinish", &RepeatedlyDragItemToChange::closeWhenFinish)
        .Field("unRayWhenFinish", &RepeatedlyDragItemToChange::unRayWhenFinish)
        .Field("disableDrag", &RepeatedlyDragItemToChange::disableDrag)
        .Field("disableTarget", &RepeatedlyDragItemToChange::disableTarget)
        .Field("useAnim", &RepeatedlyDragItemToChange::useAnim)
        .Field("GuideWhen", &RepeatedlyDragItemToChange::GuideWhen)
        .Field("isAnimPlaying", &RepeatedlyDragItemToChange::isAnimPlaying)
        .Method("Finish", &RepeatedlyDragItemToChange::Finish)
        .Method("AnimPlay", &RepeatedlyDragItemToChange::AnimPlay)
        .Method("AnimStop", &RepeatedlyDragItemToChange::AnimStop)
        .Method("ShowGuide", &RepeatedlyDragItemToChange::ShowGuide)
        .Method("HideSelf", &RepeatedlyDragItemToChange::HideSelf)
        .Method("UnRaySelf", &RepeatedlyDragItemToChange::UnRaySelf);

// PlayNext is registered as well, so the order can be advanced by name and not only through
// checkEvent.
static const auto kRegRepeatedlyDragItemToChangeWithGuide =
    engine::Register<RepeatedlyDragItemToChange_withGuide, UniversalGame>(
        "RepeatedlyDragItemToChange_withGuide")
        .Field("DragItemParent", &RepeatedlyDragItemToChange_withGuide::DragItemParent)
        .Field("dragManagers", &RepeatedlyDragItemToChange_withGuide::dragManagers)
        .Field("TargetParent", &RepeatedlyDragItemToChange_withGuide::TargetParent)
        .Field("GuideParent", &RepeatedlyDragItemToChange_withGuide::GuideParent)
        .Field("particlePrefab", &RepeatedlyDragItemToChange_withGuide::particlePrefab)
        .Field("closeWhenFinish", &RepeatedlyDragItemToChange_withGuide::closeWhenFinish)
        .Field("unRayWhenFinish", &RepeatedlyDragItemToChange_withGuide::unRayWhenFinish)
        .Field("isDragItemPlayInOrder",
               &RepeatedlyDragItemToChange_withGuide::isDragItemPlayInOrder)
        .Field("disableDrag", &RepeatedlyDragItemToChange_withGuide::disableDrag)
        .Field("disableTarget", &RepeatedlyDragItemToChange_withGuide::disableTarget)
        .Field("useAnim", &RepeatedlyDragItemToChange_withGuide::useAnim)
        .Field("GuideWhen", &RepeatedlyDragItemToChange_withGuide::GuideWhen)
        .Field("dragItemIndex", &RepeatedlyDragItemToChange_withGuide::dragItemIndex)
        .Field("isAnimPlaying", &RepeatedlyDragItemToChange_withGuide::isAnimPlaying)
        .Method("Finish", &RepeatedlyDragItemToChange_withGuide::Finish)
        .Method("AnimPlay", &RepeatedlyDragItemToChange_withGuide::AnimPlay)
        .Method("AnimStop", &RepeatedlyDragItemToChange_withGuide::AnimStop)
        .Method("ShowGuide", &RepeatedlyDragItemToChange_withGuide::ShowGuide)
        .Method("HideSelf", &RepeatedlyDragItemToChange_withGuide::HideSelf)
        .Method("UnRaySelf", &RepeatedlyDragItemToChange_withGuide::UnRaySelf)
        .Method("PlayNext", &RepeatedlyDragItemToChange_withGuide::PlayNext);

// AnimPlay and AnimStop must keep these names, since SendItemAnimPlay and SendItemAnimStop address
// them by the strings in RepeatedlyDragText.
static const auto kRegRepeatedlyDragItem =
    engine::Register<RepeatedlyDragItem, engine::Behaviour>("RepeatedlyDragItem")
        .Field("isFinish", &RepeatedlyDragItem::isFinish)
        .Field("actionMessage", &RepeatedlyDragItem::actionMessage)
        .Method("AnimPlay", &RepeatedlyDragItem::AnimPlay)
        .Method("AnimStop", &RepeatedlyDragItem::AnimStop)
        .Method("Play", &RepeatedlyDragItem::Play);

}  // namespace game
