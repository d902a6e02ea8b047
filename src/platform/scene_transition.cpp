/*
 * Covers a scene change with a fade run by one temporary object. SceneTransition::LoadScene checks
 * the name, instantiates the template and hands the scene to SceneFader::Begin, whose routine
 * fades out, loads, waits a frame, fades in and destroys the object. The busy flag, set before the
 * routine starts, makes later requests return early.
 */
#include "platform/scene_transition.h"

#include <algorithm>

#include "platform/log.h"

namespace engine {

void SceneFader::SetAlpha(float a) {
  if (image) image->set_color(color.WithAlpha(color.a * std::clamp(a, 0.0f, 1.0f)));
}

void SceneFader::Begin(std::string scene) {
  busy_ = true;
  StartRoutine(Run(std::move(scene)));
}

Routine SceneFader::Fade(bool out) {
  double t = 0;
  while (t < 1) {
    SetAlpha(static_cast<float>(out ? t : 1 - t));
    co_await NextFrame{};
    // With 0.5 s and 0.25 s frames the outward alpha goes 0, 0.5, then 1 after the loop; a
    // duration of zero or less ends after one frame.
    t = fadeSeconds > 0 ? t + Time::unscaledDeltaTime() / fadeSeconds : 1;
  }
  SetAlpha(out ? 1.0f : 0.0f);
}

Routine SceneFader::Run(std::string scene) {
  co_await Fade(true);
  Engine::Current().LoadScene(scene);
  co_await NextFrame{};
  co_await Fade(false);
  busy_ = false;
  Destroy(gameObject());
}

bool SceneTransition::LoadScene(std::string_view name) {
  Engine& e = Engine::Current();
  if (!e.SceneExists(name)) {
    log::Error("SceneTransition: no scene \"" + std::string(name) + "\"");
    return false;
  }
  if (Ref<SceneFader> running = e.FindObjectOfType<SceneFader>(); running && running->busy())
    return true;
  Ref<GameObject> tpl = e.LoadTemplate(kTemplate);
  Ref<GameObject> copy = tpl ? e.Instantiate(*tpl) : nullptr;
  Ref<SceneFader> fader = copy ? copy->GetComponent<SceneFader>() : nullptr;
  if (!fader) {
    log::Warning("SceneTransition: no fader template \"" + std::string(kTemplate) +
                 "\"; loading without a fade");
    if (copy) Destroy(*copy);
    return e.LoadScene(name);
  }
  // This has to come before Begin, since the routine lives on the copy and must outlast the load.
  e.DontDestroyOnLoad(*copy);
  fader->Begin(std::string(name));
  return true;
}

static const auto kRegSceneFader = Register<SceneFader, Behaviour>("SceneFader")
                                       .Field("image", &SceneFader::image)
                                       .Field("color", &SceneFader::color)
                                       .Field("fadeSeconds", &SceneFader::fadeSeconds);

}  // namespace engine
