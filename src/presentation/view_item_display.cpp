/*
 * Records, plays and switches single UI objects for both the item and the panel display, and
 * implements the component that shows or hides one item. Its public Show and Hide adjust the scale
 * settings and post a request; requests_ calls back into ShowSelf or HideSelf, which play the
 * tweens and end in End or HideEnd, where the next request may run. ShowImmediately and
 * HideImmediately go round the requests: they kill the tweens and clear the playing flag
 * themselves. Awake records the item infos that the animations loop over, so it has to come first.
 */
#include "presentation/view_item_display.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/physics2d.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"
#include "presentation/view_display.h"

namespace game {

namespace {

template <class C>
void SwitchFirst(engine::GameObject& go, bool enabled) {
  // An object without this component type is passed over.
  if (auto c = go.GetComponent<C>()) c->set_enabled(enabled);
}

// The preset pair of a display type; false for the types that animate nothing.
bool PresetsOf(DisplayAnimType type, AnimSettings& in, AnimSettings& out) {
  switch (type) {
    // The numbers cross over: Move takes the MoveInAnim2 pair and Move2 the MoveInAnim pair,
    // matching defaultAnimIndex 0 and 1 in ViewDisplay::UpdateItem. Copy keeps the later changes
    // to duration and scale, made in Awake and Show, off the shared presets.
    case DisplayAnimType::Move:
      in = DefaultUIAnim::MoveInAnim2().Copy();
      out = DefaultUIAnim::MoveOutAnim2().Copy();
      return true;
    case DisplayAnimType::Move2:
      in = DefaultUIAnim::MoveInAnim().Copy();
      out = DefaultUIAnim::MoveOutAnim().Copy();
      return true;
    case DisplayAnimType::MoveUp:
      in = DefaultUIAnim::MoveUpInAnim().Copy();
      out = DefaultUIAnim::MoveUpOutAnim().Copy();
      return true;
    case DisplayAnimType::MoveDown:
      in = DefaultUIAnim::MoveDownInAnim().Copy();
      out = DefaultUIAnim::MoveDownOutAnim().Copy();
      return true;
    case DisplayAnimType::MoveRight:
      in = DefaultUIAnim::ListMoveInRightAnim().Copy();
      out = DefaultUIAnim::ListMoveOutRightAnim().Copy();
      return true;
    case DisplayAnimType::Fade:
      in = DefaultUIAnim::FadeInAnim().Copy();
      out = DefaultUIAnim::FadeOutAnim().Copy();
      return true;
    case DisplayAnimType::FadeFast:
      in = DefaultUIAnim::FadeFastInAnim().Copy();
      out = DefaultUIAnim::FadeFastOutAnim().Copy();
      return true;
    case DisplayAnimType::Scale:
      in = DefaultUIAnim::ScaleInAnim().Copy();
      out = DefaultUIAnim::ScaleOutAnim().Copy();
      return true;
    // in and out are left untouched here, so the caller must look at the result before using them.
    default:
      return false;
  }
}

}  // namespace

// ---- Shared by the item and panel displays ----

ItemInfo RecordItemInfo(engine::GameObject& go) {
  // Takes the rest state that the animations are later given as their base. It has to run before
  // the object is first hidden, or the recorded alpha would be 0. A missing RectTransform or
  // CanvasGroup is added on the way.
  ItemInfo info;
  info.go = &go;
  auto rt = MethodExtensionForStage::GetOrAddComponent<engine::RectTransform>(go);
  info.startPosition = rt->anchoredPosition3D();
  info.startRotation = rt->localEulerAngles();
  info.startScale = rt->localScale();
  info.startAlpha = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(go)->alpha();
  return info;
}

// Starts the enabled parts together and returns the one that ends last, so that a caller can hang
// its end step on it. The result is inactive when no part is enabled, which callers must test.
// itemInfo.go is dereferenced at once, so destroyed objects must be dropped beforehand.
engine::Tween PlayItemAnimation(const ItemInfo& itemInfo, const AnimSettings& animation,
                                float delayTime, bool instantAnimation,
                                std::vector<engine::Tween>* started) {
  engine::GameObject& go = *itemInfo.go;
  engine::RectTransform& rt =
      *MethodExtensionForStage::GetOrAddComponent<engine::RectTransform>(go);
  const engine::Tween parts[] = {
      UIAnimatorSample::Move(rt, itemInfo.startPosition, animation, instantAnimation),
      UIAnimatorSample::Rotate(rt, itemInfo.startRotation, animation, instantAnimation),
      UIAnimatorSample::Scale(rt, itemInfo.startScale, animation, instantAnimation),
      UIAnimatorSample::Fade(rt, itemInfo.startAlpha, animation, instantAnimation),
  };
  engine::Tween result;
  double resultEnd = 0;
  for (engine::Tween t : parts) {
    if (!t.IsActive()) continue;
    // The extra delay is added to the part's own, not put in its place.
    t.SetDelay(t.Delay() + delayTime);
    if (started) started->push_back(t);
    const double end = t.Duration(true) + t.Delay();
    // The end is compared with the delay included. With delayTime 0.25, a part of 0.5 s without
    // its own delay ends at 0.75, and one of 0.4 s with a delay of 0.3 ends at 0.95, so the second
    // is returned. On a tie the earlier part in the array stays.
    if (!result.IsActive() || end > resultEnd) {
      result = t;
      resultEnd = end;
    }
  }
  return result;
}

// Works down the tree but stops at a child that has its own ViewDisplay, since that panel switches
// its colliders itself. The root is not tested, which lets a panel pass its own transform.
void SwitchColliders(engine::Transform& root, bool enabled) {
  engine::GameObject& go = root.gameObject();
  SwitchFirst<engine::BoxCollider2D>(go, enabled);
  SwitchFirst<engine::CircleCollider2D>(go, enabled);
  SwitchFirst<engine::PolygonCollider2D>(go, enabled);
  for (engine::Transform* child : root.children())
    if (!child->gameObject().GetComponent<ViewDisplay>()) SwitchColliders(*child, enabled);
}

// ---- ViewItemDisplay ----

void ViewItemDisplay::Awake() {
  // DIY keeps the settings made on the component and only adds this object to them; the other
  // types start from an empty item and take their preset.
  if (displayAnimType == DisplayAnimType::DIY) {
    viewItem.itemSceneObjects.push_back(&gameObject());
  } else {
    viewItem = ViewItem{};
    viewItem.itemSceneObjects.push_back(&gameObject());
    if (PresetsOf(displayAnimType, viewItem.inAnim, viewItem.outAnim)) {
      // A negative time keeps the preset's duration. Only the move part is affected, so fade and
      // scale presets without a move ignore both times.
      if (viewItem.inAnim.move.enabled && inAnimTime >= 0)
        viewItem.inAnim.move.duration = inAnimTime;
      if (viewItem.outAnim.move.enabled && outAnimTime >= 0)
        viewItem.outAnim.move.duration = outAnimTime;
    }
  }
  // Recorded before the hide below sets the alphas to 0.
  for (const auto& go : viewItem.itemSceneObjects)
    if (go) viewItem.itemInfos.push_back(RecordItemInfo(*go));
  if (particles.empty()) particles = gameObject().GetComponentsInChildren<engine::ParticleSystem>();
  // HideAtStart wins when both flags are set; with neither, the object stays as the scene has it.
  if (HideAtStart)
    HideImmediately();
  else if (ShowAtStart)
    ShowImmediately();
}

void ViewItemDisplay::Show() {
  // Written anew on each call, so a scale left by Show_New does not carry over.
  viewItem.inAnim.scale.scale =
      isShowZuoYou ? engine::Vec3{0, 1, 1} : engine::Vec3{0.1f, 0.1f, 0.1f};
  Request(true);
}

void ViewItemDisplay::Show(bool checkIsShowing) {
  if (checkIsShowing && isShowing()) return;
  Show();
}

void ViewItemDisplay::Show(std::function<void()> callback, float time) {
  Show();
  // The time counts from this call, not from the end of the animation, and the callback runs even
  // if the show is still waiting or playing.
  MyDelayCall::Run(time, std::move(callback));
}

void ViewItemDisplay::Show_New() {
  viewItem.inAnim.scale.scale = {0, 1, 1};
  // Show rewrites only the scale, so this ease stays in force for later calls of Show as well.
  viewItem.inAnim.scale.ease = engine::Ease::InBack;
  Request(true);
}

void ViewItemDisplay::Hide() {
  viewItem.outAnim.scale.scale =
      isShowZuoYou ? engine::Vec3{1, 0, 1} : engine::Vec3{0.1f, 0.1f, 0.1f};
  Request(false);
  // This timer runs from the request. HideSelf arms another when the hide really begins, which may
  // be later if the request had to wait.
  ArmDeactivation();
}

void ViewItemDisplay::Hide(bool checkIsShowing) {
  if (checkIsShowing && !isShowing()) return;
  Hide();
}

void ViewItemDisplay::Hide(std::function<void()> callback, float time) {
  Hide();
  MyDelayCall::Run(time, std::move(callback));
}

void ViewItemDisplay::Hide_New() {
  viewItem.outAnim.scale.scale = {1, 0, 1};
  Request(false);
  ArmDeactivation();
}

void ViewItemDisplay::Request(bool show) {
  requests_.Request(show, [this](bool s) { s ? ShowSelf() : HideSelf(); });
}

void ViewItemDisplay::TryRun() {
  requests_.TryRun([this](bool s) { s ? ShowSelf() : HideSelf(); });
}

// Kill(false) stops the tweens where they are without completing them, so their end steps do not
// run. Whoever calls this must therefore start an animation with its own end step or clear
// isAnimPlaying.
void ViewItemDisplay::KillTweens() {
  for (engine::Tween& t : tweeners)
    t.Kill(false);
  tweeners.clear();
}

void ViewItemDisplay::DropDestroyed() {
  std::erase_if(viewItem.itemInfos, [](const ItemInfo& i) { return !i.go; });
}

void ViewItemDisplay::ShowSelf() {
  if (ChangeGOActive) gameObject().SetActive(true);
  // Set before the animation starts, so that a deactivation timer still pending from an earlier
  // hide finds the item showing and leaves it active.
  m_isShowing = true;
  Show(DelayOffset{0});
  // ShowParticle is reached by its name here, so the string must change with the method.
  Invoke("ShowParticle", kParticleDelay);
}

// Plays the show itself, where Show() only requests it. DelayOffset is a type of its own to keep
// the overloads apart: a bare 0 would convert to bool and call Show(bool).
void ViewItemDisplay::Show(DelayOffset delayOffset) {
  if (isAnimOnTop) MyWidget::ToTop(transform());
  // A named sound plays at once and ignores SoundDelayTime; the default sound uses that delay, and
  // a negative value mutes it.
  if (!SoundName.empty())
    MyPlaySound::Play(SoundName, 0);
  else if (SoundDelayTime >= 0)
    MyPlaySound::Play(kDefaultSound, SoundDelayTime);
  auto group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(gameObject());
  group->set_blocksRaycasts(true);
  group->set_alpha(1);
  // Old tweens go first, so that neither their movement nor their end step mixes with the new
  // animation. Destroyed objects are dropped before the loop dereferences them.
  KillTweens();
  DropDestroyed();
  // Every part goes into tweeners for the kills; the last object's longest part ends the show.
  engine::Tween last;
  for (std::size_t i = 0; i < viewItem.itemInfos.size(); ++i) {
    const ItemInfo& info = viewItem.itemInfos[i];
    MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*info.go)->set_alpha(1);
    // The factor is i + 1, so even the first object waits: with a delayTime of 0.2, three objects
    // start after 0.2, 0.4 and 0.6 s. The panel display starts its first object without this wait.
    last = PlayItemAnimation(info, viewItem.inAnim,
                             delayOffset.seconds + delayTime * static_cast<float>(i + 1), false,
                             &tweeners);
  }
  if (last.IsActive()) {
    engine::Ref<ViewItemDisplay> self(this);
    last.OnComplete([self] {
      if (self) self->End();
    });
  } else {
    // With nothing to animate no callback would come, and the playing flag would stay set.
    End();
  }
}

