/*
 * Runs the pass that follows an item's arrival on its target: snap, fade out, report, then home
 * again for another pass or the finish. The steps are chained by nested delayed calls, from Action
 * to AfterFade, and the callbacks test their captured Ref again because the object may be
 * destroyed during the wait. The first component subscribes Action to the item's trigger and
 * counts passes down in triggerTime; the display form makes one pass per Action call and swaps
 * scene objects at its end.
 */
#include "interaction/drag_item_trigger_1time.h"

#include <memory>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/item_action_trigger.h"
#include "platform/log.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {
using engine::Ref;

// Shows the object's display and arms the item after `delay`, or arms it at once without one.
void ShowAndArm(engine::GameObject& go, const Ref<DragItem>& item, double delay) {
  if (Ref<ViewItemDisplay> view = go.GetComponent<ViewItemDisplay>()) {
    view->Show();
    // The display gets time to appear before the item is armed. The item is tested when the call
    // fires, since it may be gone by then.
    MyDelayCall::Run(delay, [item] {
      if (item) item->Play();
    });
  } else if (item) {
    item->Play();
  }
}

void Fade(engine::GameObject& go, float value, float duration) {
  MyWidget::Fade(Ref<engine::GameObject>(&go), value, duration);
}
}  // namespace

// ---- DragItemTrigger1Time ----

Ref<DragItem> DragItemTrigger1Time::dragItem() {
  if (!m_dragItem) m_dragItem = GetComponent<DragItem>();
  return m_dragItem;
}

// Without an item or its trigger neither listener is added, so arrivals start no pass and the
// finish count stays at 0.
void DragItemTrigger1Time::Awake() {
  Ref<DragItem> item = dragItem();
  if (!item) {
    engine::log::Error(kNoItemLog);
    return;
  }
  Ref<ItemActionTrigger> trigger = item->GetItemActionTrigger();
  if (!trigger) {
    engine::log::Error(kNoTriggerLog);
    return;
  }
  Ref<DragItemTrigger1Time> self = this;
  trigger->triggerEvent.AddListener([self](Ref<engine::GameObject>) {
    if (self) self->Action();
  });
  item->finEvent.AddListener([self] {
    if (self) ++self->itemFinishes_;
  });
}

void DragItemTrigger1Time::ChangeTarget(const Ref<engine::GameObject>& target) {
  // Stored before the item check, so triggerPos changes even when the item is missing. A null
  // target clears it and passes null on to the item.
  triggerPos = target ? &target->transform() : nullptr;
  if (!dragItem()) {
    engine::log::Error(kChangeTargetLog);
    return;
  }
  dragItem()->ChangeTarget(triggerPos);
}

void DragItemTrigger1Time::Play() {
  ShowAndArm(gameObject(), dragItem(), kArmDelay);
}

// With fadeTime 0.5 the snap lasts until 0.25 s and the fade until 0.75 s, and then AfterFade
// runs. Without an item the pass does not start, so nothing is reported or counted.
void DragItemTrigger1Time::Action() {
  Ref<DragItem> item = dragItem();
  if (!item) return;
  item->MoveTo(triggerPos, kSnapTime, true);
  Ref<DragItemTrigger1Time> self = this;
  // Taken at the start of the pass and carried by value through both delays, so that AfterFade can
  // compare it with the count at the end.
  const int finishesAtStart = itemFinishes_;
  MyDelayCall::Run(kSnapTime, [self, finishesAtStart] {
    if (!self) return;
    Fade(self->gameObject(), 0, self->fadeTime);
    MyDelayCall::Run(self->fadeTime, [self, finishesAtStart] {
      if (self) self->AfterFade(finishesAtStart);
    });
  });
}

