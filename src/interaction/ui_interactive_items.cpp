/*
 * Supplies the concrete steps of a sequence, plus guides that prompt the user and a switcher
 * between panels. A step starts its work in SetEnable(true) or Play and calls NextStep when done:
 * at once, when a tween completes, on a click or through an outside call. SetEnable(false) arrives
 * after a normal advance and also when the sequencer restarts or finishes, so fades, position
 * resets and click listeners are ended there without advancing. The guides can follow a
 * sequencer's isPlaying, and their Play holds back while mouse button 0 is down.
 */
#include "interaction/ui_interactive_items.h"

#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/screen_camera.h"
#include "platform/ui_tweens.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;
using engine::Vec3;

namespace {

bool PointerHeld() {
  return engine::Input::GetMouseButton(0);
}

float Now() {
  return static_cast<float>(engine::Time::time());
}

}  // namespace

// ---- UIInteractiveTriggerItem ----

void UIInteractiveTriggerItem::SendEvent() {
  // RequireReceiver asks for an error when no component handles the name, instead of a silent
  // miss.
  if (triggerGO) triggerGO->SendMessage(triggerEventName, {}, engine::SendOptions::RequireReceiver);
}

// ---- UIItemFade ----

void UIItemFade::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  Ref<engine::GameObject> target = This();
  if (value) {
    auto group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(target);
    Ref<UIItemFade> self(this);
    tweener = engine::tweens::FadeTo(*group, 0, kFadeTime).OnComplete([self] {
      if (!self) return;
      // Cleared before NextStep, because the sequencer then calls SetEnable(false) on this step,
      // which would take a tween still active for a fade cut short.
      self->tweener = {};
      self->NextStep();
    });
    // A canvas group's alpha does not reach particle systems, so their objects are switched off at
    // once.
    for (const auto& ps : target->GetComponentsInChildren<engine::ParticleSystem>())
      ps->gameObject().SetActive(false);
    return;
  }
  // A fade cut short ends where it was going, but without moving the sequence on: the sequencer
  // disables its steps when it restarts or finishes, and an advance then would skip a step.
  if (tweener.IsActive()) {
    tweener.Kill(false);
    tweener = {};
    MyWidget::FadeImmediate(target, 0);
  }
}

// ---- UIItemScale, UIItemSound ----

void UIItemScale::Play() {
  SetEnable(true);
  // Advances inside the same call: when Play returns, the sequencer has already disabled this step
  // and moved on.
  NextStep();
}

void UIItemSound::Play() {
  SetEnable(true);
  MyPlaySound::Play(soundName, 0);
  // The sound is started but not waited for; the next step begins while it plays.
  NextStep();
}

// ---- UIPosReset ----

void UIPosReset::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  if (value) {
    Ref<UIPosReset> self(this);
    // Local zero is the origin of the item's parent.
    tweener =
        engine::tweens::LocalMoveTo(This()->transform(), Vec3{}, kMoveTime).OnComplete([self] {
          if (!self) return;
          self->tweener = {};
          self->NextStep();
        });
    return;
  }
  // A move cut short stays where it is, whereas UIItemFade jumps to its end value. Killing without
  // completion also keeps NextStep from being called here.
  tweener.Kill(false);
  tweener = {};
}

// ---- CallExternalMethod ----

void CallExternalMethod::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  // The step does not advance by itself; the sequence waits until GoOn is called. The receiver may
  // do that from inside the message, as PlayNext allows nesting.
  if (value) messageInfo.SendMessage();
}

void CallExternalMethod::GoOn() {
  NextStep();
}

// ---- MoveOutScreen ----

