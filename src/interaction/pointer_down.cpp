#include "interaction/pointer_down.h"

#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "data/globe.h"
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
  MyPlaySound::Play(Globe::clickSound, 0);
}

// ---- ShowWhenUnTouch ----

void ShowWhenUnTouch::Update() {
  if (!isActive) return;
  SceneObjectTools::SetActive(targetGO, !engine::Input::GetMouseButton(0));
}

void ShowWhenUnTouch::Play() {
  isActive = true;
}

void ShowWhenUnTouch::Stop() {
  isActive = false;
  SceneObjectTools::SetActive(targetGO, false);
}

void ShowWhenUnTouch::Finish() {
  finEvent.Invoke();
}

// ---- ParticleGuide ----

void ParticleGuide::Play() {
  if (!liZi) return;
  SceneObjectTools::SetActive(liZi, true);
  for (const auto& ps : liZi->GetComponentsInChildren<engine::ParticleSystem>())
    ps->Play(false);
}

void ParticleGuide::Stop() {
  SceneObjectTools::SetActive(liZi, false);
}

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

static const auto kRegParticleGuide =
    engine::Register<ParticleGuide, engine::Behaviour>("ParticleGuide")
        .Field("liZi", &ParticleGuide::liZi)
        .Method("Play", &ParticleGuide::Play)
        .Method("Stop", &ParticleGuide::Stop)
        .Method("AnimPlay", &ParticleGuide::AnimPlay);

}  // namespace game
