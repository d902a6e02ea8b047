// A fixture for UI tests: the engine fixture plus a touch driver and builders for canvases and
// images. The screen is 1920 x 1080 unless a test changes it.
#pragma once

#include <string>

#include "platform/canvas.h"
#include "platform/event_system.h"
#include "platform/graphics.h"
#include "platform/screen_camera.h"
#include "platform/ui_raycast.h"
#include "support/engine_fixture.h"
#include "support/touch_driver.h"

namespace testing_support {

class UITest : public EngineTest {
 public:
  UITest() : touch_(engine()) {}

  // A root canvas with a graphic raycaster (overlay unless a camera is given).
  engine::Ref<engine::Canvas> MakeCanvas(const std::string& name, int sortingOrder = 0,
                                         engine::Ref<engine::Camera> camera = nullptr);
  // A nested canvas that sorts by its own order, with its own raycaster.
  engine::Ref<engine::Canvas> MakeSortedCanvas(const std::string& name, engine::Transform& parent,
                                               int sortingOrder);
  // An object with a rect transform of the given size at an anchored position (centre anchors).
  engine::Ref<engine::RectTransform> MakeRect(const std::string& name, engine::Transform& parent,
                                              engine::Vec2 pos = {},
                                              engine::Vec2 size = {100, 100});
  engine::Ref<engine::Image> MakeImage(const std::string& name, engine::Transform& parent,
                                       engine::Vec2 pos = {}, engine::Vec2 size = {100, 100});
  // An orthographic camera tagged "MainCamera" at (0, 0, -10).
  engine::Ref<engine::Camera> MakeMainCamera(float orthographicSize = 5.4f);

  // Names of the objects hit under a screen point, front first.
  std::vector<std::string> HitNames(engine::Vec2 screen);

  TouchDriver touch_;
};

}  // namespace testing_support
