/*
 * Covers and uncovers parts of the scene with timed fades, scale tweens and delayed calls. A
 * transition builds a temporary black overlay, fades it in, swaps the two parts at full black and
 * fades it out again, while separate timers announce the end. The dimming layers share one fade
 * helper, and the spotlight covers share helpers that shrink a hole onto its target and widen it
 * again. Steps that belong together are matched by using the same duration constants, not by
 * waiting for each other, so a changed time has to be changed for all of them.
 */
#include "presentation/black_view_transition.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui_tweens.h"

namespace game {

namespace {

using engine::Ref;

constexpr float kMaskFadeTime = 0.2f;

Ref<engine::Component> Self(engine::Component& c) {
  return Ref<engine::Component>(&c);
}

// The layer's canvas group as taken when it started; taken now when something shows the layer
// before it has started. A layer without one is logged and left alone.
Ref<engine::CanvasGroup> LayerGroup(engine::Behaviour& layer, Ref<engine::CanvasGroup>& group) {
  // group refers to the layer's own field, so a group found here is kept for later calls.
  if (!group) group = layer.GetComponent<engine::CanvasGroup>();
  if (!group) engine::log::Error("Mask_Animi: " + layer.name() + " has no CanvasGroup");
  return group;
}

// Input blocking changes when the fade ends, not when it starts: a layer being shown lets input
// through for the first 0.2 s, and one being hidden blocks until it is transparent. The callback
// tests the group because it may be destroyed during the fade.
void FadeLayer(engine::Behaviour& layer, Ref<engine::CanvasGroup>& field, bool show) {
  Ref<engine::CanvasGroup> group = LayerGroup(layer, field);
  if (!group) return;
  engine::tweens::FadeTo(*group, show ? 1.0f : 0.0f, kMaskFadeTime).OnComplete([group, show] {
    if (group) group->set_blocksRaycasts(show);
  });
}

// The hole starts at ten times its size, leaving little of the cover in view, and tightens to
// scale 1 within a second. Setting the scale first makes each opening start wide, whatever the
// last one left behind.
void OpenHole(const Ref<engine::Transform>& hole) {
  if (!hole) return;
  hole->set_localScale(engine::Vec3::One() * BlackUnmaskCtrl::kOpenScale);
  engine::tweens::ScaleTo(*hole, 1.0f, BlackUnmaskCtrl::kTime);
}

// Widens from the present scale and does not move the hole. A null hole is ignored, as in
// OpenHole.
void CloseHole(const Ref<engine::Transform>& hole) {
  if (hole) engine::tweens::ScaleTo(*hole, BlackUnmaskCtrl::kOpenScale, BlackUnmaskCtrl::kTime);
}

// Makes the cover transparent and lets input through, once the holes have opened wide.
void HideCoverLater(engine::Component& cover) {
  // The delay equals the tween time in CloseHole, so the cover vanishes when the hole is at its
  // widest. The callback holds a reference because the cover may be gone by then.
  Ref<engine::Component> self = Self(cover);
  MyDelayCall::Run(BlackUnmaskCtrl::kTime, [self] { MyWidget::FadeWithRay(self, 0, 0); });
}

}  // namespace

// ---- BlackViewTransition ----

Ref<BlackViewTransition> BlackViewTransition::Instance() {
  // The scene is searched on each call and nothing is cached, so a transition that has been
  // destroyed is not handed out again.
  if (auto found = engine::FindObjectOfType<BlackViewTransition>()) return found;
  return engine::GameObject::Create(kOnDemandName)->AddComponent<BlackViewTransition>();
}

// The overlay goes into the canvas above the part being left (strictly above, so that the swap
// does not switch it off with that part). Where there is none, as for a transition made on
// demand, it gets a top-level overlay canvas of its own, so the flash still shows.
Ref<engine::CanvasGroup> BlackViewTransition::MakeOverlay() {
  // Without an old part, the search for a canvas starts above this object instead.
  const engine::GameObject& from = canvasOld ? canvasOld->gameObject() : gameObject();
  engine::Transform* parent = from.transform().parent();
  Ref<engine::Canvas> above = parent ? engine::Canvas::Of(parent->gameObject()) : nullptr;

  Ref<engine::GameObject> go = above ? engine::GameObject::Create(kOverlayName, &above->transform())
                                     : engine::GameObject::Create(kOverlayName);
  go->AddComponent<engine::RectTransform>();
  go->transform().set_localScale(engine::Vec3::One());
  go->transform().set_localPosition({});
  auto canvas = go->AddComponent<engine::Canvas>();
  // Gives the overlay its own place in the drawing order, independent of its siblings under the
  // parent canvas.
  canvas->set_overrideSorting(true);
  canvas->set_sortingOrder(kOverlaySortingOrder);
  if (above) MyWidget::ToFullScreen(go);
  go->AddComponent<engine::Image>()->set_color(engine::Color::Black());
  auto group = go->AddComponent<engine::CanvasGroup>();
  // The overlay removes itself after 1 s, the full length of the flash, so no caller has to clean
  // it up.
  go->AddComponent<DestroyByTime>()->time = 2 * kHalfTime;
  return group;
}

void BlackViewTransition::Play() {
  Ref<engine::CanvasGroup> group = MakeOverlay();
  // The overlay is created opaque, so it must be made transparent before the fade-in starts.
  group->set_alpha(0);
  Ref<BlackViewTransition> self(this);
  // The swap hangs on the end of the fade-in and therefore happens at full black. Overlay and
  // transition are tested separately, so the swap still takes place if the overlay has gone early.
  engine::tweens::FadeTo(*group, 1, kHalfTime).OnComplete([self, group] {
    if (group) engine::tweens::FadeTo(*group, 0, kHalfTime);
    if (self) self->Swap();
  });
  // Runs on its own timer, 1 s from now, and does not wait for the fade-out tween.
  Invoke("AfterMsg", 2 * kHalfTime);
}

// Both actions are timed from this call and are not chained to the fade. centerAction is due at
// the same 0.5 s as the swap, but nothing here sets their order, so it must not rely on the new
// part being active already.
void BlackViewTransition::Play(std::function<void()> centerAction,
                               std::function<void()> finAction) {
  Play();
  // A caller that has nothing to do at one of the two moments passes an empty action.
  if (centerAction) MyDelayCall::Run(kHalfTime, std::move(centerAction));
  if (finAction) MyDelayCall::Run(2 * kHalfTime, std::move(finAction));
}

void BlackViewTransition::Swap() {
  // Sent before either part changes, so receivers still find the old part active.
  beforeOpenMsg.SendMessage();
  if (canvasOld) {
    canvasOld->gameObject().SetActive(false);
    // Besides being switched off, the old part is made transparent, so activating it later is not
    // enough to show it; it needs a fade to 1, as the new part gets below.
    MyWidget::FadeWithRay(canvasOld, 0, 0);
  }
  if (canvasNew) {
    // Activated before its alpha is set to 1. Either part may be null, in which case that half of
    // the swap is skipped.
    canvasNew->gameObject().SetActive(true);
    MyWidget::FadeWithRay(canvasNew, 1, 0);
  }
}

// Play invokes this by name, so the string there has to change along with the method.
void BlackViewTransition::AfterMsg() {
  afterOpenMsg.SendMessage();
}

// Instance can return the same object again, so parts and messages of one use would otherwise
// carry over into the next. A flash already running reads these fields at its middle and end, and
// would then swap and announce nothing.
void BlackViewTransition::Clear() {
  canvasOld = nullptr;
  canvasNew = nullptr;
  beforeOpenMsg = MyMessage();
  afterOpenMsg = MyMessage();
}

// ---- Mask_Animi, Mask_Animi1 ----

void Mask_Animi::Awake() {
  // Set in Awake, which comes before Start, so that other objects can use the instance from their
  // own Start.
  instance = Ref<Mask_Animi>(this);
}

void Mask_Animi::Start() {
  // Replaces whatever the field held with the group on this object. If there is none, LayerGroup
  // searches again at the next Show or Hide.
  canvasGroup = GetComponent<engine::CanvasGroup>();
}

void Mask_Animi::Show() {
  FadeLayer(*this, canvasGroup, true);
}

void Mask_Animi::Hide() {
  FadeLayer(*this, canvasGroup, false);
}

void Mask_Animi1::Start() {
  canvasGroup = GetComponent<engine::CanvasGroup>();
}

void Mask_Animi1::Show() {
  FadeLayer(*this, canvasGroup, true);
}

void Mask_Animi1::Hide() {
  FadeLayer(*this, canvasGroup, false);
}

// ---- BlackUnmaskCtrl ----

void BlackUnmaskCtrl::Awake() {
  // The cover is made transparent but stays active, while the hand is switched off as an object;
  // FollowHole turns it on again when needed.
  MyWidget::FadeWithRay(Self(*this), 0, 0);
  if (handTran) handTran->gameObject().SetActive(false);
}

void BlackUnmaskCtrl::Show(engine::Vec3 pos) {
  // The hole moves before Show runs, because FollowHole reads its position from there.
  if (unmaskImage) unmaskImage->set_position(pos);
  Show();
}

void BlackUnmaskCtrl::Show() {
  // The cover turns opaque at once; what is seen as animation is the hole closing in.
  MyWidget::FadeWithRay(Self(*this), 1, 0);
  OpenHole(unmaskImage);
  FollowHole();
}

void BlackUnmaskCtrl::ShowImmediate(engine::Vec3 pos) {
  if (unmaskImage) unmaskImage->set_position(pos);
  ShowImmediate();
}

void BlackUnmaskCtrl::ShowImmediate() {
  MyWidget::FadeWithRay(Self(*this), 1, 0);
  // Sets the final scale directly, the same one OpenHole reaches after a second.
  if (unmaskImage) unmaskImage->set_localScale(engine::Vec3::One());
  FollowHole();
}

// Places the block image and the hand on the hole once, at the time of the call. If the hole is
// moved later, they stay behind until the next show.
void BlackUnmaskCtrl::FollowHole() {
  if (!unmaskImage) return;
  const engine::Vec3 at = unmaskImage->position();
  if (blockImg) blockImg->set_position(at);
  if (withHand && handTran) {
    // Needed because Hide fades the hand to 0 without switching it off, so activating it alone
    // would leave it invisible.
    MyWidget::FadeImmediate(handTran, 1);
    handTran->gameObject().SetActive(true);
    handTran->set_position(at);
  }
}

void BlackUnmaskCtrl::Hide() {
  // Three things share the same second: the hole widens, the hand fades, and the cover disappears
  // at the end.
  CloseHole(unmaskImage);
  if (handTran) MyWidget::FadeWithRay(handTran, 0, kTime);
  HideCoverLater(*this);
}

// Leaves the hole's scale untouched, since both ways of showing the cover set it anew.
void BlackUnmaskCtrl::HideImmediate() {
  if (handTran) MyWidget::FadeWithRay(handTran, 0, 0);
  MyWidget::FadeWithRay(Self(*this), 0, 0);
}

// ---- BlackUnmaskCtrl2 ----

void BlackUnmaskCtrl2::Start() {
  // Also lets input through; Show then changes the alpha and leaves input handling as it is set
  // here.
  MyWidget::FadeWithRay(Self(*this), 0, 0);
}

void BlackUnmaskCtrl2::Show() {
  MyWidget::FadeImmediate(Ref<engine::Transform>(&transform()), 1);
  // The holes open together. Null entries are skipped by the helper, so the list may have gaps.
  for (const auto& hole : unmaskImageArrat)
    OpenHole(hole);
}

void BlackUnmaskCtrl2::Hide() {
  for (const auto& hole : unmaskImageArrat)
    CloseHole(hole);
  HideCoverLater(*this);
}

// ---- SmokeOcclude ----

void SmokeOcclude::Start() {
  MyWidget::FadeWithRay(Self(*this), 0, 0);
}

void SmokeOcclude::Show(float scaleValue) {
  // Zero or a negative value, such as the default of -1, keeps the present scale.
  if (scaleValue > 0) transform().set_localScale(engine::Vec3::One() * scaleValue);
  MyWidget::FadeImmediate(Ref<engine::Transform>(&transform()), 1);
}

// The default scale of this overload is 1, so giving a position without a scale also resets the
// size, unlike the other Show.
void SmokeOcclude::Show(engine::Vec3 pos, float scaleValue) {
  transform().set_position(pos);
  Show(scaleValue);
}

void SmokeOcclude::Hide() {
  MyWidget::FadeImmediate(Ref<engine::Transform>(&transform()), 0);
}

// ---- DisplayWithSmoke ----

void DisplayWithSmoke::SmokeShow() {
  Smoke(1);
}

void DisplayWithSmoke::SmokeHide() {
  Smoke(0);
}

// Runs on fixed times: sound and smoke at 0 s, the target's 0.2 s fade from 1 s, when the smoke
// has had time to spread, and finMsg at 2 s. Both calls are scheduled at once and test self, so
// nothing happens if the object is gone by then.
void DisplayWithSmoke::Smoke(float alpha) {
  MyPlaySound::Play(kSound);
  if (smokeParticle) {
    // Restarting the object restarts the effect from its first particle.
    smokeParticle->gameObject().SetActive(false);
    smokeParticle->gameObject().SetActive(true);
    smokeParticle->Play();
  }
  Ref<DisplayWithSmoke> self(this);
  MyDelayCall::Run(1, [self, alpha] {
    if (self) MyWidget::Fade(self->targetTran, alpha, 0.2f);
  });
  MyDelayCall::Run(2, [self] {
    if (self) self->finMsg.SendMessage();
  });
}

// ---- UpperUICanvasCtrl ----

void UpperUICanvasCtrl::Start() {
  rect = GetComponent<engine::RectTransform>();
  if (!rect) {
    engine::log::Error("UpperUICanvasCtrl: " + name() + " has no RectTransform");
    return;
  }
  // posOld keeps the place before the move. With the default margins, an anchored position of (0,
  // 0) becomes (0, -75), which is lower on the screen.
  posOld = rect->anchoredPosition();
  rect->set_anchoredPosition(posOld + engine::Vec2{leftMargin, topMargin});
}

// ---- Registration ----

static const auto kRegBlackViewTransition =
    engine::Register<BlackViewTransition, engine::Behaviour>("BlackViewTransition")
        .Field("canvasOld", &BlackViewTransition::canvasOld)
        .Field("canvasNew", &BlackViewTransition::canvasNew)
        .Field("beforeOpenMsg", &BlackViewTransition::beforeOpenMsg)
        .Field("afterOpenMsg", &BlackViewTransition::afterOpenMsg)
        .Method("Play", static_cast<void (BlackViewTransition::*)()>(&BlackViewTransition::Play))
        .Method("Clear", &BlackViewTransition::Clear)
        .Method("AfterMsg", &BlackViewTransition::AfterMsg);

static const auto kRegMask_Animi = engine::Register<Mask_Animi, engine::Behaviour>("Mask_Animi")
                                       .Field("canvasGroup", &Mask_Animi::canvasGroup)
                                       .Field("finEvent", &Mask_Animi::finEvent)
                                       .Method("Show", &Mask_Animi::Show)
                                       .Method("Hide", &Mask_Animi::Hide)
                                       .Method("Play", &Mask_Animi::Play)
                                       .Method("Finish", &Mask_Animi::Finish);

static const auto kRegMask_Animi1 = engine::Register<Mask_Animi1, engine::Behaviour>("Mask_Animi1")
                                        .Field("canvasGroup", &Mask_Animi1::canvasGroup)
                                        .Field("finEvent", &Mask_Animi1::finEvent)
                                        .Method("Show", &Mask_Animi1::Show)
                                        .Method("Hide", &Mask_Animi1::Hide)
                                        .Method("Play", &Mask_Animi1::Play)
                                        .Method("Finish", &Mask_Animi1::Finish);

// Show and ShowImmediate are overloaded, so the casts pick the versions without a position; those
// use the place the hole already has.
static const auto kRegBlackUnmaskCtrl =
    engine::Register<BlackUnmaskCtrl, engine::Behaviour>("BlackUnmaskCtrl")
        .Field("unmaskImage", &BlackUnmaskCtrl::unmaskImage)
        .Field("blockImg", &BlackUnmaskCtrl::blockImg)
        .Field("withHand", &BlackUnmaskCtrl::withHand)
        .Field("handTran", &BlackUnmaskCtrl::handTran)
        .Field("finEvent", &BlackUnmaskCtrl::finEvent)
        .Method("Show", static_cast<void (BlackUnmaskCtrl::*)()>(&BlackUnmaskCtrl::Show))
        .Method("ShowImmediate",
                static_cast<void (BlackUnmaskCtrl::*)()>(&BlackUnmaskCtrl::ShowImmediate))
        .Method("Hide", &BlackUnmaskCtrl::Hide)
        .Method("HideImmediate", &BlackUnmaskCtrl::HideImmediate)
        .Method("Finish", &BlackUnmaskCtrl::Finish);

static const auto kRegBlackUnmaskCtrl2 =
    engine::Register<BlackUnmaskCtrl2, engine::Behaviour>("BlackUnmaskCtrl2")
        .Field("unmaskImageArrat", &BlackUnmaskCtrl2::unmaskImageArrat)
        .Field("finEvent", &BlackUnmaskCtrl2::finEvent)
        .Method("Show", &BlackUnmaskCtrl2::Show)
        .Method("Hide", &BlackUnmaskCtrl2::Hide)
        .Method("Finish", &BlackUnmaskCtrl2::Finish);

// The registered Show takes the scale explicitly, because a member pointer does not carry the
// default argument. ShowTest is the entry without parameters.
static const auto kRegSmokeOcclude =
    engine::Register<SmokeOcclude, engine::Behaviour>("SmokeOcclude")
        .Field("finEvent", &SmokeOcclude::finEvent)
        .Method("Show", static_cast<void (SmokeOcclude::*)(float)>(&SmokeOcclude::Show))
        .Method("Hide", &SmokeOcclude::Hide)
        .Method("Finish", &SmokeOcclude::Finish)
        .Method("ShowTest", &SmokeOcclude::ShowTest);

static const auto kRegDisplayWithSmoke =
    engine::Register<DisplayWithSmoke, engine::Behaviour>("DisplayWithSmoke")
        .Field("targetTran", &DisplayWithSmoke::targetTran)
        .Field("finMsg", &DisplayWithSmoke::finMsg)
        .Field("smokeParticle", &DisplayWithSmoke::smokeParticle)
        .Method("SmokeShow", &DisplayWithSmoke::SmokeShow)
        .Method("SmokeHide", &DisplayWithSmoke::SmokeHide);

static const auto kRegUpperUICanvasCtrl =
    engine::Register<UpperUICanvasCtrl, engine::Behaviour>("UpperUICanvasCtrl")
        .Field("leftMargin", &UpperUICanvasCtrl::leftMargin)
        .Field("rightMargin", &UpperUICanvasCtrl::rightMargin)
        .Field("topMargin", &UpperUICanvasCtrl::topMargin)
        .Field("bottomMargin", &UpperUICanvasCtrl::bottomMargin)
        .Field("rect", &UpperUICanvasCtrl::rect)
        .Field("posOld", &UpperUICanvasCtrl::posOld)
        .Field("finEvent", &UpperUICanvasCtrl::finEvent)
        .Method("Play", &UpperUICanvasCtrl::Play)
        .Method("Finish", &UpperUICanvasCtrl::Finish);

}  // namespace game
