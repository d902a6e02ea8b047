// A small scene-transition package: LoadScene fades the screen to a colour, loads the scene and
// fades back, through a fader the package makes from its own template
// (assets/resources/SceneTransition/Fader.json: a canvas whose SceneFader names a full-screen
// image). Fades run on real time. It knows nothing of the game's own scene loader.
#pragma once

#include <string>
#include <string_view>

#include "platform/engine.h"
#include "platform/graphics.h"

namespace engine {

class SceneFader : public Behaviour {
 public:
  Ref<Image> image;
  Color color = Color::Black();
  float fadeSeconds = 0.5f;

  // Fades out, loads `scene`, fades in, then destroys its own object.
  void Begin(std::string scene);
  bool busy() const { return busy_; }

 private:
  Routine Run(std::string scene);
  Routine Fade(bool out);
  void SetAlpha(float a);
  bool busy_ = false;
};

class SceneTransition {
 public:
  static constexpr std::string_view kTemplate = "SceneTransition/Fader";
  // False when the scene cannot be loaded (an error line). While a transition runs, another
  // request is ignored. Without the template the scene loads at once, with a warning.
  static bool LoadScene(std::string_view name);
};

}  // namespace engine
