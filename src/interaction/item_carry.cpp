/*
 * Moves a hand object with the pointer and runs three staged interactions on what it touches:
 * carrying goods into an inventory, acting on goods in place, and moving counted units between
 * inventories. Update drives each one. It follows the pointer, then runs the trigger check for the
 * current stage, whose listener calls InTrigger or InTrigger2 and so advances currentStep. While
 * isAction is set, Update does nothing until the ActionEnd scheduled by the hand animation clears
 * it. Delayed stages go through Invoke by name, so those names must also be registered at the
 * bottom. Letting go of the pointer leads to Cancel, which gives back whatever the hand still
 * holds.
 */
#include "interaction/item_carry.h"

#include "core/array_tools.h"
#include "core/coordinate_conversion.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/item_inventory.h"
#include "interaction/pointer_down.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/tween.h"
#include "presentation/guide.h"
#include "presentation/ui_scale_anim.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {
using engine::Ref;
using engine::Vec3;

bool PointerHeld() {
  // A mouse button or any touch counts, so the same carriers work with both kinds of input.
  return engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0;
}

Vec3 PointerWorld() {
  return CoordinateConversion::Screen2World(DragItem::PointerScreenPosition());
}

void Tell(const Ref<engine::GameObject>& go, const std::string& method,
          const engine::Value& arg = {}) {
  // A missing object is skipped, so the carriers can run without a Hand and callers need no check
  // of their own.
  if (go) go->SendMessage(method, arg);
}

// The arrow hint at the nearest candidate that has a 2D collider; none: no hint.
void ArrowAtNearest(const engine::Transform& from, const std::vector<engine::Transform*>& all) {
  // With no candidates the Guide is not called at all, so an arrow already shown is left as it is.
  if (all.empty()) return;
  if (engine::Transform* t = VectorTools::GetClosestTran(from, all))
    Guide::Instance()->CreateArrowAt(t->position());
}

// Null entries are expected here, because ItemCarry::InTrigger2 blanks delivered goods instead of
// erasing them. The returned pointers are borrowed and meant for use within the calling step, not
// for keeping.
std::vector<engine::Transform*> Targets(const MyTriggerCheck& check) {
  std::vector<engine::Transform*> out;
  for (const Ref<engine::GameObject>& g : check.targetTriggers)
    if (g) out.push_back(&g->transform());
  return out;
}

// The inventories among a check's targets that hold a unit (`withUnits`) or have space.
std::vector<engine::Transform*> Inventories(const MyTriggerCheck& check, bool withUnits) {
  // Targets without an ItemInventory drop out silently, so the arrow can only point at an object
  // the next touch could use.
  std::vector<engine::Transform*> out;
  for (engine::Transform* t : Targets(check))
    if (Ref<ItemInventory> inv = t->GetComponent<ItemInventory>())
      if (withUnits ? inv->HaveItem() : inv->HaveSpace()) out.push_back(t);
  return out;
}

// After a release: a click-started carrier stops following and its moved object goes home.
void Released(bool& isActive, FollowStartType type, engine::Transform& moved, bool reset = true) {
  // For the other start types nothing changes here: the hand keeps its place and isActive keeps
  // its value, and the caller decides what else a release means.
  if (type != FollowStartType::ClickStart) return;
  isActive = false;
  if (reset) moved.set_localPosition({0, 0, 0});
}
}  // namespace

// ---- ItemCarry ----