void MoveOutScreen::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  if (!value) return;
  engine::Transform& t = This()->transform();
  const Vec3 p = t.position();
  // Screen pixels become world units: 1.5 widths of 1000 pixels at a factor of 0.01, for example,
  // would give 15. The screen width is used for vertical moves too.
  const float d = kScreenWidths * static_cast<float>(engine::Screen::width()) *
                  CoordinateConversion::UIDistance2World;
  Vec3 q = p;
  switch (direction) {
    case Direction::Left:
      q.x -= d;
      break;
    case Direction::Right:
      q.x += d;
      break;
    // World y grows upward: Up moves the object down, Down moves it up.
    case Direction::Up:
      q.y -= d;
      break;
    case Direction::Down:
      q.y += d;
      break;
    // The target stays at the start point, but the tween below still runs, so the step advances
    // after the usual time.
    case Direction::Null:
      break;
  }
  engine::log::Info(kLog);
  Ref<MoveOutScreen> self(this);
  auto next = [self] {
    if (self) self->NextStep();
  };
  // Moving out goes from p to q; moving in jumps to q and returns to p, which is why p is read
  // before anything moves. With p.x = 2 and d = 15, Left gives q.x = -13. Both ways end at z 0.
  if (isOut) {
    MyPlaySound::Play(kOutSound, 0);
    engine::tweens::MoveTo(t, {q.x, q.y, 0}, kMoveTime).OnComplete(next);
  } else {
    t.set_position({q.x, q.y, 0});
    MyPlaySound::Play(kInSound, 0);
    engine::tweens::MoveTo(t, {p.x, p.y, 0}, kMoveTime).OnComplete(next);
  }
}

// ---- ClickOneTime ----

void ClickOneTime::Init() {
  Ref<engine::GameObject> target = This();
  // A picture already on the target catches the clicks itself and is left unchanged.
  if (target->GetComponent<engine::Image>()) return;
  // An invisible picture, so that the empty area catches clicks.
  auto image = target->AddComponent<engine::Image>();
  engine::Color c = image->color();
  c.a = 0;
  image->set_color(c);
}

void ClickOneTime::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  Ref<engine::GameObject> target = This();
  auto group = target->GetComponent<engine::CanvasGroup>();
  Ref<ClickOneTime> self(this);
  auto handler = [self] {
    if (self) self->PointerDownEvent();
  };
  if (value) {
    if (group) group->set_blocksRaycasts(true);
    // The guide interval counts from the moment the step starts, not from an earlier run.
    lastClickTime = Now();
    // Either a press or a full button click counts. The component is stored along with the
    // listener id, so Unlisten removes it from the right source even if IsPointerDown has changed
    // since.
    if (IsPointerDown) {
      listenedDown_ = MethodExtensionForStage::GetOrAddComponent<PointerDown>(target);
      listeners_.push_back(listenedDown_->trigger.AddListener(handler));
    } else {
      listenedButton_ = MethodExtensionForStage::GetOrAddComponent<engine::Button>(target);
      listeners_.push_back(listenedButton_->onClick.AddListener(handler));
    }
    return;
  }
  if (group) group->set_blocksRaycasts(false);
  Unlisten();
  isClicked = false;
  // Update may have faded the item out and no longer runs to bring it back, so it is faded in
  // here.
  if (isActivationManager) {
    engine::tweens::Kill(target->transform(), true);
    MyWidget::Fade(target, 1.0f, kActivationFade);
  }
}

// Also called with nothing to remove, as the sequencer disables all its steps before the first one
// plays. Clearing the list and both sources makes a second call do nothing.
void ClickOneTime::Unlisten() {
  for (engine::ListenerId id : listeners_) {
    if (listenedDown_) listenedDown_->trigger.RemoveListener(id);
    if (listenedButton_) listenedButton_->onClick.RemoveListener(id);
  }
  listeners_.clear();
  listenedDown_ = nullptr;
  listenedButton_ = nullptr;
}

void ClickOneTime::PointerDownEvent() {
  // Set before NextStep, whose SetEnable(false) clears it again. In a step that stays enabled, it
  // lets Update hold the guide back until the button is released.
  if (IsPointerDown) isClicked = true;
  // The sequencer disables this step (and removes the listener) before the click message goes.
  if (oneTimeFinish) NextStep();
  clickEvent.SendMessage();
  lastClickTime = Now();
}

void ClickOneTime::Update() {
  Ref<engine::GameObject> target = This();
  if (isActivationManager) {
    if (manager) {
      engine::tweens::Kill(target->transform(), true);
      auto group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(target);
      // A new fade every frame, as the sequencer's state may change at any frame.
      engine::tweens::FadeTo(*group, manager->isPlaying() ? 0.0f : 1.0f, kActivationFade);
    } else if (!reportedNoManager_) {
      // Update runs every frame; the flag limits the error to one line per component.
      reportedNoManager_ = true;
      engine::log::Error(gameObject().name() + ": ClickOneTime watches no sequencer");
    }
  }
  // Resetting the time makes the guide repeat at the interval, not in every frame after the first.
  // With an interval of 5 s and a start at 10 s, it would play at about 15 s and again at 20 s.
  if (!guideInfo.isNull() && Now() >= lastClickTime + kGuideInterval) {
    lastClickTime = Now();
    guideInfo.Play();
  }
  // A held press moves the time forward each frame, so the interval counts from the release.
  if (isClicked) {
    lastClickTime = Now();
    if (!PointerHeld()) isClicked = false;
  }
}