void ViewItemDisplay::End() {
  SwitchColliders(transform(), true);
  finishDelegate.Invoke();
  // Off the top canvas before the next request runs, so that a waiting show goes back on top.
  if (isAnimOnTop) MyWidget::ToNormal(transform());
  requests_.isAnimPlaying = false;
  TryRun();
}

void ViewItemDisplay::HideSelf() {
  // The flag drops as the hide begins, not when the object has become invisible.
  m_isShowing = false;
  Hide(DelayOffset{0});
  // Particles vanish at once instead of waiting for the out animation.
  for (const auto& ps : particles) {
    if (!ps) continue;
    ps->gameObject().SetActive(false);
    ps->Stop();
  }
  ArmDeactivation();
}

void ViewItemDisplay::Hide(DelayOffset delayOffset) {
  KillTweens();
  DropDestroyed();
  // From the last object to the first: the first object's longest part ends the hide.
  engine::Tween last;
  // All objects get the same delay and leave together, unlike the staggered show. Counting down
  // leaves the first object's tween in last.
  for (std::size_t i = viewItem.itemInfos.size(); i-- > 0;)
    last = PlayItemAnimation(viewItem.itemInfos[i], viewItem.outAnim,
                             delayTime + delayOffset.seconds, false, &tweeners);
  if (last.IsActive()) {
    engine::Ref<ViewItemDisplay> self(this);
    last.OnComplete([self] {
      if (self) self->HideEnd();
    });
  } else {
    HideEnd();
  }
}