// triggerTime counts the passes left: from 3, the first two leave 2 and 1 and go round again, the
// third leaves 0 and finishes. Only an exact 0 finishes; a start value of 0 goes to -1, so another
// pass follows. Listeners run before the countdown and still see the old number.
void DragItemTrigger1Time::AfterFade(int finishesAtStart) {
  Ref<DragItem> item = dragItem();
  actionMsg.SendMessage();
  triggerEvent.Invoke();
  --triggerTime;
  if (!item) return;
  // The item goes home while it is faded out, so the jump is not seen.
  item->BackHomeSetting(0);
  if (triggerTime != 0) {
    // The arrival took the target off the item's list, so it is set again here. triggerPos is read
    // after the reports, so a target changed by a listener counts for the next pass.
    item->ChangeTarget(triggerPos);
    Fade(gameObject(), 1, fadeTime);
    return;
  }
  // A release during the pass may have finished the item already (its target had left the
  // list at the arrival); finishing it again would repeat finMsg and finEvent.
  if (itemFinishes_ == finishesAtStart) item->PlayNext();
  // Destroying wins when both flags are set. With neither, the finished item becomes visible again
  // at home.
  if (IsDestoryWhenFinish) {
    engine::Destroy(gameObject(), kDestroyDelay);
  } else if (IsHideWhenFinish) {
    MyWidget::FadeWithRay(Ref<engine::Component>(this), 0, 0);
  } else {
    Fade(gameObject(), 1, fadeTime);
  }
}

void DragItemTrigger1Time::ShowMark(std::function<void()> action) {
  if (dragItem()) dragItem()->ShowMark();
  // The action does not depend on the item: it runs after 2.5 s even if no mark could be shown. An
  // empty one is skipped.
  if (action) MyDelayCall::Run(kMarkActionDelay, std::move(action));
}

void DragItemTrigger1Time::ShowGuideLoop() {
  if (dragItem()) dragItem()->ShowGuideLoop();
}

void DragItemTrigger1Time::HideGuideLoop() {
  if (dragItem()) dragItem()->HideGuideLoop();
}

// ---- DragItemTrigger1Time_Display ----

Ref<DragItem> DragItemTrigger1Time_Display::Item() {
  Ref<DragItem> item = GetComponent<DragItem>();
  if (!item)
    engine::log::Error("DragItemTrigger1Time_Display: no DragItem on " + gameObject().name());
  return item;
}

void DragItemTrigger1Time_Display::Start() {
  SceneObjectTools::SetActive(goNew, false);
  if (!guide) return;
  SceneObjectTools::SetActive(guide, false);
  Ref<DragItem> item = Item();
  if (!item) return;
  // The listeners hold the guide found here, so a guide assigned later is not followed. Without a
  // guide the item is not even looked up.
  Ref<engine::Transform> hint = guide;
  item->ChildActionStartEvent.AddListener([hint] { SceneObjectTools::SetActive(hint, true); });
  item->ChildActionStopEvent.AddListener([hint] { SceneObjectTools::SetActive(hint, false); });
}

void DragItemTrigger1Time_Display::ChangeTarget(const Ref<engine::GameObject>& target) {
  goNew = target;
  triggerPos = target ? &target->transform() : nullptr;
  if (Ref<DragItem> item = Item()) item->ChangeTarget(triggerPos);
}

void DragItemTrigger1Time_Display::Play() {
  ShowAndArm(gameObject(), Item(), kArmDelay);
}

// Nothing in this class subscribes Action to the item's arrival, so a caller has to start the
// pass.
void DragItemTrigger1Time_Display::Action() {
  Ref<DragItem> item = Item();
  if (!item) return;
  item->MoveTo(triggerPos, kSnapTime, true);
  Ref<DragItemTrigger1Time_Display> self = this;
  MyDelayCall::Run(kSnapTime, [self] {
    if (!self) return;
    Fade(self->gameObject(), 0, self->fadeTime);
    if (!self->soundName.empty()) MyPlaySound::Play(self->soundName);
    MyDelayCall::Run(self->fadeTime, [self] {
      if (self) self->AfterFade();
    });
  });
}