// ---- InteractiveGuide ----

void InteractiveGuide::Start() {
  if (!displayTran) displayTran = &transform();
  if (isActiveWithDragItem) {
    dragItem = GetComponent<UIInteractiveManager>();
    if (!dragItem) {
      engine::log::Error(kNoSequencerLog);
      // Update refreshes isActive only when there is a sequencer to ask, so this value stays and
      // the guide remains off.
      isActive = false;
    }
  }
}

void InteractiveGuide::Update() {
  // With a sequencer to follow, a value set from outside lasts only until the next frame.
  if (dragItem) isActive = dragItem->isPlaying();
  // The limiter is asked only while the guide is active, so an inactive one does not request a
  // turn.
  if (isActive && LimitExec::Instance()->IsUsable(kLimitKey, kInterval, this)) Play();
}

void InteractiveGuide::Play() {
  if (PointerHeld()) return;
  MyWidget::Spring(displayTran, kSpring);
  // The second spring moves the component's own transform, which differs from displayTran when
  // that was set. The button is tested again, as it may have gone down during the delay.
  Ref<engine::Transform> own(&transform());
  MyDelayCall::Run(kSecondSpringDelay, [own] {
    if (!PointerHeld()) MyWidget::Spring(own, kSpring);
  });
}

// Springs once, even while the button is held.
void InteractiveGuide::AnimPlay() {
  MyWidget::Spring(displayTran, kSpring);
}

void InteractiveGuide::Finish() {
  finEvent.Invoke();
}

// ---- InteractiveGuide2 ----

void InteractiveGuide2::Start() {
  if (isActiveWithDragItem) {
    dragItem = GetComponent<UIInteractiveManager>();
    if (!dragItem) {
      engine::log::Error(InteractiveGuide::kNoSequencerLog);
      isActive = false;
    }
  }
}

void InteractiveGuide2::Update() {
  if (dragItem) isActive = dragItem->isPlaying();
  // There is no interval here: Play is called in every active frame and returns early while the
  // button is held.
  if (isActive) Play();
}

void InteractiveGuide2::Play() {
  if (PointerHeld()) return;
  if (GuideRef guide = Guide::Instance()) guide->CreateAt(Ref<engine::Transform>(&transform()));
}

void InteractiveGuide2::Finish() {
  finEvent.Invoke();
}

// ---- UIButtonChange ----

void UIButtonChange::Play() {
  ShowNext();
}

void UIButtonChange::ShowNext() {
  // There has to be a panel after the current one. With three panels, index 0 and 1 pass, while 2
  // is refused because 2 + 1 reaches the count. Nothing has been hidden by then, so the last panel
  // stays in view.
  if (index < 0 || index + 1 >= static_cast<int>(viewItems.size())) {
    engine::log::Error(gameObject().name() + ": UIButtonChange has no panel after " +
                       std::to_string(index));
    return;
  }
  if (const auto& view = viewItems[static_cast<std::size_t>(index)]) view->Hide();
  // Moved before the delay starts; ShowItem reads the index when it runs, not when it was
  // requested.
  ++index;
  // Called by name, so the string has to match the one registered below.
  Invoke("ShowItem", kShowDelay);
}

void UIButtonChange::ShowItem() {
  // Checked again because ShowItem is registered and can be called without ShowNext.
  if (index < 0 || index >= static_cast<int>(viewItems.size())) return;
  const Ref<ViewItemDisplay>& view = viewItems[static_cast<std::size_t>(index)];
  if (!view) {
    engine::log::Error(gameObject().name() + ": UIButtonChange panel " + std::to_string(index) +
                       " is missing");
    return;
  }
  view->Show();
  // A sequence on the panel restarts from its first step each time the panel is shown.
  if (auto seq = view->GetComponent<UIInteractiveManager>()) seq->Play();
}

// ---- Registration ----