// Makes the object invisible and untouchable but leaves it active; switching it off is the work of
// the timer from ArmDeactivation.
void ViewItemDisplay::HideEnd() {
  auto group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(gameObject());
  group->set_blocksRaycasts(false);
  group->set_alpha(0);
  SwitchColliders(transform(), false);
  finishDelegate.Invoke();
  requests_.isAnimPlaying = false;
  TryRun();
}

// Deactivates the object later unless it is showing again by then.
void ViewItemDisplay::ArmDeactivation() {
  engine::Ref<ViewItemDisplay> self(this);
  // The conditions are read when the timer fires, not when it is armed, so a show in between keeps
  // the object active.
  MyDelayCall::Run(kDeactivateDelay, [self] {
    if (self && self->ChangeGOActive && !self->isShowing()) self->gameObject().SetActive(false);
  });
}

// Fires no finish event and does not call TryRun. Particles still come in after kParticleDelay, as
// in an animated show.
void ViewItemDisplay::ShowImmediately() {
  m_isShowing = true;
  KillTweens();
  for (const ItemInfo& info : viewItem.itemInfos)
    if (info.go)
      MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*info.go)->set_alpha(1);
  SwitchColliders(transform(), true);
  auto group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(gameObject());
  group->set_alpha(1);
  group->set_blocksRaycasts(true);
  Invoke("ShowParticle", kParticleDelay);
  if (ChangeGOActive) gameObject().SetActive(true);
  // The killed animation never reaches its end step.
  requests_.isAnimPlaying = false;
}