void ItemCarry::Init() {
  UIInteractiveItem::Init();
  // The listeners hold a Ref and test it before the call, so an event that arrives after this
  // component is gone does nothing.
  const Ref<ItemCarry> self = this;
  const Ref<engine::GameObject> own = &gameObject();
  myTriggerCheck.InitWithGO(own);
  myTriggerCheck.InTriggerEvent.AddListener([self](Vec3 p, Ref<engine::GameObject> g) {
    if (self) self->InTrigger(p, g);
  });
  myTriggerCheck2.InitWithGO(own);
  myTriggerCheck2.InTriggerEvent.AddListener([self](Vec3 p, Ref<engine::GameObject> g) {
    if (self) self->InTrigger2(p, g);
  });
  // goodsList is a separate copy of the targets. Entries in targetTriggers are blanked later as
  // goods are delivered, while goodsList keeps its own references for the pulsing.
  for (const Ref<engine::GameObject>& g : myTriggerCheck.targetTriggers) {
    if (!g) continue;
    Ref<UIScaleAnim> pulse =
        MethodExtensionForStage::GetOrAddComponent<UIScaleAnim>(g->transform());
    pulse->scaleMin = {0.8f, 0.8f, 1};
    pulse->scaleMax = {1.2f, 1.2f, 1};
    // The pulse must wait for PulseGoods, which switches it on in stage 1 and off in stage 2.
    pulse->autoStart = false;
    goodsList.push_back(g);
  }
  if (InventoryGO) {
    // The position is read once, here, and replaces any value set in the scene. An inventory that
    // moves afterwards does not change where the guide points.
    InventoryDisplayPos = InventoryGO->transform().position();
    MethodExtensionForStage::GetOrAddComponent<UIScaleAnim>(InventoryGO->transform())->autoStart =
        false;
  }
  // Without a separate content node, goods are hung on the same transform that Update moves, so
  // they still follow the pointer.
  if (!HandContent) HandContent = &This()->transform();
}

// The two hand steps share their reset: switched on, or at a new round, the hand is empty and
// back at its first stage.
namespace {
// Templates serve here because ItemCarry and ItemTrigger share member names but no common base
// that declares them. isActive is left alone, so a new round does not by itself switch a disabled
// step on.
template <class Step>
void NewHandRound(Step& step) {
  step.ToStep1();
  step.goods = nullptr;
}
template <class Step>
void EnableHandStep(Step& step, bool value) {
  // Clearing isAction matters when the step was switched off during an animation, since Update
  // would otherwise stay blocked. Switching off changes only isActive; stage and goods keep their
  // values until the next switch-on.
  if (value) {
    step.ToStep1();
    step.isAction = false;
    step.goods = nullptr;
  }
  step.isActive = value;
}
}  // namespace

// This is both the outside switch and the way Update ends the step after a release.
void ItemCarry::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  EnableHandStep(*this, value);
}

void ItemCarry::StartNewRound() {
  NewHandRound(*this);
}

void ItemCarry::Update() {
  // During the hand animation the pointer is neither followed nor tested, so a release in that
  // time is noticed only after ActionEnd.
  if (!isActive || isAction) return;
  engine::Transform& moved = This()->transform();
  if (PointerHeld()) {
    moved.set_position(PointerWorld());
    // The pointer sets the world position, then the local depth is forced to 0 so the hand stays
    // in its parent's plane whatever depth the conversion gave.
    const Vec3 local = moved.localPosition();
    moved.set_localPosition({local.x, local.y, 0});
  } else {
    // A release ends the step for every start type, because SetEnable(false) clears isActive as
    // well. The start type only decides whether the hand also jumps back to its home position.
    Released(isActive, followStartType, moved);
    Cancel();
    SetEnable(false);
  }
  // Stage 0, the value before the first ToStep1, is treated like stage 1. In stage 3 neither check
  // runs, so nothing can be picked up or dropped during the pause before the next goods.
  if (currentStep <= 1)
    myTriggerCheck.Check();
  else if (currentStep == 2)
    myTriggerCheck2.Check();
}

// Goods that are gone or carry no UIScaleAnim are passed over, so the list never has to be tidied
// after a delivery.
void ItemCarry::PulseGoods(bool on) {
  for (const Ref<engine::GameObject>& g : goodsList)
    if (g)
      if (Ref<UIScaleAnim> pulse = g->GetComponent<UIScaleAnim>())
        on ? pulse->Play() : pulse->Stop();
}

// Reached when the step is enabled, at a new round, and by the timer that ToStep3 starts after
// each delivery.
void ItemCarry::ToStep1() {
  ArrowAtNearest(This()->transform(), Targets(myTriggerCheck));
  Tell(Hand, HandCarry::kAnimStop);
  currentStep = 1;
  PulseGoods(true);
}

