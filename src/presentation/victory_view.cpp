/*
 * Runs the end-of-game panel. Victory shows the ViewDisplay on the same object, plays the sound
 * and switches the effects on; Stop undoes these three steps. VictoryWithSrceenShotModel tries
 * photo mode first and falls back to Victory. Both components publish themselves in a static
 * Instance on Awake, so the one that woke last is the one found there.
 */
#include "presentation/victory_view.h"

#include "core/my_play_sound.h"
#include "core/scene_loader.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "presentation/view_display.h"

namespace game {

namespace {

using engine::Ref;

// Photo mode belongs to a higher layer than the panel: it is reached by the registered names of
// its classes, and a scene (or a build) without it simply has none.

}  // namespace

void VictoryView::Awake() {
  Instance = Ref<VictoryView>(this);
}

void VictoryView::Start() {
  for (const auto& p : particles)
    if (p) p->SetActive(false);
  if (nextBtn) {
    // The listener holds a Ref and tests it, so a click that comes after the view is destroyed
    // does nothing.
    Ref<VictoryView> self(this);
    nextBtn->onClick.AddListener([self] {
      if (self) self->ToMap();
    });
  }
}

// Sets IsActive on the listener through its registered type information, by loading a JSON true
// into the field. A missing component, type or field ends the call silently.
void VictoryView::ActivatePhotoListener() {
  Ref<engine::Component> listener = gameObject().GetComponent(kPhotoListenerType);
  const engine::TypeInfo* t =
      listener ? engine::TypeRegistry::Get().OfComponent(*listener) : nullptr;
  if (const engine::FieldInfo* f = t ? t->FindField("IsActive") : nullptr)
    f->load(static_cast<engine::Component*>(listener.get()), engine::Json(true), nullptr);
}

void VictoryView::Victory() {
  ActivatePhotoListener();
  if (auto view = GetComponent<ViewDisplay>())
    view->Show();
  else
    engine::log::Error("VictoryView: " + name() + " has no ViewDisplay");
  MyPlaySound::Play(kSound);
  for (const auto& p : particles) {
    if (!p) continue;
    // Start left the effect objects inactive, so each is activated before its system plays.
    p->SetActive(true);
    if (auto ps = p->GetComponent<engine::ParticleSystem>()) ps->Play();
  }
}

void VictoryView::VictoryWithSrceenShotModel() {
  ActivatePhotoListener();
  Ref<engine::Component> photo = engine::Engine::Current().FindObjectOfType(kPhotoManagerType);
  // A manager whose Show cannot be called counts as no photo mode too, so the player still gets
  // the panel.
  if (!photo || !engine::CallMethod(*photo, "Show")) {
    engine::log::Warning(kNoPhotoModeLog);
    Victory();
  }
}

void VictoryView::Stop() {
  if (auto view = GetComponent<ViewDisplay>()) view->Hide();
  MyPlaySound::Stop(kSound);
  for (const auto& p : particles)
    if (p) p->SetActive(false);
}

void VictoryView::ToMap() {
  MySceneLoader::LoadScene(nextSceneName);
}

void VictoryView::PlaySound() {
  MyPlaySound::Play(kSound, 0);
}

void VictoryViewCtrl::Awake() {
  Instance = Ref<VictoryViewCtrl>(this);
}

void VictoryViewCtrl::Show() {
  engine::log::Info(kLog);
}

// These strings are the names the members are looked up by, so they must stay in step with their
// users.
static const auto kRegVictoryView =
    engine::Register<VictoryView, engine::Behaviour>("VictoryView")
        .Field("particles", &VictoryView::particles)
        .Field("nextSceneName", &VictoryView::nextSceneName)
        .Field("nextBtn", &VictoryView::nextBtn)
        .Method("Victory", &VictoryView::Victory)
        .Method("VictoryWithSrceenShotModel", &VictoryView::VictoryWithSrceenShotModel)
        .Method("Stop", &VictoryView::Stop)
        .Method("ToMap", &VictoryView::ToMap)
        .Method("PlaySound", &VictoryView::PlaySound);

static const auto kRegVictoryViewCtrl =
    engine::Register<VictoryViewCtrl, engine::Behaviour>("VictoryViewCtrl")
        .Method("Show", &VictoryViewCtrl::Show);

}  // namespace game
