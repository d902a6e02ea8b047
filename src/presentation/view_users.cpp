/*
 * Forwards show and hide calls to the display components of the same object and runs the fly-in
 * sequence of one item. In ItemFlyInOut control passes from Play through StandBy, Click,
 * MainItemPlay and MoveOutScreen to Finish, partly by direct calls and partly by Invoke with the
 * step's name. mainItemSlot is what moves from place to place, while mainItem receives the
 * components, the presses and the Play message. The strings given to Invoke match names registered
 * at the bottom, so renaming a step touches both places.
 */
#include "presentation/view_users.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/drag_item_trigger_1time.h"
#include "interaction/follow_mouse.h"
#include "interaction/pointer_down.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui_raycast.h"
#include "presentation/guide.h"
#include "presentation/view_display.h"
#include "presentation/view_item_display.h"

namespace game {

using engine::Ref;

// ---- WaitView ----

void WaitView::Show() {
  // The display is looked up on each call and added when missing, so the overlay's object needs
  // none prepared in the scene.
  MethodExtensionForStage::GetOrAddComponent<ViewItemDisplay>(*this)->ShowImmediately();
}

void WaitView::Hide() {
  MethodExtensionForStage::GetOrAddComponent<ViewItemDisplay>(*this)->HideImmediately();
}

// ---- UIView ----

void UIView::Awake() {
  // Among several panels with IsInstance set the last one to awake takes the static entry point; a
  // secondary panel has to clear the flag.
  if (IsInstance) instance = this;
}

void UIView::Show() {
  if (instance) instance->SelfShow();
}

void UIView::Hide() {
  if (instance) instance->SelfHide();
}

void UIView::SelfShow() {
  engine::Ref<ViewDisplay> display = GetComponent<ViewDisplay>();
  // Returning here also skips the item sounds, which would otherwise announce a panel that never
  // came.
  if (!display) {
    engine::log::Error("UIView: no ViewDisplay on " + gameObject().name());
    return;
  }
  display->Show();
  if (!isWithSound) return;
  engine::Ref<UIView> self = this;
  MyDelayCall::Run(kItemSoundDelay, [self] {
    // Without a first child there is nothing to count; the guard logs the failure.
    engine::Transform* items = self->transform().GetChild(0);
    if (!items) throw engine::NullHandleError();
    // Each child gets one sound, offset by its index: three children pass 0, 0.1 and 0.2, counted
    // from the 0.65 s mark.
    for (int k = 0; k < items->childCount(); ++k)
      MyPlaySound::Play(kItemSound, static_cast<float>(k) * kItemSoundStep);
  });
}

void UIView::SelfHide() {
  engine::Ref<ViewDisplay> display = GetComponent<ViewDisplay>();
  if (!display) {
    engine::log::Error("UIView: no ViewDisplay on " + gameObject().name());
    return;
  }
  display->Hide();
}

// ---- ViewController, MyScreenShowCtrl, DisplayInEditor ----

void ViewController::Play() {
  // An object without a display is passed over silently here, whereas UIView logs an error.
  if (Ref<ViewDisplay> display = GetComponent<ViewDisplay>()) display->Show();
}

void ViewController::End() {
  if (Ref<ViewDisplay> display = GetComponent<ViewDisplay>()) display->Hide();
}

void MyScreenShowCtrl::Play() {
  if (isShowing) return;
  // The flag changes before the delayed show, so a second Play during the wait is dropped instead
  // of sending the message again.
  isShowing = true;
  // A receiver gets a second to prepare the scene before the panel comes.
  const bool toldSomeone = BeforeShowMsg.SendMessage();
  Invoke("ShowDisplay", toldSomeone ? kMessageWait : 0);
}

void MyScreenShowCtrl::End() {
  if (!isShowing) return;
  isShowing = false;
  if (Ref<ViewDisplay> display = GetComponent<ViewDisplay>()) display->Hide();
  // The wait is a fixed second counted from the hide request and not tied to the display's finish
  // event, so the hide animation has to fit within it for the message to come afterwards.
  Invoke("SendAfterHideMsg", kMessageWait);
}

void MyScreenShowCtrl::ShowDisplay() {
  if (Ref<ViewDisplay> display = GetComponent<ViewDisplay>()) display->Show();
}

void MyScreenShowCtrl::SendAfterHideMsg() {
  AfterHideMsg.SendMessage();
}

void DisplayInEditor::Awake() {
  MyWidget::FadeImmediate(Ref<engine::GameObject>(&gameObject()), 0);
}

// ---- ItemFlyInOut ----

namespace {

// Awake and Finish pass false and Play passes true, so the object is faded out except while the
// sequence runs.
void SetOwnInput(engine::Behaviour& c, bool on) {
  MyWidget::FadeWithRay(Ref<engine::Component>(&c), on ? 1.0f : 0.0f, 0);
}

// Reparents `slot` under `parent` keeping its world pose, to be tweened onto the parent.
void HandTo(engine::Transform& slot, engine::Transform& parent) {
  // With the world pose kept, the local position and rotation now hold the remaining way to the
  // parent, and tweening both to zero lands the slot exactly on it.
  slot.SetParent(&parent, true);
}

}  // namespace

void ItemFlyInOut::Awake() {
  SetOwnInput(*this, false);
}

void ItemFlyInOut::Play() {
  SetOwnInput(*this, true);
  engine::Transform& slot = mainItemSlot->transform();
  // The slot is placed before the tween starts, so the flight begins at startPos wherever an
  // earlier run left it. Only the position is tweened to inPos; the rotation taken here stays
  // until Click.
  slot.set_position(startPos->transform().position());
  slot.set_rotation(startPos->transform().rotation());
  engine::tweens::MoveTo(slot, inPos->transform().position(), kFlyTime);
  MyPlaySound::Play(SoundNames::wupinruchangSound);

  if (isUseDragItem) {
    Ref<DragItemTrigger1Time> trigger =
        MethodExtensionForStage::GetOrAddComponent<DragItemTrigger1Time>(mainItem);
    Ref<ItemFlyInOut> self = this;
    trigger->triggerEvent.AddListener([self] {
      if (self) self->StandBy();
    });
    // The trigger is armed after the 0.5 s flight. GuideShow is due after the same 0.5 s, so the
    // hint may already be bound; a non-zero guideListener_ tells that and has it bound again.
    MyDelayCall::Run(kStepWait, [trigger, self] {
      trigger->Play();
      // Arming the item clears the listeners of its press, the hint's own one too.
      if (self && self->guideListener_) self->BindGuideHide();
    });
  } else {
    Ref<FollowMouse> follow = MethodExtensionForStage::GetOrAddComponent<FollowMouse>(mainItem);
    follow->targetPosGO = standByPos;
    follow->followStartType = FollowStartType::ClickStart;
    // On this path StandBy is reached by name through a message, so kStandByMessage must equal the
    // registered method name. The drag path above calls it directly.
    follow->actionMessage = MyMessage(&gameObject(), kStandByMessage, *this);
    follow->NotCancel = true;
    follow->positionResetWhenUntouch = true;
    follow->ShakeWhenWait = true;
    follow->Init();
    follow->Play();
  }
  Invoke("GuideShow", kStepWait);
}

void ItemFlyInOut::GuideShow() {
  BindGuideHide();
  Guide::Instance()->CreateAt(mainItem->transform().position());
}

void ItemFlyInOut::BindGuideHide() {
  // Taking the previous listener off first means that binding twice still leaves one, and a press
  // ends the guide once.
  if (guidePointer_) guidePointer_->trigger.RemoveListener(guideListener_);
  guidePointer_ = MethodExtensionForStage::GetOrAddComponent<PointerDown>(mainItem);
  Ref<ItemFlyInOut> self = this;
  guideListener_ = guidePointer_->trigger.AddListener([self] {
    if (self) self->GuideHide();
  });
}

void ItemFlyInOut::GuideHide() {
  Guide::Instance()->End();
  if (guidePointer_) guidePointer_->trigger.RemoveListener(guideListener_);
  // Zero tells the delayed arming in Play that the hint is already gone, so it does not bind it
  // again.
  guideListener_ = 0;
}

void ItemFlyInOut::StandBy() {
  if (isUseDragItem)
    if (Ref<DragItem> item = mainItem->GetComponent<DragItem>())
      SceneObjectTools::SetActive(Ref<engine::Component>(item->UIIcon), false);
  // The follow piece goes before the finger is lifted, so its reset onto the holder on release
  // never comes; without it the item would stay behind while its holder moves on.
  if (mainItem->GetComponent<FollowMouse>()) {
    MethodExtensionForStage::RemoveComponentTry<FollowMouse>(mainItem);
    mainItem->transform().set_localPosition({});
  }
  Ref<engine::CanvasGroup> group =
      MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(mainItem);
  // Presses are refused from here on. The autoplay path leaves it so; the tap path switches them
  // on again below.
  group->set_blocksRaycasts(false);
  MethodExtensionForStage::GetOrAddComponent<engine::Canvas>(mainItem)->set_overrideSorting(false);
  engine::tweens::MoveTo(mainItemSlot->transform(), standByPos->transform().position(), kFlyTime);
  if (ItemAutoPlay) {
    // The wait equals the 0.5 s flight, so Click starts once the slot has reached standByPos.
    Invoke("Click", kStepWait);
    return;
  }
  // An item waiting for its tap must still take presses, under the canvas it now has.
  group->set_blocksRaycasts(true);
  MethodExtensionForStage::GetOrAddComponent<engine::GraphicRaycaster>(mainItem);
  Ref<ItemFlyInOut> self = this;
  MethodExtensionForStage::GetOrAddComponent<PointerDown>(mainItem)->trigger.AddListener([self] {
    if (self) self->Click();
  });
}

void ItemFlyInOut::Click() {
  // Removing the component keeps later presses from running this step again. It may exist even
  // with autoplay, since the hint adds one.
  if (Ref<PointerDown> pointer = mainItem->GetComponent<PointerDown>()) engine::Destroy(*pointer);
  if (!usePos) {
    MainItemPlay();
    return;
  }
  engine::Transform& slot = mainItemSlot->transform();
  HandTo(slot, usePos->transform());
  engine::tweens::LocalMoveTo(slot, {}, kFlyTime);
  engine::tweens::LocalRotateTo(slot, {}, kFlyTime);
  Invoke("MainItemPlay", kStepWait);
}

void ItemFlyInOut::MainItemPlay() {
  mainItem->SendMessage("Play", {}, engine::SendOptions::RequireReceiver);
  // A negative PlayingTime leaves the end open: nothing here then calls MoveOutScreen, and the
  // item or the scene wiring has to do it by its registered name. Zero still schedules it.
  if (PlayingTime >= 0) Invoke("MoveOutScreen", PlayingTime);
}

void ItemFlyInOut::MoveOutScreen() {
  MyPlaySound::PlayDef(SoundName::SmallSuccess);
  if (!outPos) {
    Finish();
    return;
  }
  MyPlaySound::Play(kOutSound);
  engine::Transform& slot = mainItemSlot->transform();
  HandTo(slot, outPos->transform());
  engine::tweens::LocalMoveTo(slot, {}, kOutMoveTime);
  Ref<ItemFlyInOut> self = this;
  // Finish hangs on the rotation because it is the longer tween, 0.5 s against 0.2 s for the move,
  // so both have ended when it runs.
  engine::tweens::LocalRotateTo(slot, {}, kFlyTime).OnComplete([self] {
    if (self) self->Finish();
  });
}

void ItemFlyInOut::Finish() {
  // Hidden before anyone is told, so a listener that calls Play again is not faded out by its own
  // finish.
  SetOwnInput(*this, false);
  finishMessage.SendMessage();
  finEvent.Invoke();
}

// ---- Registration ----

static const auto kRegWaitView = engine::Register<WaitView, engine::Behaviour>("WaitView")
                                     .Method("Show", &WaitView::Show)
                                     .Method("Hide", &WaitView::Hide);

static const auto kRegUIView = engine::Register<UIView, engine::Behaviour>("UIView")
                                   .Field("IsInstance", &UIView::IsInstance)
                                   .Field("isWithSound", &UIView::isWithSound)
                                   .Method("SelfShow", &UIView::SelfShow)
                                   .Method("SelfHide", &UIView::SelfHide);

// BindGuideHide and GuideHide are absent because they are only called directly; each step started
// through Invoke or by message is listed.
static const auto kRegItemFlyInOut =
    engine::Register<ItemFlyInOut, engine::Behaviour>("ItemFlyInOut")
        .Field("mainItem", &ItemFlyInOut::mainItem)
        .Field("isUseDragItem", &ItemFlyInOut::isUseDragItem)
        .Field("mainItemSlot", &ItemFlyInOut::mainItemSlot)
        .Field("startPos", &ItemFlyInOut::startPos)
        .Field("inPos", &ItemFlyInOut::inPos)
        .Field("standByPos", &ItemFlyInOut::standByPos)
        .Field("usePos", &ItemFlyInOut::usePos)
        .Field("outPos", &ItemFlyInOut::outPos)
        .Field("ItemAutoPlay", &ItemFlyInOut::ItemAutoPlay)
        .Field("PlayingTime", &ItemFlyInOut::PlayingTime)
        .Field("finishMessage", &ItemFlyInOut::finishMessage)
        .Field("finEvent", &ItemFlyInOut::finEvent)
        .Method("Play", &ItemFlyInOut::Play)
        .Method("MoveOutScreen", &ItemFlyInOut::MoveOutScreen)
        .Method("Finish", &ItemFlyInOut::Finish)
        .Method("GuideShow", &ItemFlyInOut::GuideShow)
        .Method("StandBy", &ItemFlyInOut::StandBy)
        .Method("Click", &ItemFlyInOut::Click)
        .Method("MainItemPlay", &ItemFlyInOut::MainItemPlay);

static const auto kRegViewController =
    engine::Register<ViewController, engine::Behaviour>("ViewController")
        .Method("Play", &ViewController::Play)
        .Method("End", &ViewController::End);

static const auto kRegMyScreenShowCtrl =
    engine::Register<MyScreenShowCtrl, engine::Behaviour>("MyScreenShowCtrl")
        .Field("BeforeShowMsg", &MyScreenShowCtrl::BeforeShowMsg)
        .Field("AfterHideMsg", &MyScreenShowCtrl::AfterHideMsg)
        .Method("Play", &MyScreenShowCtrl::Play)
        .Method("End", &MyScreenShowCtrl::End)
        .Method("ShowDisplay", &MyScreenShowCtrl::ShowDisplay)
        .Method("SendAfterHideMsg", &MyScreenShowCtrl::SendAfterHideMsg);

static const auto kRegDisplayInEditor =
    engine::Register<DisplayInEditor, engine::Behaviour>("DisplayInEditor")
        .Method("Play", &DisplayInEditor::Play);

}  // namespace game
