// A small scene for the story's mini-game steps: a camera-mode canvas on a main camera of
// orthographic size 5.4 over a 1920 x 1080 screen, so that one UI unit is 0.01 world units and the
// screen centre is the world origin. Steps are built in code on it and played by the touch driver.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "interaction/drag_item.h"
#include "interaction/item_action_trigger.h"
#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "platform/ui_widgets.h"
#include "presentation/progress_bar.h"
#include "presentation/view_item_display.h"
#include "support/ui_fixture.h"

namespace story_test {

using namespace engine;

class StoryScene : public testing_support::UITest {
 protected:
  StoryScene() {
    camera_ = MakeMainCamera(5.4f);
    canvas_ = MakeCanvas("Canvas", 0, camera_);
  }

  // A picture with its own alpha group.
  Ref<Image> MakeGroupImage(const std::string& name, Vec2 pos = {}, Transform* parent = nullptr) {
    Ref<Image> image = MakeImage(name, parent ? *parent : canvas_->transform(), pos);
    image->gameObject().AddComponent<CanvasGroup>();
    return image;
  }
  // A draggable picture with its trigger on the same object; both start at the next frame.
  Ref<game::DragItem> MakeItem(const std::string& name, Vec2 pos = {},
                               Transform* parent = nullptr) {
    Ref<Image> image = MakeImage(name, parent ? *parent : canvas_->transform(), pos);
    Ref<game::DragItem> item = image->gameObject().AddComponent<game::DragItem>();
    image->gameObject().AddComponent<game::ItemActionTrigger>();
    return item;
  }
  // Picks the item up, drags it onto the target and lets go.
  void DropOn(const std::string& item, const Transform& target, int frames = 10) {
    touch_.PressOn(item);
    touch_.MoveTo(testing_support::TouchDriver::ScreenPointOf(target.gameObject()), frames);
    touch_.Release();
  }
  // The scene's shared progress bar, on a slider.
  Ref<game::ProgressBar> MakeBar() {
    Ref<RectTransform> rect = MakeRect("Bar", canvas_->transform(), {0, 450}, {600, 40});
    rect->gameObject().SetActive(false);
    rect->gameObject().AddComponent<game::ViewItemDisplay>()->displayAnimType =
        game::DisplayAnimType::Fade;
    Ref<game::ProgressBar> bar = rect->gameObject().AddComponent<game::ProgressBar>();
    bar->IsInstance = true;
    bar->slider = MakeRect("Slider", *rect)->gameObject().AddComponent<Slider>();
    rect->gameObject().SetActive(true);
    return bar;
  }
  static float BarValue(const game::ProgressBar& bar) { return bar.slider->value(); }
  // Frames until `done` holds (at most `limit` seconds); the seconds stepped.
  template <class Pred>
  double StepUntil(Pred done, double limit = 10) {
    double t = 0;
    while (!done() && t < limit) {
      Step();
      t += kFrame;
    }
    return t;
  }
  static float Alpha(const Component& c) {
    Ref<CanvasGroup> g = c.gameObject().GetComponent<CanvasGroup>();
    return g ? g->alpha() : 1.0f;
  }
  static bool Active(const Component& c) { return c.gameObject().activeSelf(); }

  SoundPlayer& sounds() { return engine().Get<SoundPlayer>(); }
  int Plays(const std::string& name) { return sounds().PlayCount(name); }
  // Names of the sounds asked for since the last clear, in order.
  std::vector<std::string> SoundNames() {
    std::vector<std::string> names;
    for (const SoundPlayRecord& r : sounds().plays())
      names.push_back(r.name);
    return names;
  }

  // The screen point over an anchored position of the canvas (its centre is the screen's).
  static Vec2 At(Vec2 anchored) { return Vec2{960, 540} + anchored; }

  Ref<Camera> camera_;
  Ref<Canvas> canvas_;
  std::vector<std::string> journal_;
};

}  // namespace story_test