void ItemCarry::InTrigger(Vec3, Ref<engine::GameObject> touched) {
  // One goods at a time: once the stage is above 1, further touches are ignored until ToStep1 runs
  // again.
  if (currentStep > 1 || !touched || !HandContent) return;
  goods = &touched->transform();
  // Parent and local position must be read before SetParent changes them; Cancel needs the pair to
  // put the goods back exactly where they were.
  goodsParentOld = goods->parent();
  goodsPositionOld = goods->localPosition();
  goods->SetParent(HandContent.get(), true);
  goods->set_localPosition({0, 0, 0});
  // The goods are told before ToStep2, because without an inventory ToStep2 destroys them and
  // drops the reference.
  MyMessage::SendMessageOneTime(*goods, "PickUp", "", {});
  ToStep2();
}

void ItemCarry::HandAnimPlay() {
  Tell(Hand, HandCarry::kAnimPlay);
  // Freezes Update for HandAnimTime seconds, 0.1 by default. The method name is a string, so
  // renaming ActionEnd means changing this call and the registration too.
  isAction = true;
  Invoke("ActionEnd", HandAnimTime);
}

void ItemCarry::ToStep2() {
  Guide::Instance()->End();
  MyPlaySound::Play(HandCarry::kPickSound);
  HandAnimPlay();
  currentStep = 2;
  PulseGoods(false);
  // With no inventory there is no second touch to wait for: the goods are destroyed here and a
  // timer leads straight to stage 3, bypassing InTrigger2.
  if (!InventoryGO) {
    if (goods) SceneObjectTools::Destroy(Ref<engine::GameObject>(&goods->gameObject()));
    goods = nullptr;
    Invoke("ToStep3", HandAnimTime);
    return;
  }
  if (Ref<UIScaleAnim> pulse = InventoryGO->GetComponent<UIScaleAnim>()) pulse->Play();
  // The view shown here is hidden again from two places: Cancel when the goods go back, and
  // ItemEntersInventory::Done when they have arrived.
  MethodExtensionForStage::GetOrAddComponent<ViewItemDisplay>(InventoryGO->transform())->Show();
  Guide::Instance()->CreateAt(transform().position(), InventoryDisplayPos);
}

void ItemCarry::InTrigger2(Vec3, Ref<engine::GameObject>) {
  // Only a carrying hand can deliver. The stage changes to 3 at the end of this method, so a
  // repeated touch of the inventory has no effect.
  if (currentStep != 2) return;
  if (goods) {
    Ref<ItemEntersInventory> enter =
        InventoryGO ? InventoryGO->GetComponent<ItemEntersInventory>() : nullptr;
    // From here the inventory side moves, destroys and reports the goods; this class only lets go
    // of them. Without the component an error is logged and the stages still go on.
    if (enter)
      enter->Enter(goods);
    else
      engine::log::Error("ItemCarry: no ItemEntersInventory on the inventory of " +
                         gameObject().name());
    // The loop variable is a reference so that the entry itself becomes null. Delivered goods then
    // stop being a target, and the list keeps its length and order.
    for (Ref<engine::GameObject>& g : myTriggerCheck.targetTriggers)
      if (g == &goods->gameObject()) g = nullptr;
    goods = nullptr;
  }
  ToStep3();
}

void ItemCarry::ToStep3() {
  engine::log::Info(HandCarry::kStepLog);
  currentStep = 3;
  if (InventoryGO)
    if (Ref<UIScaleAnim> pulse = InventoryGO->GetComponent<UIScaleAnim>()) pulse->Play();
  // The next round starts after kNextGoodsDelay, half a second, and until then stage 3 keeps both
  // checks off.
  Invoke("ToStep1", kNextGoodsDelay);
}

void ItemCarry::Cancel() {
  // Goods are set only between pick-up and delivery, so this part is skipped when the hand was
  // empty or the inventory has already taken them over.
  if (goods) {
    // The old parent has to come first, since goodsPositionOld is a local position and has its
    // meaning only under that parent.
    goods->SetParent(goodsParentOld.get(), true);
    engine::tweens::LocalMoveTo(*goods, goodsPositionOld, kReturnTime);
    MyMessage::SendMessageOneTime(*goods, "PickDown", "", {});
    MyPlaySound::Play(HandCarry::kPickSound);
    goods = nullptr;
  }
  if (InventoryGO)
    if (Ref<ViewItemDisplay> view = InventoryGO->GetComponent<ViewItemDisplay>()) view->Hide();
  PulseGoods(false);
  NextStep();
}

// ---- ItemTrigger ----