void DragItemTrigger1Time_Display::AfterFade() {
  actionMsg.SendMessage();
  triggerEvent.Invoke();
  // The finish comes a second later, also when the object (and this component) is gone by then:
  // the event and its listeners go with the delayed call.
  auto fin = std::make_shared<engine::Event<>>();
  // `fin` takes over the listeners only when the object is destroyed; otherwise it stays empty and
  // Finish raises finEvent. The lines after Destroy still read goNew, goHide and liZi from this
  // component, so they rely on it outliving this call.
  if (IsDestoryWhenFinish) {
    *fin = std::move(finEvent);
    engine::Destroy(gameObject());
  } else {
    if (Ref<DragItem> item = Item()) {
      item->BackHomeSetting(0);
      item->PlayNext();
    }
    Fade(gameObject(), 1, fadeTime);
  }
  if (goNew) {
    SceneObjectTools::SetActive(goNew, true);
    if (Ref<ViewItemDisplay> view = goNew->GetComponent<ViewItemDisplay>()) view->Show();
  }
  SceneObjectTools::SetActive(goHide, false);
  if (liZi) {
    SceneObjectTools::SetActive(liZi, true);
    liZi->Play();
  }
  Ref<DragItemTrigger1Time_Display> self = this;
  MyDelayCall::Run(kFinishDelay, [self, fin] {
    if (self)
      self->Finish();
    else
      fin->Invoke();
  });
}

void DragItemTrigger1Time_Display::ShowMark(std::function<void()> action) {
  if (Ref<DragItem> item = Item()) item->ShowMark();
  if (action) MyDelayCall::Run(kMarkActionDelay, std::move(action));
}

void DragItemTrigger1Time_Display::ShowGuideLoop() {
  if (Ref<DragItem> item = Item()) item->ShowGuideLoop();
}

void DragItemTrigger1Time_Display::HideGuideLoop() {
  if (Ref<DragItem> item = Item()) item->HideGuideLoop();
}

// ---- Registration ----

static const auto kRegDragItemTrigger1Time =
    engine::Register<DragItemTrigger1Time, engine::Behaviour>("DragItemTrigger1Time")
        .Field("IsDestoryWhenFinish", &DragItemTrigger1Time::IsDestoryWhenFinish)
        .Field("IsHideWhenFinish", &DragItemTrigger1Time::IsHideWhenFinish)
        .Field("actionMsg", &DragItemTrigger1Time::actionMsg)
        .Field("triggerEvent", &DragItemTrigger1Time::triggerEvent)
        .Field("fadeTime", &DragItemTrigger1Time::fadeTime)
        .Field("triggerTime", &DragItemTrigger1Time::triggerTime)
        .Field("triggerPos", &DragItemTrigger1Time::triggerPos)
        .Field("m_dragItem", &DragItemTrigger1Time::m_dragItem)
        .Method("ChangeTarget", &DragItemTrigger1Time::ChangeTarget)
        .Method("Play", &DragItemTrigger1Time::Play)
        .Method("Action", &DragItemTrigger1Time::Action)
        .Method("ShowGuideLoop", &DragItemTrigger1Time::ShowGuideLoop)
        .Method("HideGuideLoop", &DragItemTrigger1Time::HideGuideLoop);

// The registered names are strings of their own, so renaming a member does not change them.
static const auto kRegDragItemTrigger1TimeDisplay =
    engine::Register<DragItemTrigger1Time_Display, engine::Behaviour>(
        "DragItemTrigger1Time_Display")
        .Field("IsDestoryWhenFinish", &DragItemTrigger1Time_Display::IsDestoryWhenFinish)
        .Field("actionMsg", &DragItemTrigger1Time_Display::actionMsg)
        .Field("triggerEvent", &DragItemTrigger1Time_Display::triggerEvent)
        .Field("fadeTime", &DragItemTrigger1Time_Display::fadeTime)
        .Field("goNew", &DragItemTrigger1Time_Display::goNew)
        .Field("goHide", &DragItemTrigger1Time_Display::goHide)
        .Field("soundName", &DragItemTrigger1Time_Display::soundName)
        .Field("liZi", &DragItemTrigger1Time_Display::liZi)
        .Field("triggerPos", &DragItemTrigger1Time_Display::triggerPos)
        .Field("guide", &DragItemTrigger1Time_Display::guide)
        .Field("finEvent", &DragItemTrigger1Time_Display::finEvent)
        .Method("ChangeTarget", &DragItemTrigger1Time_Display::ChangeTarget)
        .Method("Play", &DragItemTrigger1Time_Display::Play)
        .Method("Action", &DragItemTrigger1Time_Display::Action)
        .Method("Finish", &DragItemTrigger1Time_Display::Finish)
        .Method("ShowGuideLoop", &DragItemTrigger1Time_Display::ShowGuideLoop)
        .Method("HideGuideLoop", &DragItemTrigger1Time_Display::HideGuideLoop);

}  // namespace game
