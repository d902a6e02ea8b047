/*
 * Plays the timed steps that follow a dragged item's arrival, and polls for arrivals in one of the
 * drag triggers. The first two reactions snap the item into a slot, chain delayed calls for the
 * picture change, and end in Release, which gives input back and fires finEvent. The third makes
 * the slot the item's new home and reports through itemMoveToEvent. Delayed steps hold Ref handles
 * and test them again, since the reaction or the item may be destroyed while a delay runs. The
 * trigger compares its check point with the remaining targets each frame and removes those that
 * are done.
 */
#include "interaction/arrival_reactions.h"

#include <sstream>

#include "core/coordinate_conversion.h"
#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/drag_item.h"
#include "interaction/pouring_tools.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "presentation/guide.h"
#include "presentation/particle_manager.h"

namespace game {

namespace {
using engine::Ref;
using engine::Vec2;

// The item takes input again and goes on with its remaining targets (or home); the reaction's
// step is over. A destroyed item is skipped.
void Release(DragItemAnimLauncher& launcher, const Ref<engine::GameObject>& item) {
  // Raycasts come back before ContinueCtrl, so the item can already be touched when it goes on.
  if (item) {
    MyWidget::Ray(Ref<engine::Transform>(&item->transform()), true);
    if (Ref<DragItem> dragItem = item->GetComponent<DragItem>()) dragItem->ContinueCtrl();
  }
  // Fired outside the test on the item, so whoever waits for the step still goes on when the item
  // was destroyed during the delay.
  launcher.finEvent.Invoke();
}

// A failed check makes AnimPlay return before anything has moved or been scheduled, so finEvent
// does not fire for that arrival.
bool CheckSlot(const engine::Component& c, const Ref<engine::GameObject>& item,
               const Ref<engine::Transform>& slot) {
  if (item && slot) return true;
  engine::log::Error(c.type()->name + ": an arriving object and a slot are needed on " +
                     c.gameObject().name());
  return false;
}

// Default stream formatting gives up to six significant digits without trailing zeros: 2.5 gives
// "2.5" and 12.345678 gives "12.3457".
std::string FloatText(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

// ---- ItemChangeBoxAnim ----

void ItemChangeBoxAnim::Start() {
  if (itemNew) MyWidget::FadeImmediate(itemNew, 0);
}

// Timeline from the arrival: settled at 0.2 s, moveItem travels until 1.2 s, the swap fades until
// 1.45 s, and the item is released at 1.7 s.
void ItemChangeBoxAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!CheckSlot(*this, targetGO, slot)) return;
  SnapIntoSlot(*this, targetGO, slot, true);
  const Ref<ItemChangeBoxAnim> self = this;
  MyDelayCall::Run(kSettleTime, [self, targetGO] {
    if (!self) return;
    if (self->moveItemShadow) self->moveItemShadow->gameObject().SetActive(false);
    // The destination is read only now, after the settle delay. Without moveItem or slotNew the
    // travel is left out, but the swap and the release keep their times.
    if (self->moveItem && self->slotNew)
      engine::tweens::MoveTo(*self->moveItem, self->slotNew->position(), kMoveTime);
    MyDelayCall::Run(kMoveTime, [self] {
      if (!self) return;
      if (self->moveItem) MyWidget::Fade(self->moveItem, 0.0f, kSwapTime);
      if (self->itemNew) {
        MyWidget::Fade(self->itemNew, 1.0f, kSwapTime);
        ParticleManager::SmallSuccess(*self->itemNew);
      }
      MyPlaySound::SmallSuccess();
    });
    // Counted from the end of the settling, beside the move and not after it. kReleaseDelay
    // therefore has to cover kMoveTime plus kSwapTime: 1.5 against 1.25 s.
    MyDelayCall::Run(kReleaseDelay, [self, targetGO] {
      if (self) Release(*self, targetGO);
    });
  });
}

// ---- ItemOutBoxAnim ----

void ItemOutBoxAnim::Start() {
  // The picture to be revealed starts transparent and the effect starts inactive; AnimPlay brings
  // both in.
  if (displayTran) MyWidget::FadeImmediate(displayTran, 0);
  if (liZi) liZi->gameObject().SetActive(false);
}

// Timeline from the arrival: settled at 0.2 s, cross-fade until 1.2 s, success at that moment,
// release at 1.7 s.
void ItemOutBoxAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!CheckSlot(*this, targetGO, slot)) return;
  SnapIntoSlot(*this, targetGO, slot, true);
  const Ref<ItemOutBoxAnim> self = this;
  MyDelayCall::Run(kSettleTime, [self, targetGO] {
    if (!self) return;
    if (self->hideTran) MyWidget::Fade(self->hideTran, 0.0f, kFadeTime);
    if (self->displayTran) MyWidget::Fade(self->displayTran, 1.0f, kFadeTime);
    // Logs the missing effect; the change goes on without it.
    ParticleManager::Play(self->liZi);
    // kSuccessDelay equals kFadeTime, so the effect stops and the success shows just as
    // displayTran is fully visible. Changing one time calls for changing the other.
    MyDelayCall::Run(kSuccessDelay, [self] {
      if (!self) return;
      if (self->liZi) self->liZi->Stop();
      if (self->displayTran) ParticleManager::SmallSuccess(*self->displayTran);
      MyPlaySound::SmallSuccess();
    });
    MyDelayCall::Run(kReleaseDelay, [self, targetGO] {
      if (self) Release(*self, targetGO);
    });
  });
}