void ItemTrigger::Init() {
  // There is a single check because the action happens where the goods are; no second place has to
  // be reached.
  UIInteractiveItem::Init();
  const Ref<ItemTrigger> self = this;
  myTriggerCheck.InitWithGO(Ref<engine::GameObject>(&gameObject()));
  myTriggerCheck.InTriggerEvent.AddListener([self](Vec3 p, Ref<engine::GameObject> g) {
    if (self) self->InTrigger(p, g);
  });
}

void ItemTrigger::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  EnableHandStep(*this, value);
}

void ItemTrigger::StartNewRound() {
  NewHandRound(*this);
}

// Follows the same pattern as ItemCarry::Update, but only stage 1 looks for touches. After a
// touch, timers alone carry the step through stage 3 and back to 1.
void ItemTrigger::Update() {
  if (!isActive || isAction) return;
  engine::Transform& moved = This()->transform();
  if (PointerHeld()) {
    moved.set_position(PointerWorld());
  } else {
    Released(isActive, followStartType, moved);
    Cancel();
    SetEnable(false);
  }
  if (currentStep <= 1) myTriggerCheck.Check();
}

void ItemTrigger::ToStep1() {
  ArrowAtNearest(This()->transform(), Targets(myTriggerCheck));
  Tell(Hand, HandCarry::kAnimStop);
  currentStep = 1;
  // One arrow: the last goods still to act on keeps it.
  for (const Ref<engine::GameObject>& g : goodsList)
    if (g && g->GetComponent<TriggerActivation>())
      Guide::Instance()->CreateArrowAt(g->transform().position());
}

// The touched object must not be null when autoCloseToTrigger is set, since its position is read
// directly; InTrigger checks this before calling.
void ItemTrigger::HandAnimPlay(Ref<engine::GameObject> touched) {
  // The hand snaps to the goods plus an offset, which is given in UI units and scaled to world
  // units here.
  if (autoCloseToTrigger && Hand)
    Hand->transform().set_position(touched->transform().position() +
                                   triggerPosOffset * CoordinateConversion::UIDistance2World);
  // The receiver of the hand's AnimPlay can learn which goods was touched, but only if
  // sendTrigger2Hand asks for the argument.
  if (sendTrigger2Hand)
    Tell(Hand, HandCarry::kAnimPlay, engine::Value(touched));
  else
    Tell(Hand, HandCarry::kAnimPlay);
  isAction = true;
  Invoke("ActionEnd", animTime);
}

void ItemTrigger::InTrigger(Vec3, Ref<engine::GameObject> touched) {
  // The stage is set to 2 below, so a second touch cannot replace goods whose ToStep3 is still
  // pending.
  if (currentStep > 1 || !touched) return;
  Guide::Instance()->End();
  goods = &touched->transform();
  HandAnimPlay(touched);
  currentStep = 2;
  // Uses the same delay as the ActionEnd scheduled in HandAnimPlay, so the goods react when the
  // hand's own animation time is over.
  Invoke("ToStep3", animTime);
}

void ItemTrigger::ToStep3() {
  currentStep = 3;
  if (goods) {
    engine::GameObject& g = goods->gameObject();
    g.SendMessage(HandCarry::kAnimPlay);
    // Collider and TriggerActivation are removed immediately, before finishCheckMsg goes out.
    // ItemDrag2Trigger::FinishCheck counts goods without a BoxCollider2D as done, so a later
    // removal would make it miss this one.
    if (Ref<engine::BoxCollider2D> box = g.GetComponent<engine::BoxCollider2D>())
      engine::DestroyImmediate(*box);
    if (Ref<TriggerActivation> activation = g.GetComponent<TriggerActivation>())
      engine::DestroyImmediate(*activation);
  }
  goods = nullptr;
  finishCheckMsg.SendMessage();
  Invoke("ToStep1", 0);
}

void ItemTrigger::Cancel() {
  // Goods still set means ToStep3 has not run yet. Stopping its timer leaves the goods with their
  // collider, so they can be touched again.
  if (goods) {
    CancelInvoke("ToStep3");
    Guide::Instance()->End();
  }
  NextStep();
}

// ---- ItemCarry2 ----

