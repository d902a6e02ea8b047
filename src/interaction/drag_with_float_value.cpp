/*
 * Counts units of tool work up to 1 and runs the end of the step. Both components go the same way:
 * FloatValueAdd raises floatValue, moves the shared bar through StepBar, tells listeners, fades
 * pictures and calls Finish once 1 is reached; Finish hides the bar and leaves the rest to
 * EndSequence. The second component adds guides and Play, which starts the tool's sequencer. A
 * missing bar or sequencer is logged and skipped, so the count goes on without it.
 */
#include "interaction/drag_with_float_value.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/follow_mouse.h"
#include "interaction/ui_interactive.h"
#include "platform/log.h"
#include "presentation/particle_manager.h"
#include "presentation/progress_bar.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

namespace {

Ref<ProgressBar> Bar() {
  if (!ProgressBar::Instance)
    engine::log::Error("value drag: the scene has no shared progress bar");
  return ProgressBar::Instance;
}

Ref<UIInteractiveManager> SequencerOf(const Ref<engine::Transform>& ui) {
  Ref<UIInteractiveManager> manager = ui ? ui->GetComponent<UIInteractiveManager>() : nullptr;
  if (!manager) engine::log::Error("value drag: UI carries no UIInteractiveManager");
  return manager;
}

// The bar at zero before the first step, then moved to the new value.
void StepBar(float before, float after) {
  Ref<ProgressBar> bar = Bar();
  if (!bar) return;
  // The exact test with 0 works because Start sets the value to 0 and each step adds 0.1, so only
  // the first step begins there.
  if (before == 0) bar->ShowWithZero();
  bar->UpdateValue(after, DragWithFloatValue::kBarTime);
}

// The end shared by both: the small success half a second later, the sequencer moved on a
// second later and again `gap` seconds after that, with the finish message and event.
template <class S>
void EndSequence(S& s, Ref<engine::Transform> effectAt, float gap) {
  // The places for the effect are copied into the callback, so effect and sound do not depend on
  // the component still being there.
  Ref<engine::GameObject> fallback = s.triggerActivation;
  MyDelayCall::Run(DragWithFloatValue::kEffectDelay, [effectAt, fallback] {
    if (effectAt)
      ParticleManager::SmallSuccess(*effectAt);
    else if (fallback)
      ParticleManager::SmallSuccess(*fallback);
    MyPlaySound::SmallSuccess();
  });
  Ref<S> self = &s;
  // With a gap of 2 the effect comes at 0.5 s, the first advance at 1 s, and the second, with the
  // message and event, at 3 s. If the component goes before that, its remaining steps are dropped;
  // a missing sequencer skips only the advances.
  MyDelayCall::Run(DragWithFloatValue::kAdvanceDelay, [self, gap] {
    if (!self) return;
    if (Ref<UIInteractiveManager> manager = SequencerOf(self->UI)) manager->PlayNext();
    MyDelayCall::Run(gap, [self] {
      if (!self) return;
      if (Ref<UIInteractiveManager> manager = SequencerOf(self->UI)) manager->PlayNext();
      self->finMsg.SendMessage();
      self->finEvent.Invoke();
    });
  });
}

}  // namespace

// ---- DragWithFloatValue ----

void DragWithFloatValue::Start() {
  // The look set below belongs to value 0: hidden for a picture that fades in, full for one that
  // fades out. With changeDisplayWhenStart off, the scene's own look stays until the first step.
  floatValue = 0;
  if (changeDisplayWhenStart && targetItem)
    MyWidget::FadeWithRay(targetItem, isToDisplay ? 0.0f : 1.0f, 0);
}

void DragWithFloatValue::FloatValueAdd() {
  // Done: a further unit of work must not finish the step again.
  if (floatValue >= 1) return;
  const float before = floatValue;
  // Ten float additions of 0.1f end a little above 1 (about 1.0000001), so the tenth call
  // finishes, and listeners receive that value. The third call goes from 0.2 to 0.3 and fades an
  // outgoing picture to 0.7.
  floatValue += kStep;
  StepBar(before, floatValue);
  valueChangeEvent.Invoke(floatValue);
  if (targetItem) MyWidget::Fade(targetItem, isToDisplay ? floatValue : 1 - floatValue, kFadeTime);
  if (floatValue >= 1) Finish();
}

// Keeps no flag of its own: the guard is in FloatValueAdd, so each direct call schedules another
// end sequence.
void DragWithFloatValue::Finish() {
  if (Ref<ProgressBar> bar = Bar()) bar->Hide(false);
  EndSequence(*this, targetItem, finMsgDelayTime);
}

// ---- DragWithFloatValue2 ----

void DragWithFloatValue2::Start() {
  floatValue = 0;
  // DragItem is this component's field here, the tool's transform, not the class of that name.
  Ref<FollowMouse> follow =
      DragItem ? DragItem->GetComponentInChildren<FollowMouse>(true) : nullptr;
  if (follow) {
    Ref<DragWithFloatValue2> self = this;
    follow->dragStartEvent.AddListener([self] {
      if (self && self->guideView) self->guideView->Show(true);
    });
    follow->dragEndEvent.AddListener([self] {
      if (self && self->guideView) self->guideView->Hide(true);
    });
  } else {
    engine::log::Error("DragWithFloatValue2: no FollowMouse below the tool of " +
                       gameObject().name());
  }
  if (guideUI) SceneObjectTools::SetActive(guideUI, false);
}