// Also the start state set by Awake. With ChangeGOActive the object ends up inactive, and ShowSelf
// activates it again. No finish event is fired.
void ViewItemDisplay::HideImmediately() {
  m_isShowing = false;
  KillTweens();
  for (const ItemInfo& info : viewItem.itemInfos)
    if (info.go)
      MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(*info.go)->set_alpha(0);
  SwitchColliders(transform(), false);
  auto group = MethodExtensionForStage::GetOrAddComponent<engine::CanvasGroup>(gameObject());
  group->set_alpha(0);
  group->set_blocksRaycasts(false);
  for (const auto& ps : particles) {
    if (!ps) continue;
    ps->gameObject().SetActive(false);
    ps->Stop();
  }
  if (ChangeGOActive) gameObject().SetActive(false);
  requests_.isAnimPlaying = false;
}

void ViewItemDisplay::ShowParticle() {
  for (const auto& ps : particles) {
    if (!ps) continue;
    // The hiding methods deactivate the particle objects, so they must be active again before
    // Play.
    ps->gameObject().SetActive(true);
    ps->Play();
  }
}

engine::Tween ViewItemDisplay::PlayAnimation(const ItemInfo& itemInfo,
                                             const AnimSettings& animation, float delayTime_,
                                             bool instantAnimation) {
  // The tweens are not added to tweeners, so KillTweens does not reach those started through this
  // method.
  return PlayItemAnimation(itemInfo, animation, delayTime_, instantAnimation);
}

