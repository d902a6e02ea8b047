/*
 * Feeds touches, mouse buttons and keys into the input system, by script or directly, and reads
 * them back through the static Input functions. Changes are made first, then Step advances a
 * frame, then the results are read. Began, Ended, down and up last a single frame, while held
 * states persist until they are changed, so the tests step again to see the difference.
 */
#include "platform/input.h"

#include <gmock/gmock.h>

#include "support/engine_fixture.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

class InputTest : public EngineTest {
 protected:
  InputSystem& in() { return Input::system(); }
};

// What one frame should report. The phase and mouse position are compared only when a touch is
// expected, so their values in a row with no touches don't matter.
struct Expect {
  int touches;
  TouchPhase phase0;    // of the first touch, when there is one
  bool held, down, up;  // mouse button 0
  Vec2 mouse;
};

// A scripted finger: the first touch drives mouse button 0 and the mouse position.
TEST_F(InputTest, ScriptedTouchesAndTheMouseButtonTheyDrive) {
  // Each Script call queues the work of one frame. The empty steps matter: the first lets the
  // finger rest and become Stationary, and the last gives the ended touch a frame in which to
  // disappear.
  in().Script([](InputSystem& s) { s.SetTouch(0, {10, 20}); });
  in().Script([](InputSystem&) {});
  in().Script([](InputSystem& s) { s.SetTouch(0, {15, 20}); });
  in().Script([](InputSystem& s) { s.ReleaseTouch(0); });
  in().Script([](InputSystem&) {});
  // On release the touch is still listed for one frame, as Ended at its last position, though the
  // button already reads as not held and up.
  const Expect frames[] = {
      {1, TouchPhase::Began, true, true, false, {10, 20}},
      {1, TouchPhase::Stationary, true, false, false, {10, 20}},
      {1, TouchPhase::Moved, true, false, false, {15, 20}},
      {1, TouchPhase::Ended, false, false, true, {15, 20}},
      {0, TouchPhase::Began, false, false, false, {0, 0}},
  };
  int i = 0;
  for (const auto& f : frames) {
    SCOPED_TRACE("frame " + std::to_string(i++));
    Step();
    ASSERT_EQ(Input::touchCount(), f.touches);
    if (f.touches) {
      EXPECT_EQ(Input::GetTouch(0).phase, f.phase0);
      EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
      EXPECT_EQ(Input::mousePosition(), Vec3(f.mouse));
    }
    EXPECT_EQ(Input::GetMouseButton(0), f.held);
    EXPECT_EQ(Input::GetMouseButtonDown(0), f.down);
    EXPECT_EQ(Input::GetMouseButtonUp(0), f.up);
  }
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);  // out of range: a default touch
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "GetTouch"));
  // Five steps were queued and five frames run, one step used per frame.
  EXPECT_EQ(in().pendingSteps(), 0u);
  EXPECT_EQ(Input::GetTouch(-1).fingerId, 0);
}

TEST_F(InputTest, SeveralFingersUpToFive) {
  // Finger n lies at x = n * 100. The sixth finger is turned away with an error and the first five
  // stay.
  for (int id = 0; id < 6; ++id)
    in().SetTouch(id, {static_cast<float>(id) * 100, 0});
  Step();
  EXPECT_EQ(Input::touchCount(), 5);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "at most 5 touches"));
  in().ReleaseTouch(0);
  in().SetTouch(2, {250, 10});
  Step();
  // The lifted finger is listed once more, as ended; button 0 stays held by the others.
  ASSERT_EQ(Input::touchCount(), 5);
  EXPECT_EQ(Input::touches().back().fingerId, 0);
  EXPECT_EQ(Input::touches().back().phase, TouchPhase::Ended);
  // With finger 0 moved to the end, the list runs 1, 2, 3, 4, 0, so index 1 is finger 2. It went
  // from (200, 0) to (250, 10), hence the delta of (50, 10).
  EXPECT_EQ(Input::touches()[1].phase, TouchPhase::Moved);
  EXPECT_EQ(Input::touches()[1].deltaPosition, Vec2(50, 10));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vec3(100, 0, 0)) << "the first touch is now finger 1";
  // The ended touch is dropped one frame later, leaving four.
  Step();
  EXPECT_EQ(Input::touchCount(), 4);
}

TEST_F(InputTest, MouseButtonsAndKeys) {
  in().SetMousePosition({300, 200});
  in().SetMouseButton(1, true);
  in().SetKey(KeyCode::Escape, true);  // the system back key
  in().SetKey(KeyCode::A, true);
  Step();
  EXPECT_TRUE(in().mousePresent());
  EXPECT_EQ(Input::mousePosition(), Vec3(300, 200, 0));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  // Only Escape and Alpha1 change here. A and button 1 are left alone, so in the next frame they
  // are still held but no longer newly down.
  in().SetKey(KeyCode::Escape, false);
  in().SetKey(KeyCode::Alpha1, true);
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha1));
  EXPECT_TRUE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButtonDown(1));
  // No Step follows, so the error has to be logged by the call itself.
  in().SetMouseButton(3, true);
  EXPECT_TRUE(log_.Contains(LogLevel::Error, "mouse button 3"));
}

}  // namespace
