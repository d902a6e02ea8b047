/*
 * Collects a panel's objects into groups and animates them as a chain: a show walks the groups
 * from first to last, a hide from last to first, and a tween callback of one group starts the
 * next. Show and Hide only post a request; requests_ calls back into ShowSelf or HideSelf. Both
 * directions end in FinishStep, which lets a waiting request run. The animations work from the
 * item infos recorded in Awake, so those must exist before the first request.
 */
#include "presentation/view_display.h"

#include <algorithm>

#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"

namespace game {

namespace {

bool EndsWith(const std::string& s, const std::string& end) {
  // The size test comes first because the subtraction is unsigned and would wrap for a name
  // shorter than the ending.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool StartsWith(const std::string& s, const std::string& start) {
  // compare clips the count to the length of s, so a shorter name is simply unequal. An empty
  // prefix matches every name.
  return s.compare(0, start.size(), start) == 0;
}

void SetPresets(ViewItem& item, const AnimSettings& in, const AnimSettings& out) {
  item.inAnim = in;
  item.outAnim = out;
}

}  // namespace

// The order matters: groups are collected first, then each object's rest state is recorded, and
// only then is the panel hidden. Hiding earlier would record a start alpha of 0. Groups already
// set up on the component are kept, as collecting runs only on an empty list.
void ViewDisplay::Awake() {
  if (UseStartPos)
    MethodExtensionForStage::GetOrAddComponent<engine::RectTransform>(gameObject())
        ->set_anchoredPosition3D({0, 0, 0});
  if (AutoGetItems && viewItems.empty()) UpdateItem();
  for (ViewItem& item : viewItems)
    for (const auto& go : item.itemSceneObjects)
      if (go) item.itemInfos.push_back(RecordItemInfo(*go));
  if (HideAtStart) HideImmediately();
}

void ViewDisplay::GetItems() {
  if (viewItems.empty()) UpdateItem();
}

// Appends one ViewItem per group and clears nothing, so a second call adds the groups again; Awake
// and GetItems call it only while the list is empty.
void ViewDisplay::UpdateItem() {
  std::vector<engine::Transform*> groups;
  for (engine::Transform* child : transform().children())
    if (StartsWith(child->gameObject().name(), startName)) groups.push_back(child);
  // Without a prefixed child the panel is its own single group: its name picks the preset and its
  // children are the objects.
  if (groups.empty()) groups.push_back(&transform());

  for (engine::Transform* group : groups) {
    // Only the name goes through LowerName; the keys are compared as they stand.
    const std::string name = LowerName(group->gameObject().name());
    ViewItem item;
    // With the default keys the longer endings do not collide with the shorter ones:
    // "group_moveright" does not end in "move", so it falls through to the moveRight test. A name
    // with none of the endings gets the scale preset.
    if (EndsWith(name, fadeKey)) {
      SetPresets(item, DefaultUIAnim::FadeInAnim(), DefaultUIAnim::FadeOutAnim());
    } else if (EndsWith(name, fadeFastKey)) {
      SetPresets(item, DefaultUIAnim::FadeFastInAnim(), DefaultUIAnim::FadeFastOutAnim());
    } else if (EndsWith(name, moveKey)) {
      if (defaultAnimIndex == 0)
        SetPresets(item, DefaultUIAnim::MoveInAnim2(), DefaultUIAnim::MoveOutAnim2());
      else if (defaultAnimIndex == 1)
        SetPresets(item, DefaultUIAnim::MoveInAnim(), DefaultUIAnim::MoveOutAnim());
      // Any other index leaves every part disabled.
    } else if (EndsWith(name, moveRight) || EndsWith(name, springKey)) {
      SetPresets(item, DefaultUIAnim::ListMoveInRightAnim(), DefaultUIAnim::ListMoveOutRightAnim());
    } else {
      SetPresets(item, DefaultUIAnim::ScaleInAnim(), DefaultUIAnim::ScaleOutAnim());
    }
    for (engine::Transform* child : group->children())
      item.itemSceneObjects.push_back(&child->gameObject());
    viewItems.push_back(std::move(item));
  }
  // front() is valid because at least one group was pushed above. If that group has no children,
  // the panel's direct children become its objects.
  if (viewItems.front().itemSceneObjects.empty())
    for (engine::Transform* child : transform().children())
      viewItems.front().itemSceneObjects.push_back(&child->gameObject());
}

// ShowSelf sets this alpha to 1 at its start and HideEnd sets it to 0 at its end, so the result is
// true during both animations.
bool ViewDisplay::isShowing() {
  return MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(gameObject())->alpha() >
         0.9f;
}

void ViewDisplay::Show() {
  Request(true);
}

void ViewDisplay::Hide() {
  Request(false);
}

void ViewDisplay::Request(bool show) {
  requests_.Request(show, [this](bool s) { s ? ShowSelf() : HideSelf(); });
}

void ViewDisplay::TryRun() {
  requests_.TryRun([this](bool s) { s ? ShowSelf() : HideSelf(); });
}

// The flag is cleared before TryRun so that the next request does not find an animation still
// playing.
void ViewDisplay::FinishStep() {
  requests_.isAnimPlaying = false;
  TryRun();
}

void ViewDisplay::DropDestroyed(ViewItem& item) {
  std::erase_if(item.itemInfos, [](const ItemInfo& i) { return !i.go; });
}

void ViewDisplay::ShowSelf() {
  // A panel already showing settles the request at once, without sound, animation or finish event.
  if (isShowing()) {
    FinishStep();
    return;
  }
  MyPlaySound::Play(kShowSound, SoundDelayTime);
  auto group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(gameObject());
  group->set_blocksRaycasts(true);
  group->set_alpha(1);
  ShowGroup(0);
}

// Plays one group and hooks the next one to the tween of its last object. An index past the end
// finishes the show, and a group with no live objects is passed over.
void ViewDisplay::ShowGroup(int index) {
  currentIndex = index;
  if (index >= static_cast<int>(viewItems.size())) {
    End();
    return;
  }
  ViewItem& item = viewItems[static_cast<std::size_t>(index)];
  DropDestroyed(item);
  if (item.itemInfos.empty()) {
    ShowGroup(index + 1);
    return;
  }
  engine::Tween last;
  for (std::size_t i = 0; i < item.itemInfos.size(); ++i) {
    const ItemInfo& info = item.itemInfos[i];
    MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*info.go)->set_alpha(1);
    // The objects are staggered: with the default 0.25, three objects wait 0, 0.25 and 0.5 s on
    // top of the delays of their presets.
    last = PlayAnimation(info, item.inAnim, delayTimeCoefficient * static_cast<float>(i));
  }
  // With no part enabled there is no tween to carry the callback, so the chain is moved on by
  // hand; otherwise the show would never reach End.
  if (!last.IsActive()) {
    engine::log::Info(kMissingTweenLog);
    ShowGroup(index + 1);
    return;
  }
  engine::Ref<ViewDisplay> self(this);
  auto next = [self, index] {
    if (self) self->ShowGroup(index + 1);
  };
  // By default the next group begins as soon as the last object's tween starts, so groups overlap;
  // with the flag set it waits for that tween to complete.
  if (playNextGroupWhenFinish)
    last.OnComplete(next);
  else
    last.OnStart(next);
}

