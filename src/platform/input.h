// Input. What the device reports is fed in (by the app's platform layer, or by tests through a
// per-frame script) and becomes visible at step 2 of the next frame: buttons and keys held,
// pressed this frame and released this frame; touches with ids, phases and positions (up to
// five fingers; a lifted finger stays listed for one frame with phase Ended). The first touch
// also drives mouse button 0 and the mouse position. The system back key arrives as Escape.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <set>
#include <vector>

#include "platform/engine.h"

namespace engine {

enum class KeyCode {
  None = 0,
  Escape = 27,
  Alpha0 = 48,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  A = 97,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z
};

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class InputSystem : public Module {
 public:
  static constexpr int kMaxTouches = 5;

  int Order() const override { return -100; }
  void OnInput() override;

  // ---- The device side: what it reports from now on, until changed. ----
  void SetMousePosition(Vec2 p);
  void SetMouseButton(int button, bool held);
  // A finger down (or moved) at a screen point.
  void SetTouch(int fingerId, Vec2 position);
  void ReleaseTouch(int fingerId);
  void CancelTouch(int fingerId);
  void SetKey(KeyCode key, bool held);
  // A script step runs at the start of one frame, before that frame's input is latched; steps
  // run one per frame in order.
  void Script(std::function<void(InputSystem&)> step);
  std::size_t pendingSteps() const { return script_.size(); }

  // ---- The frame side, as the game reads it (through Input). ----
  // Inline: held items ask every frame.
  bool GetMouseButton(int b) const { return b >= 0 && b < 3 && held_[static_cast<std::size_t>(b)]; }
  bool GetMouseButtonDown(int b) const {
    return b >= 0 && b < 3 && down_[static_cast<std::size_t>(b)];
  }
  bool GetMouseButtonUp(int b) const { return b >= 0 && b < 3 && up_[static_cast<std::size_t>(b)]; }
  Vec3 mousePosition() const { return {mouse_.x, mouse_.y, 0}; }
  bool mousePresent() const { return mousePresent_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const std::vector<Touch>& touches() const { return touches_; }
  Touch GetTouch(int index) const;
  bool GetKey(KeyCode k) const { return keys_.count(k) > 0; }
  bool GetKeyDown(KeyCode k) const { return keysDown_.count(k) > 0; }
  bool GetKeyUp(KeyCode k) const { return keysUp_.count(k) > 0; }

 private:
  struct Finger {
    int id;
    Vec2 position;
    bool canceled = false;
  };
  // Device state.
  Vec2 deviceMouse_;
  std::array<bool, 3> deviceButtons_{};
  std::vector<Finger> deviceFingers_;  // in the order they went down
  std::vector<Finger> lifted_;         // lifted since the last frame
  std::set<KeyCode> deviceKeys_;
  std::deque<std::function<void(InputSystem&)>> script_;
  bool mousePresent_ = false;

  // Frame state.
  std::vector<Touch> touches_;
  std::vector<Touch> previousTouches_;  // last frame's, while this frame's are made
  Vec2 mouse_;
  std::array<bool, 3> held_{}, down_{}, up_{};
  std::set<KeyCode> keys_, keysDown_, keysUp_;
};

// The static face of input that game code reads.
class Input {
 public:
  static InputSystem& system() { return Engine::Current().Get<InputSystem>(); }
  static bool GetMouseButton(int b) { return system().GetMouseButton(b); }
  static bool GetMouseButtonDown(int b) { return system().GetMouseButtonDown(b); }
  static bool GetMouseButtonUp(int b) { return system().GetMouseButtonUp(b); }
  static Vec3 mousePosition() { return system().mousePosition(); }
  static int touchCount() { return system().touchCount(); }
  static Touch GetTouch(int i) { return system().GetTouch(i); }
  static const std::vector<Touch>& touches() { return system().touches(); }
  static bool GetKey(KeyCode k) { return system().GetKey(k); }
  static bool GetKeyDown(KeyCode k) { return system().GetKeyDown(k); }
  static bool GetKeyUp(KeyCode k) { return system().GetKeyUp(k); }
};

}  // namespace engine
