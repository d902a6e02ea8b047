// Set-up shared by the tests of the looping UI animations: components added the way a scene
// loads them, and a canvas stepped frame by frame.
#pragma once

#include <functional>

#include "platform/canvas.h"
#include "platform/engine.h"
#include "support/ui_fixture.h"

namespace presentation_tests {

// One frame of the motion tests, in game seconds.
inline constexpr double kDt = 0.125;

// Adds C to an inactive object, configures it, then activates it, so that its creation sees the
// settings and its start comes with the next frame.
template <class C>
engine::Ref<C> AddTo(engine::GameObject& go, const std::function<void(C&)>& configure = {}) {
  go.SetActive(false);
  engine::Ref<C> c = go.AddComponent<C>();
  if (configure) configure(*c);
  go.SetActive(true);
  return c;
}

// A canvas to put the animated objects on, run in frames of kDt.
class CanvasMotionTest : public testing_support::UITest {
 protected:
  void SetUp() override { canvas_ = MakeCanvas("Canvas"); }
  void Run(double seconds) { StepFor(seconds, kDt); }

  engine::Ref<engine::Canvas> canvas_;
};

}  // namespace presentation_tests
