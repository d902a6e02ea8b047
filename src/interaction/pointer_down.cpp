/*
 * Turns simple pointer input into events, sounds and visibility changes. The press and enter
 * handlers raise their `trigger` directly, while the untouched-screen hint polls the mouse button
 * in Update. The picture swap listens to a TriggerActivation found at Start, and the particle step
 * acts when its sequencer enables it. During static initialization the file also fills the
 * TapEvents hooks, through which other code reaches a PointerDown's trigger without naming that
 * class.
 */
#include "interaction/pointer_down.h"
#include "core/tap_events.h"

#include "core/delay_call.h"
#include "core/my_play_sound.h"
#include "core/my_widget.h"
#include "core/object_tools.h"
#include "interaction/trigger_activation.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/particles.h"

namespace game {

// ---- PointerDown ----

void PointerDown::OnPointerDown(engine::PointerEventData&) {
  // The event system hands presses to enabled handlers only.
  engine::log::Info(kLog + gameObject().name());
  trigger.Invoke();
}

// Writes the prefix only; unlike a real press it does not raise `trigger`.
void PointerDown::Log() {
  engine::log::Info(kLog);
}

// ---- PointerEnter ----

void PointerEnter::OnPointerEnter(engine::PointerEventData&) {
  engine::log::Info(kLog);
  trigger.Invoke();
}

// ---- Point_sound ----

void Point_sound::OnPointerDown(engine::PointerEventData&) {
  engine::log::Info(gameObject().name() + kLogSuffix);
  MyPlaySound::Play(SoundNames::clickSound, 0);
}

// ---- ShowWhenUnTouch ----

void ShowWhenUnTouch::Update() {
  // While inactive, Update leaves the target as it is, so Play takes effect at the next Update and
  // not at once.
  if (!isActive) return;
  SceneObjectTools::SetActive(targetGO, !engine::Input::GetMouseButton(0));
}

void ShowWhenUnTouch::Play() {
  isActive = true;
}

// Hides the target as well as clearing the flag, since Update no longer touches it and a visible
// hint would stay on screen.
void ShowWhenUnTouch::Stop() {
  isActive = false;
  SceneObjectTools::SetActive(targetGO, false);
}

void ShowWhenUnTouch::Finish() {
  finEvent.Invoke();
}

// ---- DisplayChangeWithTrigger ----

void DisplayChangeWithTrigger::Start() {
  // The listener ignores the position and the object it is given; it only needs to know that the
  // trigger fired.
  if (auto target = GetComponentInParent<TriggerActivation>()) {
    engine::Ref<DisplayChangeWithTrigger> self(this);
    target->OnTrigger.AddListener([self](engine::Vec3, const engine::Ref<engine::GameObject>&) {
      if (self) self->Change();
    });
  }
  // The starting alphas are set even when no trigger was found, so a direct call to Change still
  // begins from the right state.
  for (const auto& t : tranArray1)
    MyWidget::FadeImmediate(t, 1);
  for (const auto& t : tranArray2)
    MyWidget::FadeImmediate(t, 0);
}

// Works in one direction only: a second call gives the same result, and nothing here brings the
// first group back.
void DisplayChangeWithTrigger::Change() {
  for (const auto& t : tranArray1)
    MyWidget::FadeImmediate(t, 0);
  for (const auto& t : tranArray2)
    MyWidget::FadeImmediate(t, 1);
}

// Keeps an existing setup if the first group already starts with a valid entry. Otherwise children
// A, B and C give the groups {A} and {B}, and C is left out.
void DisplayChangeWithTrigger::EditorInit() {
  if (!tranArray1.empty() && tranArray1.front()) return;
  if (transform().childCount() < 2) return;
  tranArray1 = {transform().GetChild(0)};
  tranArray2 = {transform().GetChild(1)};
  MyWidget::FadeImmediate(tranArray2.front(), 0);
}

// ---- ParticleGuide ----

void ParticleGuide::Play() {
  if (!liZi) return;
  // The object is switched on before its particle systems are collected and started.
  SceneObjectTools::SetActive(liZi, true);
  for (const auto& ps : liZi->GetComponentsInChildren<engine::ParticleSystem>())
    ps->Play(false);
}

void ParticleGuide::Stop() {
  SceneObjectTools::SetActive(liZi, false);
}

// ---- ParticleDisplay ----

void ParticleDisplay::SetEnable(bool value) {
  UIInteractiveItem::SetEnable(value);
  // Disabling goes no further than the base class; the effect and the step forward belong to
  // enabling.
  if (!value) return;
  if (prefab) {
    engine::Ref<engine::GameObject> target = This();
    // The copy becomes a sibling of the target, not its child, so its position has to be copied
    // over separately.
    engine::Ref<engine::GameObject> effect =
        engine::Instantiate(*prefab, target->transform().parent());
    effect->transform().set_position(target->transform().position());
    MethodExtensionForStage::GetOrAddComponent<DestroyByTime>(effect)->time = kEffectLife;
  }
  // Reached with or without a prefab, so a missing effect does not hold up the sequence; the
  // effect's lifetime is not waited for either.
  NextStep();
}

// Button sounds, button animations and reminders below react to this listener's taps.
static const bool kTapEvents = [] {
  // Lookup only: an object without a PointerDown gives null. The pointer leads into the component,
  // so it must not outlive it.
  TapEvents::of = [](engine::GameObject& go) -> engine::Event<>* {
    engine::Ref<PointerDown> pd = go.GetComponent<PointerDown>();
    return pd ? &pd->trigger : nullptr;
  };
  // Unlike `of`, this one attaches a PointerDown when the object has none.
  TapEvents::add = [](engine::GameObject& go) -> engine::Event<>* {
    engine::Ref<PointerDown> pd =
        MethodExtensionForStage::GetOrAddComponent<PointerDown>(go.transform(), false);
    return pd ? &pd->trigger : nullptr;
  };
  // The value only gives the static something to hold; the lambda runs for its assignments.
  return true;
}();

static const auto kRegPointerDown = engine::Register<PointerDown, engine::Behaviour>("PointerDown")
                                        .Field("trigger", &PointerDown::trigger)
                                        .Method("Log", &PointerDown::Log);

static const auto kRegPointerEnter =
    engine::Register<PointerEnter, engine::Behaviour>("PointerEnter")
        .Field("trigger", &PointerEnter::trigger);

static const auto kRegPointSound = engine::Register<Point_sound, engine::Behaviour>("Point_sound");

static const auto kRegShowWhenUnTouch =
    engine::Register<ShowWhenUnTouch, engine::Behaviour>("ShowWhenUnTouch")
        .Field("isActive", &ShowWhenUnTouch::isActive)
        .Field("targetGO", &ShowWhenUnTouch::targetGO)
        .Field("finEvent", &ShowWhenUnTouch::finEvent)
        .Method("Play", &ShowWhenUnTouch::Play)
        .Method("Stop", &ShowWhenUnTouch::Stop)
        .Method("Finish", &ShowWhenUnTouch::Finish);

static const auto kRegDisplayChangeWithTrigger =
    engine::Register<DisplayChangeWithTrigger, engine::Behaviour>("DisplayChangeWithTrigger")
        .Field("tranArray1", &DisplayChangeWithTrigger::tranArray1)
        .Field("tranArray2", &DisplayChangeWithTrigger::tranArray2)
        .Method("Change", &DisplayChangeWithTrigger::Change)
        .Method("EditorInit", &DisplayChangeWithTrigger::EditorInit);

static const auto kRegParticleGuide =
    engine::Register<ParticleGuide, engine::Behaviour>("ParticleGuide")
        .Field("liZi", &ParticleGuide::liZi)
        .Method("Play", &ParticleGuide::Play)
        .Method("Stop", &ParticleGuide::Stop)
        .Method("AnimPlay", &ParticleGuide::AnimPlay);

static const auto kRegParticleDisplay =
    engine::Register<ParticleDisplay, UIInteractiveItem>("ParticleDisplay")
        .Field("prefab", &ParticleDisplay::prefab);

}  // namespace game
