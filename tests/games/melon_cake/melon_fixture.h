// Shared by the melon cake tests: a camera canvas as the melon scenes have (a screen-space camera
// of orthographic size 5.4 over a 1920 x 1080 reference, so one UI unit is 0.01 world unit), and
// a small driver that drags a drag image of the older kit onto a target and rubs a control.
#pragma once

#include <string>
#include <vector>

#include "data/globe.h"
#include "games/melon_cake/drag_images.h"
#include "games/melon_cake/drop_images.h"
#include "platform/canvas.h"
#include "platform/prefs.h"
#include "platform/screen_camera.h"
#include "support/ad_fixture.h"

namespace testing_support {

class MelonTest : public AdTest {
 protected:
  MelonTest() {
    game::Globe::ResetRun();
    game::Globe::isDrag = false;
    engine::Screen::SetResolution(1920, 1080);
    camera_ = MakeMainCamera(5.4f);
    canvas_ = MakeCanvas("Canvas", 0, camera_);
    auto scaler = canvas_->gameObject().AddComponent<engine::CanvasScaler>();
    scaler->set_uiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution({1920, 1080});
    scaler->set_matchWidthOrHeight(0.5f);
    Step();
  }

  engine::Transform& root() { return canvas_->transform(); }

  // An object with a rect transform and optional children of the given names.
  engine::Ref<engine::GameObject> Make(const std::string& name, engine::Transform& parent,
                                       engine::Vec2 pos = {},
                                       const std::vector<std::string>& children = {}) {
    auto rt = MakeRect(name, parent, pos);
    for (const auto& c : children)
      MakeRect(c, *rt);
    return &rt->gameObject();
  }

  // A drag image with a picture, and its visual `go` (a picture of its own) at the same place
  // under the canvas.
  engine::Ref<game::DragImage_1> MakeDragImage(const std::string& name, engine::Transform& parent,
                                               engine::Vec2 pos) {
    auto image = MakeImage(name, parent, pos);
    auto visual = MakeImage(name + "_go", root(), {}, {40, 40});
    visual->transform().set_position(image->transform().position());
    visual->gameObject().SetActive(false);
    auto drag = image->gameObject().AddComponent<game::DragImage_1>();
    drag->go = &visual->gameObject();
    return drag;
  }

  engine::Vec2 ScreenOf(const engine::GameObject& go) { return TouchDriver::ScreenPointOf(go); }

  // A rewarded video ready in the ad manager, to be watched to its end or closed early.
  void VideoReady(bool rewarded) {
    plugin().SetDefaultObject("MyADManager");
    Callback("RewardSuccess");
    plugin().AddRule({"ShowRewardVideo", {{rewarded ? "RewardFinish" : "RewardClose"}}, 1});
  }

  // Drags from the centre of `item` to the centre of `target` over `frames` frames and holds
  // there `hold` frames before releasing (0: no release).
  void DragOnto(const engine::GameObject& item, const engine::GameObject& target, int frames = 12,
                int hold = 10, bool release = true) {
    touch_.Press(ScreenOf(item));
    touch_.MoveTo(ScreenOf(target), frames);
    touch_.Hold(hold);
    if (release) touch_.Release();
  }

  // Rubs the control with `moves` strokes between two points of it, one stroke per frame.
  void Rub(const engine::GameObject& control, int moves, float span = 120) {
    const engine::Vec2 c = ScreenOf(control);
    touch_.Press(c);
    for (int i = 0; i < moves; ++i)
      touch_.MoveTo({c.x + ((i % 2) ? -span : span), c.y}, 1);
    touch_.Release();
  }

  // Scene names that a test stands in for with an empty scene made in code.
  void StandInScenes(const std::vector<std::string>& names) {
    for (const auto& n : names)
      engine().RegisterSceneBuilder(n, [n] { engine::GameObject::Create("stand-in " + n); });
  }

  engine::Ref<engine::Camera> camera_;
  engine::Ref<engine::Canvas> canvas_;
};

}  // namespace testing_support