// ---- ItemMoveToNewPosAnim ----

void ItemMoveToNewPosAnim::AnimPlay(Ref<engine::GameObject> targetGO) {
  if (!targetGO) return;
  // The fallback is written to the field, so it also serves later arrivals.
  if (!slot) slot = &transform();
  Guide::Instance()->End();
  target = &targetGO->transform();
  // Input stays off while the item glides in, so it can't be picked up halfway; the delayed step
  // turns it on again.
  MyWidget::Ray(target, false);
  DragItemActionStart(targetGO);
  // With the override off, the item is sorted with its new parent's canvas instead of by an order
  // of its own.
  if (Ref<engine::Canvas> canvas = targetGO->GetComponent<engine::Canvas>())
    canvas->set_overrideSorting(false);
  engine::Transform& t = targetGO->transform();
  // Keeps the world pose on reparenting, so the item glides from where it was dropped to the
  // slot's origin instead of jumping.
  t.SetParent(slot.get(), true);
  engine::tweens::LocalMoveTo(t, {0, 0, 0}, kSettleTime);
  engine::tweens::ScaleTo(t, {1, 1, 1}, kSettleTime);
  if (!soundName.empty()) MyPlaySound::Play(soundName);
  const Ref<ItemMoveToNewPosAnim> self = this;
  MyDelayCall::Run(kSettleTime, [self, targetGO] {
    if (!self) return;
    // Fires before the item is tested, so listeners hear of the move even if the item was
    // destroyed while settling.
    self->itemMoveToEvent.Invoke();
    if (!targetGO) return;
    MyWidget::Ray(Ref<engine::Transform>(&targetGO->transform()), true);
    if (Ref<DragItem> item = targetGO->GetComponent<DragItem>()) {
      // The home has to change before ContinueCtrl, which may send the item home; in the other
      // order it could head for its old place.
      item->ChangeParent(self->slot);
      item->ContinueCtrl();
    }
  });
}

// Acts on `target`, which AnimPlay overwrites with the latest arrival, so an earlier item is not
// reached through it.
void ItemMoveToNewPosAnim::DragItemUnlock() {
  MyWidget::Ray(target, true);
}

// ---- ItemActionTrigger4 ----

void ItemActionTrigger4::ActionStart(int index) {
  ActionStart_old(index);
}

void ItemActionTrigger4::Update() {
  if (!isActive || targetTrans.empty()) return;
  // `moved` is the check point's travel since the last armed frame. The continuous mode needs it
  // so that holding the item still makes no progress.
  const Vec2 p = CheckPosition();
  const float moved = (p - lastPos).Length();
  for (int i = 0; i < static_cast<int>(targetTrans.size()); ++i) {
    const engine::Transform* t = targetTrans[i].get();
    if (!t) continue;  // dropped when the trigger is armed again
    const float d = (p - Vec2(t->position())).Length();
    // Leaving the loop on true matters because both helpers may have erased entry i, which shifts
    // the later indices.
    if (is1Time1Target ? Reach(i, d) : Continuous(i, d, moved)) break;
    // In order, only the first target that still exists is tested; the later ones wait until it
    // has been erased.
    if (is1Time1Target && IsTriggerInOrder) break;
  }
  lastPos = p;
}