void ViewDisplay::End() {
  SwitchColliders(transform(), true);
  // Listeners hear of the finish before FinishStep starts a waiting request.
  finishDelegate.Invoke();
  for (const auto& ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>())
    ps->Play();
  FinishStep();
}

void ViewDisplay::HideSelf() {
  if (!isShowing()) {
    FinishStep();
    return;
  }
  for (const auto& ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>())
    ps->Stop();
  // Without groups the index is -1, which goes straight to HideEnd.
  HideGroup(static_cast<int>(viewItems.size()) - 1);
}

void ViewDisplay::HideGroup(int index) {
  currentIndex = index;
  if (index < 0) {
    HideEnd();
    return;
  }
  ViewItem& item = viewItems[static_cast<std::size_t>(index)];
  DropDestroyed(item);
  if (item.itemInfos.empty()) {
    HideGroup(index - 1);
    return;
  }
  // The last object leaves first; the group is done when its first object is.
  engine::Tween first;
  std::size_t k = 0;
  // The test runs before the decrement, so three objects give i = 2, 1, 0 with delays 0, 0.25 and
  // 0.5 s, and the unsigned index is not used below zero.
  for (std::size_t i = item.itemInfos.size(); i-- > 0; ++k) {
    engine::Tween t = PlayAnimation(item.itemInfos[i], item.outAnim,
                                    delayTimeCoefficient * static_cast<float>(k));
    if (i == 0) first = t;
  }
  if (!first.IsActive()) {
    engine::log::Info(kMissingTweenLog + " :" + item.itemInfos.front().go->name());
    HideGroup(index - 1);
    return;
  }
  engine::Ref<ViewDisplay> self(this);
  // Unlike a show, a hide waits here for completion whatever playNextGroupWhenFinish says.
  first.OnComplete([self, index] {
    if (self) self->HideGroup(index - 1);
  });
}