void DragWithFloatValue2::Play() {
  // FloatValueAdd does not test isPlaying, so work done before Play counts as well.
  isPlaying = true;
  if (Ref<ViewItemDisplay> display = GetComponent<ViewItemDisplay>()) {
    display->Show(true);
    Ref<DragWithFloatValue2> self = this;
    // With a display the sequencer waits 0.8 s for it to show; guideUI below does not wait.
    MyDelayCall::Run(kPlayDelay, [self] {
      if (!self) return;
      if (Ref<UIInteractiveManager> manager = SequencerOf(self->UI)) manager->Play();
    });
  } else if (Ref<UIInteractiveManager> manager = SequencerOf(UI)) {
    manager->Play();
  }
  if (guideUI) SceneObjectTools::SetActive(guideUI, true);
}

void DragWithFloatValue2::FloatValueAdd() {
  if (floatValue >= 1) return;
  const float before = floatValue;
  floatValue += DragWithFloatValue::kStep;
  StepBar(before, floatValue);
  valueChangeEvent.Invoke(floatValue);
  // Start gives these lists no opening look, so the first step fades them to 0.1 and 0.9 from
  // whatever the scene shows.
  for (const Ref<engine::Transform>& item : displayItems)
    MyWidget::Fade(item, floatValue, DragWithFloatValue::kFadeTime);
  for (const Ref<engine::Transform>& item : hideItems)
    MyWidget::Fade(item, 1 - floatValue, DragWithFloatValue::kFadeTime);
  if (floatValue < 1) return;
  // The final active state is set right after the last fades were started, without waiting out
  // their 0.1 s.
  for (const Ref<engine::Transform>& item : displayItems)
    SceneObjectTools::SetActive(item, true);
  for (const Ref<engine::Transform>& item : hideItems)
    SceneObjectTools::SetActive(item, false);
  Finish();
}

void DragWithFloatValue2::Finish() {
  if (hideWhenFinish)
    if (Ref<ViewItemDisplay> display = GetComponent<ViewItemDisplay>()) display->Hide(true);
  isPlaying = false;
  // The tool may still be held at the last step, so the release that would hide the guide may not
  // have come yet.
  if (guideView) guideView->Hide(true);
  if (guideUI) SceneObjectTools::SetActive(guideUI, false);
  if (Ref<ProgressBar> bar = Bar()) {
    // The bar is hidden 0.2 s later, the time it takes to move, so it can fill up first. A direct
    // call of Finish below 1 also ends on a full bar.
    bar->UpdateValue(1, DragWithFloatValue::kBarTime);
    MyDelayCall::Run(kBarHideDelay, [bar] {
      if (bar) bar->Hide(false);
    });
  }
  EndSequence(*this, targetPos, finMsgDelayTime);
}

static const auto kRegDragWithFloatValue =
    engine::Register<DragWithFloatValue, engine::Behaviour>("DragWithFloatValue")
        .Field("UI", &DragWithFloatValue::UI)
        .Field("targetItem", &DragWithFloatValue::targetItem)
        .Field("isToDisplay", &DragWithFloatValue::isToDisplay)
        .Field("changeDisplayWhenStart", &DragWithFloatValue::changeDisplayWhenStart)
        .Field("finMsg", &DragWithFloatValue::finMsg)
        .Field("finEvent", &DragWithFloatValue::finEvent)
        .Field("finMsgDelayTime", &DragWithFloatValue::finMsgDelayTime)
        .Field("valueChangeEvent", &DragWithFloatValue::valueChangeEvent)
        .Field("triggerActivation", &DragWithFloatValue::triggerActivation)
        .Field("floatValue", &DragWithFloatValue::floatValue)
        .Method("FloatValueAdd", &DragWithFloatValue::FloatValueAdd)
        .Method("Finish", &DragWithFloatValue::Finish);

static const auto kRegDragWithFloatValue2 =
    engine::Register<DragWithFloatValue2, engine::Behaviour>("DragWithFloatValue2")
        .Field("UI", &DragWithFloatValue2::UI)
        .Field("DragItem", &DragWithFloatValue2::DragItem)
        .Field("targetPos", &DragWithFloatValue2::targetPos)
        .Field("displayItems", &DragWithFloatValue2::displayItems)
        .Field("hideItems", &DragWithFloatValue2::hideItems)
        .Field("guideView", &DragWithFloatValue2::guideView)
        .Field("guideUI", &DragWithFloatValue2::guideUI)
        .Field("hideWhenFinish", &DragWithFloatValue2::hideWhenFinish)
        .Field("finMsg", &DragWithFloatValue2::finMsg)
        .Field("finEvent", &DragWithFloatValue2::finEvent)
        .Field("finMsgDelayTime", &DragWithFloatValue2::finMsgDelayTime)
        .Field("valueChangeEvent", &DragWithFloatValue2::valueChangeEvent)
        .Field("triggerActivation", &DragWithFloatValue2::triggerActivation)
        .Field("isPlaying", &DragWithFloatValue2::isPlaying)
        .Field("floatValue", &DragWithFloatValue2::floatValue)
        .Method("Play", &DragWithFloatValue2::Play)
        .Method("FloatValueAdd", &DragWithFloatValue2::FloatValueAdd)
        .Method("Finish", &DragWithFloatValue2::Finish);

}  // namespace game