void ItemCarry2::Start() {
  // This carrier is a plain Behaviour without SetEnable, so it wires itself in Start and is
  // switched on by a press on the hand or by StartNewRound.
  const Ref<ItemCarry2> self = this;
  const Ref<engine::GameObject> own = &gameObject();
  StartingPoint.InitWithGO(own);
  StartingPoint.InTriggerEvent.AddListener([self](Vec3 p, Ref<engine::GameObject> g) {
    if (self) self->InTrigger(p, g);
  });
  EndPoint.InitWithGO(own);
  EndPoint.InTriggerEvent.AddListener([self](Vec3 p, Ref<engine::GameObject> g) {
    if (self) self->InTrigger2(p, g);
  });
  if (!Hand) {
    engine::log::Error("ItemCarry2: no hand on " + gameObject().name());
    return;
  }
  // Each press on the hand begins again at stage 1. This is what revives a click-started carrier
  // after Released has cleared isActive.
  MethodExtensionForStage::GetOrAddComponent<PointerDown>(Hand->transform())
      ->trigger.AddListener([self] {
        if (!self) return;
        self->isActive = true;
        self->isAction = false;
        self->ToStep1();
      });
}

// Puts the carrier in the same state as a press on the hand, without needing one.
void ItemCarry2::StartNewRound() {
  isActive = true;
  isAction = false;
  ToStep1();
}

void ItemCarry2::Update() {
  if (!isActive || isAction || !Hand) return;
  engine::Transform& hand = Hand->transform();
  if (PointerHeld()) {
    const Vec3 p = PointerWorld();
    // Depth is set to 0 in world space here, while ItemCarry does it in the local space of the
    // parent.
    hand.set_position({p.x, p.y, 0});
  } else {
    // With resetPosWhenCancel off, a click-started hand stays where it was let go. A hand with
    // another start type stays active, so this branch runs in every frame without a press and
    // relies on Cancel doing nothing when no unit is held.
    Released(isActive, followStartType, hand, resetPosWhenCancel);
    Cancel();
  }
  if (currentStep <= 1)
    StartingPoint.Check();
  else if (currentStep == 2)
    EndPoint.Check();
}

void ItemCarry2::ToStep1() {
  // Only sources that still hold a unit are candidates, so the arrow does not lead to an empty
  // one.
  if (Hand) ArrowAtNearest(Hand->transform(), Inventories(StartingPoint, true));
  Tell(Hand, HandCarry::kAnimStop);
  currentStep = 1;
}

void ItemCarry2::HandAnimPlay() {
  Tell(Hand, HandCarry::kAnimPlay);
  isAction = true;
  Invoke("ActionEnd", kHandAnimTime);
}

void ItemCarry2::ToStep2() {
  Guide::Instance()->End();
  MyPlaySound::Play(pickUpSound);
  HandAnimPlay();
  currentStep = 2;
  // The arrow now looks for the nearest end inventory with space, measured from the hand's present
  // position.
  if (Hand) ArrowAtNearest(Hand->transform(), Inventories(EndPoint, false));
}

void ItemCarry2::InTrigger(Vec3, Ref<engine::GameObject> touched) {
  if (currentStep > 1 || !touched) return;
  // A source with nothing to give is no source: no unit is made from nothing.
  Ref<ItemInventory> source = touched->GetComponent<ItemInventory>();
  if (!source || !source->HaveItem()) return;
  ToStep2();
  // A unit is always counted in one place. It leaves the source here, isHaveGoods stands for it
  // while it travels, and fromInv remembers where Cancel must return it.
  source->RemoveItem();
  isHaveGoods = true;
  fromInv = source;
  Tell(Hand, kShowItem);
}

void ItemCarry2::InTrigger2(Vec3, Ref<engine::GameObject> touched) {
  if (currentStep != 2 || !isHaveGoods || !touched) return;
  Ref<ItemInventory> destination = touched->GetComponent<ItemInventory>();
  // Touching a full destination changes nothing: the hand keeps the unit and may go on to another
  // one.
  if (!destination || !destination->HaveSpace()) return;
  destination->AddItem();
  isHaveGoods = false;
  fromInv = nullptr;
  Tell(Hand, kHideItem);
  ToStep3();
}

void ItemCarry2::ToStep3() {
  MyPlaySound::Play(pickDownSound);
  engine::log::Info(HandCarry::kStepLog);
  // There is no pause as in ItemCarry; stage 1 follows at once, so currentStep never takes the
  // value 3 here.
  ToStep1();
}

