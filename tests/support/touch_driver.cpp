/*
 * Turns gestures into engine input, running one engine frame after each change so that a press, a
 * move step and a release are seen separately. Gestures go through one function that records the
 * position and down state and passes them to the mouse or the finger; moves and releases start
 * from that record. Names are resolved to screen points first, and a failed lookup marks the test
 * failed but lets it run on.
 */
#include "support/touch_driver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/input.h"
#include "platform/touch_script.h"

namespace testing_support {

using engine::Vec2;

TouchDriver::TouchDriver(engine::Engine& e, int fingerId, double frameSeconds)
    : engine_(e), finger_(fingerId), frame_(frameSeconds) {}

void TouchDriver::Apply(Vec2 p, bool down) {
  auto& in = engine_.Get<engine::InputSystem>();
  pos_ = p;
  down_ = down;
  // The mouse gets its position even with the button up, so it can hover; a finger that is up is
  // only released.
  if (mouse_) {
    in.SetMousePosition(p);
    in.SetMouseButton(0, down);
  } else if (down) {
    in.SetTouch(finger_, p);
  } else {
    in.ReleaseTouch(finger_);
  }
}

void TouchDriver::Frame() {
  engine_.Step(frame_);
}

void TouchDriver::Press(Vec2 screen) {
  Apply(screen, true);
  Frame();
}

void TouchDriver::MoveTo(Vec2 screen, int frames) {
  if (!down_ && !mouse_) ADD_FAILURE() << "TouchDriver: moving a finger that is not down";
  frames = std::max(1, frames);
  // Copied because Apply overwrites pos_ at each step. From x = 0 to 100 in 4 frames, the steps
  // are 25, 50, 75 and 100.
  Vec2 from = pos_;
  for (int i = 1; i <= frames; ++i) {
    Apply(Vec2::Lerp(from, screen, static_cast<float>(i) / static_cast<float>(frames)), down_);
    Frame();
  }
}

void TouchDriver::MoveAlong(const std::vector<Vec2>& points, int framesPerLeg) {
  for (Vec2 p : points)
    MoveTo(p, framesPerLeg);
}

void TouchDriver::Release() {
  Apply(pos_, false);
  Frame();
}

void TouchDriver::Hold(int frames) {
  for (int i = 0; i < frames; ++i)
    Frame();
}

void TouchDriver::Tap(Vec2 screen) {
  Press(screen);
  Release();
}

void TouchDriver::Drag(Vec2 from, Vec2 to, int frames) {
  Press(from);
  MoveTo(to, frames);
  Release();
}

Vec2 TouchDriver::ScreenPointOf(const engine::GameObject& go) {
  std::optional<Vec2> centre = engine::ScreenCentreOf(go);
  if (!centre) {
    ADD_FAILURE() << "TouchDriver: '" << go.name()
                  << "' has no rectangle and there is no main camera";
    return {};
  }
  return *centre;
}

Vec2 TouchDriver::ScreenPointOf(std::string_view name) {
  engine::Ref<engine::GameObject> go = engine::Find(name);
  if (!go) {
    ADD_FAILURE() << "TouchDriver: no active object '" << std::string(name) << "'";
    return {};
  }
  return ScreenPointOf(*go);
}

void TouchDriver::PressOn(std::string_view name) {
  Press(ScreenPointOf(name));
}

void TouchDriver::TapOn(std::string_view name) {
  Tap(ScreenPointOf(name));
}

void TouchDriver::Drag(std::string_view from, Vec2 to, int frames) {
  Drag(ScreenPointOf(from), to, frames);
}

void TouchDriver::Drag(std::string_view from, std::string_view to, int frames) {
  // Both points are taken before the press, whose frame could already move either object.
  Vec2 a = ScreenPointOf(from);
  Vec2 b = ScreenPointOf(to);
  Drag(a, b, frames);
}

}  // namespace testing_support
