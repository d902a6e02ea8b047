// Set-up shared by the story tests: a camera canvas on the main camera (one UI unit is 0.01
// world units, as in the level scenes), components added the way a scene loads them, and the
// game times of the sounds played.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/sound.h"
#include "presentation/progress_bar.h"
#include "presentation/view_item_display.h"
#include "support/ui_fixture.h"

namespace story_tests {

// Adds C to an inactive object, configures it, then activates it, so that its creation sees the
// settings and its start comes with the next frame.
template <class C>
engine::Ref<C> AddTo(engine::GameObject& go, const std::function<void(C&)>& configure = {}) {
  const bool was = go.activeSelf();
  go.SetActive(false);
  engine::Ref<C> c = go.AddComponent<C>();
  if (configure) configure(*c);
  go.SetActive(was);
  return c;
}

class StoryTest : public testing_support::UITest {
 protected:
  StoryTest() {
    camera_ = MakeMainCamera();
    canvas_ = MakeCanvas("Canvas", 0, camera_);
  }
  engine::Transform& root() { return canvas_->transform(); }
  engine::Ref<engine::RectTransform> Rect(const std::string& name, engine::Vec2 pos = {},
                                          engine::Vec2 size = {100, 100}) {
    return MakeRect(name, root(), pos, size);
  }
  // Game times at which the named sound was asked to sound.
  std::vector<double> SoundTimes(const std::string& name) {
    std::vector<double> out;
    for (const auto& r : engine().Get<engine::SoundPlayer>().plays())
      if (r.name == name) out.push_back(r.requestTime + r.delay);
    return out;
  }
  int Plays(const std::string& name) { return engine().Get<engine::SoundPlayer>().PlayCount(name); }
  void Run(double seconds, double dt = 1.0 / 60.0) { StepFor(seconds, dt); }
  // Steps until `done` holds, at most `limit` seconds; the game time it took.
  double RunUntil(const std::function<bool()>& done, double limit, double dt = 1.0 / 60.0) {
    const double start = engine::Time::time();
    for (double t = 0; t < limit && !done(); t += dt)
      Step(dt);
    return engine::Time::time() - start;
  }

  // A fill bar with its display and head icon, shown by its own ViewItemDisplay.
  template <class Bar = game::ProgressBar2>
  engine::Ref<Bar> MakeFillBar(const std::string& name, bool instance = false) {
    engine::Ref<engine::RectTransform> rt = Rect(name, {0, 400}, {600, 60});
    rt->gameObject().SetActive(false);
    rt->gameObject().AddComponent<game::ViewItemDisplay>()->displayAnimType =
        game::DisplayAnimType::Fade;
    engine::Ref<Bar> bar = rt->gameObject().template AddComponent<Bar>();
    bar->IsInstance = instance;
    engine::Ref<engine::Image> fill = MakeImage("fill", *rt);
    if constexpr (std::is_same_v<Bar, game::ProgressBar2>) {
      auto display = fill->gameObject().AddComponent<game::ProgressBarDisplay>();
      display->fill = fill;
      bar->display = display;
    } else {
      bar->slider = fill->gameObject().AddComponent<engine::Slider>();
    }
    rt->gameObject().SetActive(true);
    return bar;
  }
  static float BarValue(const engine::Ref<game::ProgressBar2>& bar) {
    return bar->display->fill->fillAmount();
  }

  engine::Ref<engine::Camera> camera_;
  engine::Ref<engine::Canvas> canvas_;
};

}  // namespace story_tests