static const auto kRegUIInteractiveTriggerItem =
    engine::Register<UIInteractiveTriggerItem, UIInteractiveItem>("UIInteractiveTriggerItem")
        .Field("triggerGO", &UIInteractiveTriggerItem::triggerGO)
        .Field("triggerEventName", &UIInteractiveTriggerItem::triggerEventName)
        .Method("SendEvent", &UIInteractiveTriggerItem::SendEvent);

static const auto kRegUIItemFade =
    engine::Register<UIItemFade, UIInteractiveItem>("UIItemFade").Field("time", &UIItemFade::time);

static const auto kRegUIItemScale = engine::Register<UIItemScale, UIInteractiveItem>("UIItemScale")
                                        .Field("ScaleOld", &UIItemScale::ScaleOld)
                                        .Field("ScaleNew", &UIItemScale::ScaleNew)
                                        .Field("Time", &UIItemScale::Time)
                                        .Field("ease", &UIItemScale::ease)
                                        .Field("ImmediateFinish", &UIItemScale::ImmediateFinish);

static const auto kRegUIItemSound = engine::Register<UIItemSound, UIInteractiveItem>("UIItemSound")
                                        .Field("soundName", &UIItemSound::soundName);

static const auto kRegUIPosReset = engine::Register<UIPosReset, UIInteractiveItem>("UIPosReset");

static const auto kRegCallExternalMethod =
    engine::Register<CallExternalMethod, UIInteractiveItem>("CallExternalMethod")
        .Field("messageInfo", &CallExternalMethod::messageInfo)
        .Method("GoOn", &CallExternalMethod::GoOn);

static const auto kRegMoveOutScreen =
    engine::Register<MoveOutScreen, UIInteractiveItem>("MoveOutScreen")
        .Field("direction", &MoveOutScreen::direction)
        .Field("isOut", &MoveOutScreen::isOut);

// The listener ids and their sources are not registered: they belong to the listeners this very
// component has added.
static const auto kRegClickOneTime =
    engine::Register<ClickOneTime, UIInteractiveItem>("ClickOneTime")
        .Field("IsPointerDown", &ClickOneTime::IsPointerDown)
        .Field("oneTimeFinish", &ClickOneTime::oneTimeFinish)
        .Field("clickEvent", &ClickOneTime::clickEvent)
        .Field("isActivationManager", &ClickOneTime::isActivationManager)
        .Field("manager", &ClickOneTime::manager)
        .Field("guideInfo", &ClickOneTime::guideInfo)
        .Method("PointerDownEvent", &ClickOneTime::PointerDownEvent)
        .Method("Fun", &ClickOneTime::Fun);

static const auto kRegInteractiveGuide =
    engine::Register<InteractiveGuide, engine::Behaviour>("InteractiveGuide")
        .Field("isActiveWithDragItem", &InteractiveGuide::isActiveWithDragItem)
        .Field("dragItem", &InteractiveGuide::dragItem)
        .Field("isActive", &InteractiveGuide::isActive)
        .Field("displayTran", &InteractiveGuide::displayTran)
        .Field("finEvent", &InteractiveGuide::finEvent)
        .Method("Play", &InteractiveGuide::Play)
        .Method("AnimPlay", &InteractiveGuide::AnimPlay)
        .Method("Finish", &InteractiveGuide::Finish);

static const auto kRegInteractiveGuide2 =
    engine::Register<InteractiveGuide2, engine::Behaviour>("InteractiveGuide2")
        .Field("isActiveWithDragItem", &InteractiveGuide2::isActiveWithDragItem)
        .Field("dragItem", &InteractiveGuide2::dragItem)
        .Field("isActive", &InteractiveGuide2::isActive)
        .Field("finEvent", &InteractiveGuide2::finEvent)
        .Method("Play", &InteractiveGuide2::Play)
        .Method("Finish", &InteractiveGuide2::Finish);

// The index is not registered, as it is running state and not a setting.
static const auto kRegUIButtonChange =
    engine::Register<UIButtonChange, engine::Behaviour>("UIButtonChange")
        .Field("viewItems", &UIButtonChange::viewItems)
        .Method("Play", &UIButtonChange::Play)
        .Method("ShowNext", &UIButtonChange::ShowNext)
        .Method("ShowItem", &UIButtonChange::ShowItem);

}  // namespace game