void ItemCarry2::Cancel() {
  // This guard keeps repeated calls from Update from adding units to the source again and again.
  if (!isHaveGoods) return;
  // AddItem also raises fullEvent at capacity. A source at 3 of 3 drops to 2 when a unit is taken,
  // and giving it back makes 3 and raises the event.
  if (fromInv) fromInv->AddItem();
  isHaveGoods = false;
  fromInv = nullptr;
  Tell(Hand, kHideItem);
}

// ---- ItemCarryHand ----

void ItemCarryHand::Start() {
  // Hidden without a fade, so an empty hand does not show a unit for a moment at the start.
  if (DisplayGoods) MyWidget::FadeImmediate(DisplayGoods, 0);
}

void ItemCarryHand::ShowItem() {
  if (DisplayGoods) MyWidget::Fade(DisplayGoods, 1.0f, kFadeTime);
}

void ItemCarryHand::HideItem() {
  if (DisplayGoods) MyWidget::Fade(DisplayGoods, 0.0f, kFadeTime);
}

void ItemCarryHand2::Start() {
  // The base Start is not called, so DisplayGoods is left alone; the empty-hand picture is set up
  // by this class's own HideItem.
  HideItem();
}

void ItemCarryHand2::ShowItem() {
  if (touchDisplay) MyWidget::FadeImmediate(touchDisplay, 1);
  if (cancelDisplay) MyWidget::FadeImmediate(cancelDisplay, 0);
}

void ItemCarryHand2::HideItem() {
  if (touchDisplay) MyWidget::FadeImmediate(touchDisplay, 0);
  if (cancelDisplay) MyWidget::FadeImmediate(cancelDisplay, 1);
}

// ---- PickUpItemAnimBase ----

void PickUpItemAnimBase::PickUp() {
  // The base only logs. A derived class overrides this pair to animate goods when ItemCarry takes
  // them or puts them back.
  engine::log::Info(kPickUpLog);
}

void PickUpItemAnimBase::PickDown() {
  engine::log::Info(kPickDownLog);
}

// The strings here are what Invoke and scene messages refer to, so they must stay equal to the
// ones used above. InTrigger and InTrigger2 are absent because the listeners call them directly.
static const auto kRegItemCarry = engine::Register<ItemCarry, UIInteractiveItem>("ItemCarry")
                                      .Field("isActive", &ItemCarry::isActive)
                                      .Field("isAction", &ItemCarry::isAction)
                                      .Field("followStartType", &ItemCarry::followStartType)
                                      .Field("myTriggerCheck", &ItemCarry::myTriggerCheck)
                                      .Field("myTriggerCheck2", &ItemCarry::myTriggerCheck2)
                                      .Field("currentStep", &ItemCarry::currentStep)
                                      .Field("goodsList", &ItemCarry::goodsList)
                                      .Field("Hand", &ItemCarry::Hand)
                                      .Field("HandContent", &ItemCarry::HandContent)
                                      .Field("HandAnimTime", &ItemCarry::HandAnimTime)
                                      .Field("InventoryGO", &ItemCarry::InventoryGO)
                                      .Field("InventoryDisplayPos", &ItemCarry::InventoryDisplayPos)
                                      .Field("goods", &ItemCarry::goods)
                                      .Field("goodsParentOld", &ItemCarry::goodsParentOld)
                                      .Field("goodsPositionOld", &ItemCarry::goodsPositionOld)
                                      .Method("StartNewRound", &ItemCarry::StartNewRound)
                                      .Method("ActionStart", &ItemCarry::ActionStart)
                                      .Method("ActionEnd", &ItemCarry::ActionEnd)
                                      .Method("ToStep1", &ItemCarry::ToStep1)
                                      .Method("ToStep2", &ItemCarry::ToStep2)
                                      .Method("ToStep3", &ItemCarry::ToStep3)
                                      .Method("Cancel", &ItemCarry::Cancel)
                                      .Method("HandAnimPlay", &ItemCarry::HandAnimPlay);