// ---- Registration ----

static const auto kRegItemInfo = engine::Register<ItemInfo>("ItemInfo")
                                     .Field("go", &ItemInfo::go)
                                     .Field("startPosition", &ItemInfo::startPosition)
                                     .Field("startRotation", &ItemInfo::startRotation)
                                     .Field("startScale", &ItemInfo::startScale)
                                     .Field("startAlpha", &ItemInfo::startAlpha);
static const auto kRegViewItem = engine::Register<ViewItem>("ViewItem")
                                     .Field("itemSceneObjects", &ViewItem::itemSceneObjects)
                                     .Field("itemInfos", &ViewItem::itemInfos)
                                     .Field("inAnim", &ViewItem::inAnim)
                                     .Field("outAnim", &ViewItem::outAnim);

// Show and Hide are overloaded, so the casts are needed to pick the versions without parameters; a
// plain member address would be ambiguous.
static const auto kRegViewItemDisplay =
    engine::Register<ViewItemDisplay, engine::Behaviour>("ViewItemDisplay")
        .Field("viewItem", &ViewItemDisplay::viewItem)
        .Field("isShowZuoYou", &ViewItemDisplay::isShowZuoYou)
        .Field("HideAtStart", &ViewItemDisplay::HideAtStart)
        .Field("ShowAtStart", &ViewItemDisplay::ShowAtStart)
        .Field("displayAnimType", &ViewItemDisplay::displayAnimType)
        .Field("inAnimTime", &ViewItemDisplay::inAnimTime)
        .Field("outAnimTime", &ViewItemDisplay::outAnimTime)
        .Field("finishDelegate", &ViewItemDisplay::finishDelegate)
        .Field("delayTime", &ViewItemDisplay::delayTime)
        .Field("SoundDelayTime", &ViewItemDisplay::SoundDelayTime)
        .Field("SoundName", &ViewItemDisplay::SoundName)
        .Field("particles", &ViewItemDisplay::particles)
        .Field("ChangeGOActive", &ViewItemDisplay::ChangeGOActive)
        .Field("isAnimOnTop", &ViewItemDisplay::isAnimOnTop)
        .Method("Show", static_cast<void (ViewItemDisplay::*)()>(&ViewItemDisplay::Show))
        .Method("Hide", static_cast<void (ViewItemDisplay::*)()>(&ViewItemDisplay::Hide))
        .Method("Show_New", &ViewItemDisplay::Show_New)
        .Method("Hide_New", &ViewItemDisplay::Hide_New)
        .Method("ShowImmediately", &ViewItemDisplay::ShowImmediately)
        .Method("HideImmediately", &ViewItemDisplay::HideImmediately)
        .Method("ShowSelf", &ViewItemDisplay::ShowSelf)
        .Method("HideSelf", &ViewItemDisplay::HideSelf)
        .Method("End", &ViewItemDisplay::End)
        .Method("ShowParticle", &ViewItemDisplay::ShowParticle);

}  // namespace game
