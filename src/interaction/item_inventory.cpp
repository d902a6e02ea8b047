/*
 * Keeps and displays unit counts, takes in carried goods with an animation, and decides when a
 * whole carrying task is finished. Goods travel through ItemEntersInventory from Enter to Arrived
 * to Done, and finishEvent is raised once they are gone. ItemDrag2Inventory listens to that event,
 * while ItemDrag2InventoryType2 listens to the fullEvent of its end inventories. A finished task
 * plays a sound, moves sequencers on or sends messages, depending on the kind of check. lastGoods
 * links the intake steps: a delayed finish counts only if its item is still the last one.
 */
#include "interaction/item_inventory.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/item_action_trigger.h"
#include "interaction/item_carry.h"
#include "interaction/trigger_activation.h"
#include "interaction/ui_interactive.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/physics2d.h"
#include "platform/ui_tweens.h"
#include "presentation/progress_bar.h"
#include "presentation/view_item_display.h"

namespace game {

namespace {
using engine::Ref;

// The sequencer on `holder`'s object moves on; a missing one is the scene's fault.
void PlayNextOf(const Ref<engine::Transform>& holder, bool onlyWhilePlaying = false) {
  Ref<UIInteractiveManager> seq = holder ? holder->GetComponent<UIInteractiveManager>() : nullptr;
  if (!seq) {
    engine::log::Error("finish check: no sequencer on " +
                       (holder ? holder->gameObject().name() : std::string("(none)")));
    return;
  }
  // With onlyWhilePlaying a sequencer that is not running is left alone, which is how
  // CarryFinished treats the hand.
  if (!onlyWhilePlaying || seq->isPlaying()) seq->PlayNext();
}

// Some active goods below the parent is still a trigger target.
bool GoodsLeft(const Ref<engine::Transform>& goodsParent) {
  // No parent means nothing is left, so a check without one finishes at its first call.
  if (!goodsParent) return false;
  // The search can return the parent's own component as well; comparing transforms keeps the
  // parent from counting as one of its goods.
  for (const Ref<TriggerActivation>& t : goodsParent->GetComponentsInChildren<TriggerActivation>())
    if (&t->transform() != goodsParent.get()) return true;
  return false;
}

// Both carry checks end the same way.
bool CarryFinished(const Ref<engine::Transform>& goodsParent,
                   const Ref<engine::Transform>& startBtn, const Ref<engine::Transform>& hand,
                   const MyMessage& finMsg) {
  // Nothing happens until the last goods is gone, so this can be called after each delivery. A
  // missing sequencer is logged but does not hold back the sound or the message.
  if (GoodsLeft(goodsParent)) return false;
  PlayNextOf(startBtn);
  PlayNextOf(hand, true);
  MyPlaySound::PlayDef(SoundName::Cheer);
  finMsg.SendMessage();
  return true;
}
}  // namespace

// ---- ItemInventory ----

void ItemInventory::Start() {
  // The first entry decides: if it is null, the whole array, later entries included, is replaced
  // by this object alone.
  if (displayArray.empty() || !displayArray.front()) displayArray = {&transform()};
  for (const Ref<engine::Transform>& d : displayArray)
    if (d) MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(d);
  // A time of 0 sets the opening state directly, with no fade and no particles.
  UpdateDisplay(0);
}

void ItemInventory::AddItem() {
  // The count is not limited here, so callers ask HaveSpace first. Every add that reaches or
  // passes the capacity raises fullEvent, not just the first.
  ++itemCount;
  UpdateDisplay(kDisplayTime);
  if (itemCount >= itemCountMax) fullEvent.Invoke();
}

void ItemInventory::RemoveItem() {
  // Callers must check HaveItem beforehand, as ItemCarry2 does; nothing here stops the count at
  // zero.
  --itemCount;
  UpdateDisplay(kDisplayTime);
}

// Spreads the fill level over the pictures, which appear one after another. With 3 of 4 units and
// two pictures the level is 0.75: the first covers 0 to 0.5 and is fully visible, the second
// covers 0.5 to 1 and gets (0.75 - 0.5) / 0.5 = 0.5.
void ItemInventory::UpdateDisplay(float time) {
  if (itemCountMax <= 0)
    engine::log::Error("ItemInventory: a capacity of " + std::to_string(itemCountMax) + " on " +
                       gameObject().name() + " shows as full");
  // The casts keep the fraction, since integer division would give 0 for 3 of 4. A capacity of 0
  // or less never reaches the division and gives 1.
  const float a =
      itemCountMax > 0 ? static_cast<float>(itemCount) / static_cast<float>(itemCountMax) : 1.0f;
  const float n = static_cast<float>(displayArray.size());
  for (std::size_t i = 0; i < displayArray.size(); ++i) {
    const Ref<engine::Transform>& picture = displayArray[i];
    if (!picture) continue;
    const float lo = static_cast<float>(i) / n;
    const float hi = static_cast<float>(i + 1) / n;
    const float alpha = a < lo ? 0 : a >= hi ? 1 : (a - lo) / (hi - lo);
    Ref<engine::CanvasGroup> group =
        MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(picture);
    // A fade from an earlier change may still be running and would keep writing alpha against the
    // new value.
    engine::tweens::Kill(*group, false);
    if (time <= 0) {
      group->set_alpha(alpha);
      continue;
    }
    engine::tweens::FadeTo(*group, alpha, time);
    // Only the first child is looked at for a particle effect. It is activated before Play, and
    // switched off when its picture is fully faded out.
    if (picture->childCount() == 0) continue;
    engine::Transform* first = picture->GetChild(0);
    if (Ref<engine::ParticleSystem> effect = first->GetComponent<engine::ParticleSystem>()) {
      first->gameObject().SetActive(alpha > 0);
      if (alpha > 0) effect->Play();
    }
  }
}

// ---- ItemEntersInventory ----

void ItemEntersInventory::Start() {
  // The effect falls back to this object's own position.
  if (!effectDisplayPos) effectDisplayPos = &transform();
}

void ItemEntersInventory::Enter(const Ref<engine::Transform>& item) {
  if (!item) return;
  // A new item that comes before the previous one has finished cuts that one short: it is
  // destroyed and its finish raised now, so each item still gets its finishEvent. The same item
  // entering again does not count as a finish.
  if (lastGoods && lastGoods != item) {
    SceneObjectTools::Destroy(Ref<engine::GameObject>(&lastGoods->gameObject()));
    lastGoods = nullptr;
    finishEvent.Invoke();
  }
  lastGoods = item;
  // Both handles belong to the earlier movement and are stopped before new ones replace them.
  tweener1.Kill();
  tweener2.Kill();
  item->SetParent(&transform(), true);
  tweener1 = engine::tweens::LocalRotateTo(*item, {0, 0, 0}, kTurnTime);
  // Each loop adds a relative 180 degrees to the last, so two loops make one full turn of 360.
  engine::tweens::LocalRotateTo(*item, {0, 0, 180}, kSpinTime, engine::RotateMode::FastBeyond360)
      .SetRelative()
      .SetLoops(2, engine::LoopType::Incremental);
  const Ref<ItemEntersInventory> self = this;
  const engine::Vec3 mouth = Entranc ? Entranc->position() : transform().position();
  // First leg, to the entrance. The second leg in Arrived is stored in the same tweener2, so one
  // Kill in Enter stops whichever leg is running.
  tweener2 = engine::tweens::MoveTo(*item, mouth, kStepTime).OnComplete([self, item] {
    if (self && item) self->Arrived(item);
  });
}

void ItemEntersInventory::Arrived(const Ref<engine::Transform>& item) {
  if (!soundName.empty()) MyPlaySound::Play(soundName);
  if (effectPrafab) SceneObjectTools::CreateEntity(effectPrafab, effectDisplayPos);
  // Reparenting comes before the second leg, because its goal of 0, 0, 0 is local to the new
  // parent.
  item->SetParent(Inner ? Inner.get() : &transform(), true);
  const Ref<ItemEntersInventory> self = this;
  tweener2 = engine::tweens::LocalMoveTo(*item, {0, 0, 0}, kStepTime).OnComplete([self, item] {
    if (self) self->Done(item);
  });
}

void ItemEntersInventory::Done(const Ref<engine::Transform>& item) {
  // Hides the view that ItemCarry::ToStep2 showed on the inventory when the goods were picked up.
  MethodExtensionForStage::GetOrAddComponent<ViewItemDisplay>(transform())->Hide();
  const Ref<ItemEntersInventory> self = this;
  MyDelayCall::Run(kLingerTime, [self, item] {
    // An item cut short by the next one has already had its finish.
    if (!self || !item || self->lastGoods != item) return;
    SceneObjectTools::Destroy(Ref<engine::GameObject>(&item->gameObject()));
    // Cleared before the event, so listeners find no goods pending and an Enter that follows does
    // not finish this item a second time.
    self->lastGoods = nullptr;
    self->finishEvent.Invoke();
  });
}

// ---- Finish checks ----

void ItemDrag2Inventory::Start() {
  listenedTo_ = Inventory ? Inventory->GetComponent<ItemEntersInventory>() : nullptr;
  if (!listenedTo_) {
    engine::log::Error("ItemDrag2Inventory: no ItemEntersInventory on the inventory of " +
                       gameObject().name());
    return;
  }
  const Ref<ItemDrag2Inventory> self = this;
  // The handle is kept because FinishCheck needs it to stop listening.
  listener_ = listenedTo_->finishEvent.AddListener([self] {
    if (self) self->FinishCheck();
  });
}

void ItemDrag2Inventory::FinishCheck() {
  // Runs after each item that finishes entering, and goes further only when no goods are left
  // under GoodsParent.
  if (!CarryFinished(GoodsParent, StartBtn, Hand, finMsg)) return;
  // Listening ends with the task, so items that enter later do not finish it again through this
  // event.
  if (listenedTo_) listenedTo_->finishEvent.RemoveListener(listener_);
  listenedTo_ = nullptr;
  finEvent.Invoke();
}

void ItemDrag2Nothing::FinishCheck() {
  // No inventory is involved and nothing is listened to, so this check runs only when it is
  // called, for example by name through its registration.
  CarryFinished(GoodsParent, StartBtn, Hand, finMsg);
}

void ItemDrag2Trigger::FinishCheck() {
  // Goods count as done when they are gone or have lost their BoxCollider2D, which
  // ItemTrigger::ToStep3 removes. Of four goods, one destroyed and one without a collider give 2 /
  // 4 = 0.5.
  int done = 0;
  for (const Ref<engine::GameObject>& g : GoodsArray)
    if (!g || !g->GetComponent<engine::BoxCollider2D>()) ++done;
  // Nothing to act on counts as all done.
  completion =
      GoodsArray.empty() ? 1.0f : static_cast<float>(done) / static_cast<float>(GoodsArray.size());
  // Raised at every check, even if the value has not changed.
  CompletionChangeEvent.Invoke(completion);
  const Ref<ProgressBar> bar = IsShowProgressBar ? ProgressBar::Instance : nullptr;
  if (bar) {
    bar->ShowWithZero();
    bar->UpdateValue(completion, kBarTime);
  }
  // An empty array passes as well, since 0 is not below 0, which agrees with the completion of 1
  // above.
  if (done < static_cast<int>(GoodsArray.size())) return;
  Finish();
  if (bar) bar->Hide(false);
}

void ItemDrag2Trigger::Finish() {
  PlayNextOf(StartBtn);
  // Unlike CarryFinished, the hand's sequencer moves on whether or not it is playing.
  PlayNextOf(Hand);
  finMsg.SendMessage();
}

void ItemDrag2InventoryType2::Start() {
  const Ref<ItemDrag2InventoryType2> self = this;
  for (const Ref<engine::Transform>& end : EndInvs) {
    Ref<ItemInventory> inv = end ? end->GetComponent<ItemInventory>() : nullptr;
    if (!inv) {
      engine::log::Error("ItemDrag2InventoryType2: an end inventory without ItemInventory on " +
                         gameObject().name());
      // A faulty entry is logged and left out, and the other ends are still connected.
      continue;
    }
    inv->fullEvent.AddListener([self] {
      if (self) self->Finish();
    });
  }
}

void ItemDrag2InventoryType2::Play() {
  if (Ref<ViewItemDisplay> view = GetComponent<ViewItemDisplay>()) view->Show();
}

void ItemDrag2InventoryType2::Finish() {
  // Called each time one end reports full, but goes on only when none has space. With two ends,
  // the first to fill returns here because the other still has room. Ends without an ItemInventory
  // do not hold up the finish.
  for (const Ref<engine::Transform>& end : EndInvs) {
    Ref<ItemInventory> inv = end ? end->GetComponent<ItemInventory>() : nullptr;
    if (inv && inv->HaveSpace()) return;
  }
  MyPlaySound::PlayDef(SoundName::SmallSuccess);
  finishMessage.SendMessage();
  finEvent.Invoke();
}

void ItemDrag2InventoryType2::EditorInit() {
  // Each end: its inventories are the check's only targets, seen from the hand's check point.
  auto ends = [](MyTriggerCheck& check, const std::vector<Ref<engine::Transform>>& invs,
                 const Ref<engine::Transform>& point) {
    check.checkPoint = point;
    // Clearing first lets the setup be run again without doubling the targets.
    check.targetTriggers.clear();
    for (const Ref<engine::Transform>& t : invs) {
      if (!t) continue;
      MethodExtensionForStage::GetOrAddComponent<ItemInventory>(t);
      check.targetTriggers.push_back(&t->gameObject());
    }
  };
  if (!Hand) {
    engine::log::Error("ItemDrag2InventoryType2: no hand on " + gameObject().name());
    return;
  }
  // The point is a child of the hand and so moves with it. Both checks share it, so taking and
  // delivering are measured from the same spot.
  const Ref<engine::Transform> point =
      MethodExtensionForTransform::FindOrAddChild(*Hand, ItemActionTrigger::kCheckPointName);
  MethodExtensionForStage::GetOrAddComponent<ItemCarryHand>(Hand);
  Ref<ItemCarry2> carry = MethodExtensionForStage::GetOrAddComponent<ItemCarry2>(Hand);
  // With ClickStart the hand stops following on release, and the next press on it starts again
  // from stage 1.
  carry->followStartType = FollowStartType::ClickStart;
  ends(carry->StartingPoint, StartInvs, point);
  ends(carry->EndPoint, EndInvs, point);
  carry->Hand = &Hand->gameObject();
}

static const auto kRegItemInventory =
    engine::Register<ItemInventory, engine::Behaviour>("ItemInventory")
        .Field("itemCount", &ItemInventory::itemCount)
        .Field("itemCountMax", &ItemInventory::itemCountMax)
        .Field("displayArray", &ItemInventory::displayArray)
        .Field("fullEvent", &ItemInventory::fullEvent)
        .Method("AddItem", &ItemInventory::AddItem)
        .Method("RemoveItem", &ItemInventory::RemoveItem)
        .Method("UpdateDisplay", &ItemInventory::UpdateDisplay)
        .Method("UpdateDisplayTest", &ItemInventory::UpdateDisplayTest);

static const auto kRegItemEntersInventory =
    engine::Register<ItemEntersInventory, engine::Behaviour>("ItemEntersInventory")
        .Field("Entranc", &ItemEntersInventory::Entranc)
        .Field("Inner", &ItemEntersInventory::Inner)
        .Field("lastGoods", &ItemEntersInventory::lastGoods)
        .Field("soundName", &ItemEntersInventory::soundName)
        .Field("finishEvent", &ItemEntersInventory::finishEvent)
        .Field("effectPrafab", &ItemEntersInventory::effectPrafab)
        .Field("effectDisplayPos", &ItemEntersInventory::effectDisplayPos)
        .Method("Enter", &ItemEntersInventory::Enter);

// The inventory listened to and the listener handle are not registered as fields; Start sets them
// up each time.
static const auto kRegItemDrag2Inventory =
    engine::Register<ItemDrag2Inventory, engine::Behaviour>("ItemDrag2Inventory")
        .Field("StartBtn", &ItemDrag2Inventory::StartBtn)
        .Field("Hand", &ItemDrag2Inventory::Hand)
        .Field("GoodsParent", &ItemDrag2Inventory::GoodsParent)
        .Field("Inventory", &ItemDrag2Inventory::Inventory)
        .Field("finMsg", &ItemDrag2Inventory::finMsg)
        .Field("finEvent", &ItemDrag2Inventory::finEvent)
        .Method("FinishCheck", &ItemDrag2Inventory::FinishCheck);

static const auto kRegItemDrag2Nothing =
    engine::Register<ItemDrag2Nothing, engine::Behaviour>("ItemDrag2Nothing")
        .Field("StartBtn", &ItemDrag2Nothing::StartBtn)
        .Field("Hand", &ItemDrag2Nothing::Hand)
        .Field("GoodsParent", &ItemDrag2Nothing::GoodsParent)
        .Field("finMsg", &ItemDrag2Nothing::finMsg)
        .Method("FinishCheck", &ItemDrag2Nothing::FinishCheck);

static const auto kRegItemDrag2Trigger =
    engine::Register<ItemDrag2Trigger, engine::Behaviour>("ItemDrag2Trigger")
        .Field("StartBtn", &ItemDrag2Trigger::StartBtn)
        .Field("Hand", &ItemDrag2Trigger::Hand)
        .Field("GoodsArray", &ItemDrag2Trigger::GoodsArray)
        .Field("IsShowProgressBar", &ItemDrag2Trigger::IsShowProgressBar)
        .Field("finMsg", &ItemDrag2Trigger::finMsg)
        .Field("completion", &ItemDrag2Trigger::completion)
        .Field("CompletionChangeEvent", &ItemDrag2Trigger::CompletionChangeEvent)
        .Method("FinishCheck", &ItemDrag2Trigger::FinishCheck)
        .Method("Finish", &ItemDrag2Trigger::Finish);

// EditorInit is registered like the other methods, so the hand's setup can be started by name.
static const auto kRegItemDrag2InventoryType2 =
    engine::Register<ItemDrag2InventoryType2, engine::Behaviour>("ItemDrag2InventoryType2")
        .Field("StartInvs", &ItemDrag2InventoryType2::StartInvs)
        .Field("EndInvs", &ItemDrag2InventoryType2::EndInvs)
        .Field("Hand", &ItemDrag2InventoryType2::Hand)
        .Field("finishMessage", &ItemDrag2InventoryType2::finishMessage)
        .Field("finEvent", &ItemDrag2InventoryType2::finEvent)
        .Method("Play", &ItemDrag2InventoryType2::Play)
        .Method("Finish", &ItemDrag2InventoryType2::Finish)
        .Method("EditorInit", &ItemDrag2InventoryType2::EditorInit);

}  // namespace game
