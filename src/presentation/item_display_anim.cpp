/*
 * Makes single items appear with tweens, effects and sound, steps through a row of items, and
 * cross-fades two pictures. The single-item components set their starting alpha in Awake; Show
 * then starts the tweens and leaves later work, such as removing the temporary canvas, to delayed
 * calls. A row should go through Init before it is stepped, since that fills the list and puts
 * currentIndex before item 0. ShowNext and ShowFinal then move currentIndex and leave the visuals
 * to SetDisplay and ShowItem. The automatic row drives the same forward step from a chain of
 * delayed calls.
 */
#include "presentation/item_display_anim.h"

#include <algorithm>

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"
#include "platform/ui_widgets.h"
#include "presentation/guide.h"
#include "presentation/particle_manager.h"
#include "presentation/ui_move_anim.h"

namespace game {

namespace {
using engine::Ref;

// A canvas of the item's own that draws it above everything while it appears.
void DrawOnTop(engine::GameObject& go, int order) {
  // An item that already has a canvas has that one reused, so repeated shows do not stack
  // canvases.
  Ref<engine::Canvas> canvas =
      MethodExtensionForStage::GetOrAddComponent<engine::Canvas>(Ref<engine::GameObject>(&go));
  canvas->set_overrideSorting(true);
  canvas->set_sortingOrder(order);
}

// The reference is tested because the delayed call that leads here can run after the item was
// destroyed.
void RemoveOwnCanvas(const Ref<engine::GameObject>& go) {
  if (go) MethodExtensionForStage::RemoveComponentTry<engine::Canvas>(go);
}

// Row items need no canvas group set up beforehand: the first hide or fade adds it.
Ref<engine::CanvasGroup> GroupOf(engine::Transform& t) {
  return MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(
      Ref<engine::GameObject>(&t.gameObject()));
}

// The running tweens of a row item: its transform's and its canvas group's, stopped in place.
void StopTweens(engine::Transform& t) {
  // Scales run on the transform and fades on the canvas group, so both targets have to be stopped.
  // The group is looked up without adding one, since an item without a group has no group fade to
  // stop.
  engine::tweens::Kill(t, false);
  if (auto g = t.gameObject().GetComponent<engine::CanvasGroup>()) engine::tweens::Kill(*g, false);
}
}  // namespace

// ---- ItemDisplayAnimBase ----

void ItemDisplayAnimBase::AnimPlay() {
  Show();
  engine::log::Info(kAnimPlayLog);
}

void ItemDisplayAnimBase::PlayAnim() {
  Show();
  engine::log::Info(kPlayAnimLog);
}

void ItemDisplayAnimBase::ShowGuide() {
  engine::log::Info(kShowGuideLog);
  Guide::Instance()->CreateArrowAt(Ref<engine::Transform>(&transform()));
}

// ---- ItemDisplayAnim ----

void ItemDisplayAnim::Awake() {
  // The zero duration applies the alpha at once. A defAlpha above 0 leaves the item partly visible
  // until Show.
  MyWidget::FadeWithRay(Ref<engine::Component>(this), defAlpha, 0);
}

// Starts the fade, turn and scale side by side, so they overlap instead of waiting for each other.
// Listeners of showEvent run first, before the item has changed in any way.
void ItemDisplayAnim::Show() {
  showEvent.Invoke();
  if (topLayerWhenAnim) DrawOnTop(gameObject(), kTopSortingOrder);
  MyWidget::FadeWithRay(Ref<engine::Component>(this), 1, IsFade ? 1.0f : 0.0f);
  engine::Transform& t = transform();
  if (IsRotate) {
    // Four linear quarter turns, each continuing from the end of the one before, make one full
    // turn in `time` seconds. With time = 1 each quarter takes 0.25 s and the item ends at the
    // angle it started from.
    engine::tweens::LocalRotateTo(t, t.localEulerAngles() + engine::Vec3{0, 0, 90}, time * 0.25,
                                  engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(4, engine::LoopType::Incremental);
  }
  if (IsScale) {
    // The item is shrunk first so that the growth has a fixed start. With the defaults it goes
    // from 0.01 to 1.1 in 0.5 s, then settles at 1.0 in another 0.5 s.
    t.set_localScale({scaleStart, scaleStart, scaleStart});
    Ref<engine::Transform> self(&t);
    const float half = time * 0.5f;
    // The second half is started from the completion of the first, and the reference is checked
    // because the item may be gone by then.
    engine::tweens::ScaleTo(t, scaleEnd, half).OnComplete([self, half] {
      if (self) engine::tweens::ScaleTo(*self, 1.0f, half);
    });
  }
  if (AutoParticle) ParticleManager::SmallSuccess(t);
  MyPlaySound::SmallSuccess();
  Ref<engine::GameObject> go(&gameObject());
  // The canvas is removed after `time` seconds, when the scale and the turn are due to end. A fade
  // with IsFade lasts a fixed 1 s, whatever `time` is.
  MyDelayCall::Run(time, [go] { RemoveOwnCanvas(go); });
}

// ---- ItemDisplayAnimWithGuide ----

void ItemDisplayAnimWithGuide::ShowGuide() {
  engine::log::Info(kShowGuideLog);
  FadeOutline(1);
}

void ItemDisplayAnimWithGuide::HideGuide() {
  engine::log::Info(kHideGuideLog);
  FadeOutline(0);
}

// Both hint calls end here. An item without an outline logs its name and carries on, so a missing
// reference costs the hint but not the show.
void ItemDisplayAnimWithGuide::FadeOutline(float alpha) {
  if (xuXian)
    MyWidget::Fade(xuXian, alpha, kGuideFadeTime);
  else
    engine::log::Info("ItemDisplayAnimWithGuide: no xuXian on " + name());
}

// ---- ItemDisplayAnim2 ----

void ItemDisplayAnim2::Awake() {
  // Hiding comes before the path check, so an item with a missing path still starts hidden.
  MyWidget::FadeWithRay(Ref<engine::Component>(this), 0, 0);
  // The first waypoint is checked before GetFirstPos is asked for it: the path must exist, have an
  // entry, and that entry must be set.
  if (!movePath || movePath->posArray.empty() || !movePath->posArray[0]) {
    engine::log::Error("ItemDisplayAnim2: movePath with a first waypoint is needed on " + name());
    return;
  }
  transform().set_position(movePath->GetFirstPos());
}

// Without a path the item still appears where it stands, with its effect and sound. These follow
// after the fixed kEffectDelay, independent of `time` and of how long the path takes.
void ItemDisplayAnim2::Show() {
  MyWidget::FadeImmediate(Ref<engine::Transform>(&transform()), 1);
  if (movePath) movePath->Move();
  Ref<ItemDisplayAnim2> self(this);
  MyDelayCall::Run(kEffectDelay, [self] {
    if (!self) return;
    if (self->AutoParticle) ParticleManager::SmallSuccess(self->transform());
    MyPlaySound::Play(self->soundName);
  });
}

// ---- ItemDisplayAnim3 ----

void ItemDisplayAnim3::Awake() {
  MyWidget::FadeWithRay(Ref<engine::Component>(this), 0, 0);
}

void ItemDisplayAnim3::Show() {
  DrawOnTop(gameObject(), ItemDisplayAnim::kTopSortingOrder);
  MyWidget::FadeImmediate(Ref<engine::Transform>(&transform()), 1);
  // Scaling starts from whatever scale the item has now; unlike ItemDisplayAnim, no start scale is
  // set here.
  engine::tweens::ScaleTo(transform(), scaleEndValue, time);
  Ref<ItemDisplayAnim3> self(this);
  MyDelayCall::Run(time, [self] {
    // If the item is destroyed during the wait, effect, sound and canvas removal are all skipped.
    if (!self) return;
    if (self->AutoParticle) ParticleManager::SmallSuccess(self->transform());
    MyPlaySound::Play(kSound);
    RemoveOwnCanvas(Ref<engine::GameObject>(&self->gameObject()));
  });
}

// ---- ItemDisplayInOrder ----

void ItemDisplayInOrder::Init() {
  // A list filled in beforehand wins over the parent's children. The emptiness test also keeps a
  // second Init from adding the same children twice.
  if (displayArray.empty() && displayTranParent)
    for (engine::Transform* child : displayTranParent->children())
      displayArray.emplace_back(child);
  HideAllImmediate();
  // The value -1 means before item 0, so the next forward step shows item 0. ShowNext is virtual:
  // in an automatic row this call also starts the timed chain.
  currentIndex = -1;
  if (autoDisplayFirstItem) ShowNext();
}

void ItemDisplayInOrder::HideAllImmediate() {
  for (const auto& item : displayArray) {
    if (!item) continue;
    // A fade still running would overwrite the alpha set below, so tweens are stopped first.
    StopTweens(*item);
    GroupOf(*item)->set_alpha(0);
  }
}

void ItemDisplayInOrder::Play() {
  HideAllImmediate();
  currentIndex = -1;
  ShowNext();
}

// Shows or hides one item in the row's style. Earlier tweens are stopped so that the latest
// request decides the final state when steps follow quickly. The `duration` argument counts for
// Fade alone; FadeFast and Scale use fixed times, and an unlisted style changes nothing.
void ItemDisplayInOrder::ShowItem(const Ref<engine::Transform>& item, bool isShow, float duration) {
  if (!item) return;
  StopTweens(*item);
  const float alpha = isShow ? 1.0f : 0.0f;
  switch (displayAnimType) {
    case DisplayAnimType::Fade:
      engine::tweens::FadeTo(*GroupOf(*item), alpha, duration);
      break;
    case DisplayAnimType::FadeFast:
      engine::tweens::FadeTo(*GroupOf(*item), alpha, 0.1);
      break;
    case DisplayAnimType::Scale:
      if (isShow)
        MyWidget::ScaleAndFade(item, true, 0.5f, engine::Ease::OutBack);
      else
        engine::tweens::FadeTo(*GroupOf(*item), 0, 0.1);
      break;
    default:
      break;
  }
}

void ItemDisplayInOrder::SetDisplay(int index, bool value) {
  // The row steps rely on this test: they pass -1 or count() when there is no item to hide or show
  // on that side.
  if (index < 0 || index >= count()) return;
  ShowItem(displayArray[static_cast<std::size_t>(index)], value, 0.5f);
}

// A row that has reached an end stays there: further steps that way touch no item and fire no
// second finish. An index set out of range from data is brought back to one step outside.
bool ItemDisplayInOrder::ShowNext() {
  // Where the finishing forward step leaves the index; an empty row still finishes once.
  const int end = displayLastItem ? std::max(count() - 1, 0) : count();
  // With 3 items and displayLastItem set, end is 2: steps go to 0, 1 and 2, and the step to 2
  // finishes with that item left visible. With displayLastItem off, end is 3: one more step hides
  // item 2 and finishes at index 3.
  const int i = std::clamp(currentIndex, -1, count());
  if (i >= end) return false;
  const int next = i + 1;
  // The index is stored before the finish event fires, so a listener that reads it or restarts the
  // row works from the new position.
  currentIndex = next;
  if (!(displayLastItem && next == count())) SetDisplay(i, false);
  SetDisplay(next, true);
  const bool more = displayLastItem ? next < count() - 1 : next < count();
  if (!more) finishEvent.Invoke();
  return more;
}

// Mirrors ShowNext towards item 0. From index 3 of a 3-item row, one past the last, the steps show
// 2, 1 and 0, and the step to 0 fires finishEvent and returns false. At 0 or before it nothing
// happens.
bool ItemDisplayInOrder::ShowFinal() {
  const int i = std::clamp(currentIndex, -1, count());
  if (i <= 0) return false;
  const int prev = i - 1;
  currentIndex = prev;
  SetDisplay(i, false);
  SetDisplay(prev, true);
  const bool more = prev > 0;
  if (!more) finishEvent.Invoke();
  return more;
}

// ---- ItemDisplayInOrderAuto ----

void ItemDisplayInOrderAuto::Init() {
  ItemDisplayInOrder::Init();
  // This must follow the base Init, which sets every alpha to 0. It makes item 0 visible without
  // moving currentIndex.
  if (AutoShowFirstItem && !displayArray.empty() && displayArray[0])
    GroupOf(*displayArray[0])->set_alpha(1);
}

void ItemDisplayInOrderAuto::Play() {
  // With AutoShowFirstItem, item 0 counts as already shown, so the first step goes straight to
  // item 1. Otherwise that step shows item 0. Items are not hidden here first, unlike in the base
  // Play.
  currentIndex = AutoShowFirstItem ? 0 : -1;
  ShowNext();
}

bool ItemDisplayInOrderAuto::ShowNext() {
  const bool more = ItemDisplayInOrder::ShowNext();
  // With 4 items and duration 2 a step comes every 0.5 s: from index 0, items 1, 2 and 3 appear at
  // 0, 0.5 and 1 s, and nothing is scheduled after the last. An empty row schedules nothing, so
  // the division by count() is not reached with 0.
  if (currentIndex < count() - 1) {
    // The row is a plain record, so the callback holds a raw `this`. The weak token expires with
    // the row and is tested before `this` is used.
    std::weak_ptr<char> alive = life_.alive;
    MyDelayCall::Run(duration / static_cast<float>(count()), [this, alive] {
      if (!alive.expired()) ShowNext();
    });
  }
  return more;
}

// ---- ItemFadeChange ----

void ItemFadeChange::Play() {
  // Both fades start together and last equally long, so the pictures overlap during the change.
  MyWidget::Fade(itemOld, 0.0f, kFadeTime);
  MyWidget::Fade(itemNew, 1.0f, kFadeTime);
}

void ItemFadeChange::EditorInit() {
  if (!itemNew || !itemOld) {
    if (!itemNew) itemNew = transform().Find("new");
    if (!itemOld) itemOld = transform().Find("old");
  }
  // Alphas are set when both pictures are present; with one missing, the other keeps its look.
  if (itemNew && itemOld) {
    MyWidget::FadeImmediate(itemOld, 1);
    MyWidget::FadeImmediate(itemNew, 0);
  }
}

// ---- Registration ----

static const auto kRegItemDisplayAnimBase =
    engine::Register<ItemDisplayAnimBase, engine::Behaviour>("ItemDisplayAnimBase")
        .Field("finEvent", &ItemDisplayAnimBase::finEvent)
        .Method("Show", &ItemDisplayAnimBase::Show)
        .Method("ShowGuide", &ItemDisplayAnimBase::ShowGuide)
        .Method("HideGuide", &ItemDisplayAnimBase::HideGuide)
        .Method("AnimPlay", &ItemDisplayAnimBase::AnimPlay)
        .Method("PlayAnim", &ItemDisplayAnimBase::PlayAnim)
        .Method("Play", &ItemDisplayAnimBase::Play)
        .Method("Finish", &ItemDisplayAnimBase::Finish);

// The methods registered on the base are virtual where overridden here, so a call to Show through
// the base's pointer runs this type's version.
static const auto kRegItemDisplayAnim =
    engine::Register<ItemDisplayAnim, ItemDisplayAnimBase>("ItemDisplayAnim")
        .Field("IsRotate", &ItemDisplayAnim::IsRotate)
        .Field("topLayerWhenAnim", &ItemDisplayAnim::topLayerWhenAnim)
        .Field("soundName", &ItemDisplayAnim::soundName)
        .Field("IsScale", &ItemDisplayAnim::IsScale)
        .Field("scaleStart", &ItemDisplayAnim::scaleStart)
        .Field("scaleEnd", &ItemDisplayAnim::scaleEnd)
        .Field("defAlpha", &ItemDisplayAnim::defAlpha)
        .Field("IsFade", &ItemDisplayAnim::IsFade)
        .Field("time", &ItemDisplayAnim::time)
        .Field("showEvent", &ItemDisplayAnim::showEvent)
        .Field("AutoParticle", &ItemDisplayAnim::AutoParticle);

static const auto kRegItemDisplayAnimWithGuide =
    engine::Register<ItemDisplayAnimWithGuide, ItemDisplayAnim>("ItemDisplayAnimWithGuide")
        .Field("xuXian", &ItemDisplayAnimWithGuide::xuXian);

static const auto kRegItemDisplayAnim2 =
    engine::Register<ItemDisplayAnim2, ItemDisplayAnimBase>("ItemDisplayAnim2")
        .Field("IsRotate", &ItemDisplayAnim2::IsRotate)
        .Field("IsScale", &ItemDisplayAnim2::IsScale)
        .Field("IsFade", &ItemDisplayAnim2::IsFade)
        .Field("time", &ItemDisplayAnim2::time)
        .Field("scaleValue", &ItemDisplayAnim2::scaleValue)
        .Field("AutoParticle", &ItemDisplayAnim2::AutoParticle)
        .Field("soundName", &ItemDisplayAnim2::soundName)
        .Field("movePath", &ItemDisplayAnim2::movePath);

// Play, Finish and finEvent are registered again because they hide the base members instead of
// overriding them; the base's pointers would reach the base's own event.
static const auto kRegItemDisplayAnim3 =
    engine::Register<ItemDisplayAnim3, ItemDisplayAnimBase>("ItemDisplayAnim3")
        .Field("time", &ItemDisplayAnim3::time)
        .Field("scaleEndValue", &ItemDisplayAnim3::scaleEndValue)
        .Field("AutoParticle", &ItemDisplayAnim3::AutoParticle)
        .Field("finEvent", &ItemDisplayAnim3::finEvent)
        .Method("Play", &ItemDisplayAnim3::Play)
        .Method("Finish", &ItemDisplayAnim3::Finish);

// Registered without a component base, as a record. currentIndex is a data field and may hold any
// number, which is why the steps clamp it.
static const auto kRegItemDisplayInOrder =
    engine::Register<ItemDisplayInOrder>("ItemDisplayInOrder")
        .Field("displayTranParent", &ItemDisplayInOrder::displayTranParent)
        .Field("displayArray", &ItemDisplayInOrder::displayArray)
        .Field("displayAnimType", &ItemDisplayInOrder::displayAnimType)
        .Field("currentIndex", &ItemDisplayInOrder::currentIndex)
        .Field("autoDisplayFirstItem", &ItemDisplayInOrder::autoDisplayFirstItem)
        .Field("displayLastItem", &ItemDisplayInOrder::displayLastItem)
        .Field("finishEvent", &ItemDisplayInOrder::finishEvent);

static const auto kRegItemDisplayInOrderAuto =
    engine::Register<ItemDisplayInOrderAuto, ItemDisplayInOrder>("ItemDisplayInOrderAuto")
        .Field("AutoShowFirstItem", &ItemDisplayInOrderAuto::AutoShowFirstItem)
        .Field("duration", &ItemDisplayInOrderAuto::duration);

static const auto kRegItemFadeChange =
    engine::Register<ItemFadeChange, engine::Behaviour>("ItemFadeChange")
        .Field("itemNew", &ItemFadeChange::itemNew)
        .Field("itemOld", &ItemFadeChange::itemOld)
        .Method("Play", &ItemFadeChange::Play)
        .Method("Show", &ItemFadeChange::Show)
        .Method("AnimPlay", &ItemFadeChange::AnimPlay)
        .Method("PlayAnim", &ItemFadeChange::PlayAnim)
        .Method("EditorInit", &ItemFadeChange::EditorInit);

}  // namespace game