void ViewDisplay::HideEnd() {
  auto group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(gameObject());
  group->set_blocksRaycasts(false);
  group->set_alpha(0);
  SwitchColliders(transform(), false);
  finishDelegate.Invoke();
  FinishStep();
}

// Leaves running tweens and the request state alone: a show in progress goes on under the
// transparent panel and still reaches its end step.
void ViewDisplay::HideImmediately() {
  MyWidget::FadeImmediate(transform(), 0);
  // The objects are made transparent as well as the panel, so in the next show each stays unseen
  // until ShowGroup reaches its group.
  for (ViewItem& item : viewItems)
    for (const ItemInfo& info : item.itemInfos)
      if (info.go)
        MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*info.go)->set_alpha(0);
  SwitchColliders(transform(), false);
  MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(gameObject())
      ->set_blocksRaycasts(false);
  for (const auto& ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>())
    ps->Stop();
}

engine::Tween ViewDisplay::PlayAnimation(const ItemInfo& itemInfo, const AnimSettings& animation,
                                         float delayTime, bool instantAnimation) {
  // No list is passed for the started tweens, so this class keeps none that it could kill later.
  return PlayItemAnimation(itemInfo, animation, delayTime, instantAnimation);
}

static const auto kRegViewDisplay =
    engine::Register<ViewDisplay, engine::Behaviour>("ViewDisplay")
        .Field("viewItems", &ViewDisplay::viewItems)
        .Field("HideAtStart", &ViewDisplay::HideAtStart)
        .Field("AutoGetItems", &ViewDisplay::AutoGetItems)
        .Field("UseStartPos", &ViewDisplay::UseStartPos)
        .Field("defaultAnimIndex", &ViewDisplay::defaultAnimIndex)
        .Field("SoundDelayTime", &ViewDisplay::SoundDelayTime)
        .Field("delayTimeCoefficient", &ViewDisplay::delayTimeCoefficient)
        .Field("startName", &ViewDisplay::startName)
        .Field("moveKey", &ViewDisplay::moveKey)
        .Field("moveRight", &ViewDisplay::moveRight)
        .Field("fadeKey", &ViewDisplay::fadeKey)
        .Field("fadeFastKey", &ViewDisplay::fadeFastKey)
        .Field("springKey", &ViewDisplay::springKey)
        .Field("playNextGroupWhenFinish", &ViewDisplay::playNextGroupWhenFinish)
        .Method("Show", &ViewDisplay::Show)
        .Method("Hide", &ViewDisplay::Hide)
        .Method("HideImmediately", &ViewDisplay::HideImmediately)
        .Method("GetItems", &ViewDisplay::GetItems)
        .Method("UpdateItem", &ViewDisplay::UpdateItem)
        .Method("HideSelf", &ViewDisplay::HideSelf)
        .Method("End", &ViewDisplay::End);

}  // namespace game
