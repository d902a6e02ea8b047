// Drives a finger (or the mouse) through the engine's input, one engine frame per step, so that a
// test can press, move and release at screen points or on named objects in a few lines:
//   touch.Drag("Knife", {900, 300}, 10);
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace testing_support {

class TouchDriver {
 public:
  explicit TouchDriver(engine::Engine& e, int fingerId = 0, double frameSeconds = 1.0 / 60.0);

  // Drives mouse button 0 instead of a finger (a device with a mouse and no touches).
  void UseMouse(bool on = true) { mouse_ = on; }

  // Each of these steps the engine: one frame per press, release or move step.
  void Press(engine::Vec2 screen);
  void MoveTo(engine::Vec2 screen, int frames = 1);  // in equal steps along a straight line
  void MoveAlong(const std::vector<engine::Vec2>& points, int framesPerLeg = 1);
  void Release();
  void Hold(int frames = 1);  // frames in which nothing changes
  void Tap(engine::Vec2 screen);
  void Drag(engine::Vec2 from, engine::Vec2 to, int frames);

  // The same on objects, found by name or "a/b" path among the active ones: the point is the
  // screen point over the centre of the object's rectangle (through its canvas's camera), or of
  // its position through the main camera when it has no rectangle.
  void PressOn(std::string_view name);
  void TapOn(std::string_view name);
  void Drag(std::string_view from, engine::Vec2 to, int frames);
  void Drag(std::string_view from, std::string_view to, int frames);
  static engine::Vec2 ScreenPointOf(std::string_view name);
  static engine::Vec2 ScreenPointOf(const engine::GameObject& go);

  bool down() const { return down_; }
  engine::Vec2 position() const { return pos_; }

 private:
  void Apply(engine::Vec2 p, bool down);
  void Frame();

  engine::Engine& engine_;
  int finger_;
  double frame_;
  bool mouse_ = false;
  bool down_ = false;
  engine::Vec2 pos_;
};

}  // namespace testing_support