// One-shot mode: `distance` is in UI units and is scaled to world units and by kOneShotFactor. A
// point exactly at the limit does not count.
bool ItemActionTrigger4::Reach(int i, float d) {
  if (d >= distance * CoordinateConversion::UIDistance2World * kOneShotFactor) return false;
  engine::log::Info(kDistanceLog + FloatText(d));
  engine::log::Info(kTargetNameLog + targetTrans[i]->gameObject().name());
  // ActionStart takes an index, so it runs before the erase. It also runs listeners that may
  // change the list, hence the new bounds check below.
  ActionStart(i);
  if (i < static_cast<int>(targetTrans.size())) targetTrans.erase(targetTrans.begin() + i);
  return true;
}

// Continuous mode: a target advances only while the point is in range and has moved more than
// kMinMove this frame.
bool ItemActionTrigger4::Continuous(int i, float d, float moved) {
  engine::log::Info(kContinuousDistanceLog + FloatText(d));
  if (d >= distance * CoordinateConversion::UIDistance2World) return false;
  engine::log::Info(kMoveLog + FloatText(moved));
  if (moved <= kMinMove) return false;
  Ref<DragItemContinuousAnim> anim =
      targetTrans[i]->gameObject().GetComponent<DragItemContinuousAnim>();
  if (!anim) {
    engine::log::Error(kNoContinuousAnimLog);
    return false;
  }
  // False means that the reaction needs more strokes, so the target stays in the list for the next
  // frames.
  if (!anim->Action1Time(parentDragItem)) return false;
  if (i < static_cast<int>(targetTrans.size())) targetTrans.erase(targetTrans.begin() + i);
  // Only the removal of the last entry sends the item home; an entry whose object is gone still
  // counts as remaining.
  if (targetTrans.empty() && isBackHomeWhenFinish && parentDragItem) parentDragItem->BackHome();
  return true;
}

// The registered Play is the empty one from the header, so calling it by name does not start the
// reaction; AnimPlay does.
static const auto kRegItemChangeBoxAnim =
    engine::Register<ItemChangeBoxAnim, DragItemAnimLauncher>("ItemChangeBoxAnim")
        .Field("slot", &ItemChangeBoxAnim::slot)
        .Field("moveItem", &ItemChangeBoxAnim::moveItem)
        .Field("moveItemShadow", &ItemChangeBoxAnim::moveItemShadow)
        .Field("slotNew", &ItemChangeBoxAnim::slotNew)
        .Field("itemNew", &ItemChangeBoxAnim::itemNew)
        .Method("Play", &ItemChangeBoxAnim::Play);

static const auto kRegItemOutBoxAnim =
    engine::Register<ItemOutBoxAnim, DragItemAnimLauncher>("ItemOutBoxAnim")
        .Field("slot", &ItemOutBoxAnim::slot)
        .Field("hideTran", &ItemOutBoxAnim::hideTran)
        .Field("displayTran", &ItemOutBoxAnim::displayTran)
        .Field("liZi", &ItemOutBoxAnim::liZi)
        .Method("Play", &ItemOutBoxAnim::Play);

static const auto kRegItemMoveToNewPosAnim =
    engine::Register<ItemMoveToNewPosAnim, DragItemAnimLauncher>("ItemMoveToNewPosAnim")
        .Field("slot", &ItemMoveToNewPosAnim::slot)
        .Field("target", &ItemMoveToNewPosAnim::target)
        .Field("soundName", &ItemMoveToNewPosAnim::soundName)
        .Field("itemMoveToEvent", &ItemMoveToNewPosAnim::itemMoveToEvent)
        .Method("Play", &ItemMoveToNewPosAnim::Play)
        .Method("DragItemUnlock", &ItemMoveToNewPosAnim::DragItemUnlock);

// Adds no fields of its own; the list, distance and mode flags come with the ItemActionTrigger
// base.
static const auto kRegItemActionTrigger4 =
    engine::Register<ItemActionTrigger4, ItemActionTrigger>("ItemActionTrigger4")
        .Method("ActionStart", &ItemActionTrigger4::ActionStart);

}  // namespace game