// ToStep3, ToStep1 and ActionEnd are needed for this class's own timers. There is no ToStep2, as
// InTrigger does that work itself.
static const auto kRegItemTrigger =
    engine::Register<ItemTrigger, UIInteractiveItem>("ItemTrigger")
        .Field("isActive", &ItemTrigger::isActive)
        .Field("isAction", &ItemTrigger::isAction)
        .Field("followStartType", &ItemTrigger::followStartType)
        .Field("currentStep", &ItemTrigger::currentStep)
        .Field("Hand", &ItemTrigger::Hand)
        .Field("goods", &ItemTrigger::goods)
        .Field("myTriggerCheck", &ItemTrigger::myTriggerCheck)
        .Field("goodsList", &ItemTrigger::goodsList)
        .Field("animTime", &ItemTrigger::animTime)
        .Field("finishCheckMsg", &ItemTrigger::finishCheckMsg)
        .Field("sendTrigger2Hand", &ItemTrigger::sendTrigger2Hand)
        .Field("autoCloseToTrigger", &ItemTrigger::autoCloseToTrigger)
        .Field("triggerPosOffset", &ItemTrigger::triggerPosOffset)
        .Method("StartNewRound", &ItemTrigger::StartNewRound)
        .Method("ActionStart", &ItemTrigger::ActionStart)
        .Method("ActionEnd", &ItemTrigger::ActionEnd)
        .Method("ToStep1", &ItemTrigger::ToStep1)
        .Method("ToStep3", &ItemTrigger::ToStep3)
        .Method("Cancel", &ItemTrigger::Cancel)
        .Method("HandAnimPlay", &ItemTrigger::HandAnimPlay);

static const auto kRegItemCarry2 = engine::Register<ItemCarry2, engine::Behaviour>("ItemCarry2")
                                       .Field("isActive", &ItemCarry2::isActive)
                                       .Field("isAction", &ItemCarry2::isAction)
                                       .Field("followStartType", &ItemCarry2::followStartType)
                                       .Field("currentStep", &ItemCarry2::currentStep)
                                       .Field("StartingPoint", &ItemCarry2::StartingPoint)
                                       .Field("EndPoint", &ItemCarry2::EndPoint)
                                       .Field("Hand", &ItemCarry2::Hand)
                                       .Field("pickUpSound", &ItemCarry2::pickUpSound)
                                       .Field("pickDownSound", &ItemCarry2::pickDownSound)
                                       .Field("isHaveGoods", &ItemCarry2::isHaveGoods)
                                       .Field("fromInv", &ItemCarry2::fromInv)
                                       .Field("resetPosWhenCancel", &ItemCarry2::resetPosWhenCancel)
                                       .Method("StartNewRound", &ItemCarry2::StartNewRound)
                                       .Method("ActionStart", &ItemCarry2::ActionStart)
                                       .Method("ActionEnd", &ItemCarry2::ActionEnd)
                                       .Method("ToStep1", &ItemCarry2::ToStep1)
                                       .Method("ToStep2", &ItemCarry2::ToStep2)
                                       .Method("ToStep3", &ItemCarry2::ToStep3)
                                       .Method("Cancel", &ItemCarry2::Cancel)
                                       .Method("HandAnimPlay", &ItemCarry2::HandAnimPlay);

static const auto kRegItemCarryHand =
    engine::Register<ItemCarryHand, engine::Behaviour>("ItemCarryHand")
        .Field("DisplayGoods", &ItemCarryHand::DisplayGoods)
        .Method("ShowItem", &ItemCarryHand::ShowItem)
        .Method("HideItem", &ItemCarryHand::HideItem);

// ShowItem and HideItem are not listed again: the base registers them, and as virtual methods they
// reach the overrides of this class.
static const auto kRegItemCarryHand2 =
    engine::Register<ItemCarryHand2, ItemCarryHand>("ItemCarryHand2")
        .Field("touchDisplay", &ItemCarryHand2::touchDisplay)
        .Field("cancelDisplay", &ItemCarryHand2::cancelDisplay);

static const auto kRegPickUpItemAnimBase =
    engine::Register<PickUpItemAnimBase, engine::Behaviour>("PickUpItemAnimBase")
        .Method("PickUp", &PickUpItemAnimBase::PickUp)
        .Method("PickDown", &PickUpItemAnimBase::PickDown)
        .Method("Play", &PickUpItemAnimBase::Play);

}  // namespace game
