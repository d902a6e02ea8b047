/*
 * Turns device state into a per-frame view of touches, mouse buttons and keys. The device setters
 * only record what the hardware or a script reports; OnInput, meant to run once a frame, compares
 * that with the previous frame and derives touch phases, movement and down and up edges. A
 * scripted step runs at the start of OnInput, so its input counts in the same frame.
 */
#include "platform/input.h"

#include <algorithm>

#include "platform/log.h"

namespace engine {

void InputSystem::SetMousePosition(Vec2 p) {
  deviceMouse_ = p;
  mousePresent_ = true;
}

void InputSystem::SetMouseButton(int button, bool held) {
  if (button < 0 || button > 2) {
    log::Error("Input: mouse button " + std::to_string(button) + " does not exist");
    return;
  }
  deviceButtons_[static_cast<std::size_t>(button)] = held;
  mousePresent_ = true;
}

// Also moves a finger that is already down; the limit on touches applies only to new ones.
void InputSystem::SetTouch(int fingerId, Vec2 position) {
  for (Finger& f : deviceFingers_)
    if (f.id == fingerId) {
      f.position = position;
      return;
    }
  if (static_cast<int>(deviceFingers_.size()) >= kMaxTouches) {
    log::Error("Input: at most " + std::to_string(kMaxTouches) + " touches; finger " +
               std::to_string(fingerId) + " is ignored");
    return;
  }
  // A finger lifted and put down again within one frame starts a new touch.
  std::erase_if(lifted_, [&](const Finger& f) { return f.id == fingerId; });
  deviceFingers_.push_back({fingerId, position});
}

void InputSystem::ReleaseTouch(int fingerId) {
  auto it = std::find_if(deviceFingers_.begin(), deviceFingers_.end(),
                         [&](const Finger& f) { return f.id == fingerId; });
  if (it == deviceFingers_.end()) return;
  // Set aside with its last position so that the next OnInput can report the end; erased alone, it
  // would vanish without a final phase.
  lifted_.push_back(*it);
  deviceFingers_.erase(it);
}

void InputSystem::CancelTouch(int fingerId) {
  auto it = std::find_if(deviceFingers_.begin(), deviceFingers_.end(),
                         [&](const Finger& f) { return f.id == fingerId; });
  if (it == deviceFingers_.end()) return;
  Finger f = *it;
  f.canceled = true;
  lifted_.push_back(f);
  deviceFingers_.erase(it);
}

void InputSystem::SetKey(KeyCode key, bool held) {
  if (held)
    deviceKeys_.insert(key);
  else
    deviceKeys_.erase(key);
}

void InputSystem::Script(std::function<void(InputSystem&)> step) {
  script_.push_back(std::move(step));
}

void InputSystem::OnInput() {
  if (!script_.empty()) {
    // Taken off the queue before it runs, so a step may call Script itself; what it adds waits for
    // a later frame.
    auto step = std::move(script_.front());
    script_.pop_front();
    if (step) step(*this);
  }
  // Touches: phases from the previous frame's list.
  // The two lists trade places, so that neither is allocated again frame after frame.
  std::vector<Touch>& prev = previousTouches_;
  prev.swap(touches_);
  touches_.clear();
  auto previous = [&](int id) -> const Touch* {
    // Touches that finished last frame are passed over, so a finger id used again begins afresh
    // with no movement from its old place.
    for (const Touch& t : prev)
      if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
        return &t;
    return nullptr;
  };
  for (const Finger& f : deviceFingers_) {
    Touch t{f.id, f.position, {}, TouchPhase::Began};
    if (const Touch* p = previous(f.id)) {
      t.deltaPosition = f.position - p->position;
      t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
    }
    touches_.push_back(t);
  }
  for (const Finger& f : lifted_) {
    const Touch* p = previous(f.id);
    // A touch that began and ended between two frames is still seen once, as ended.
    Touch t{f.id, f.position, p ? f.position - p->position : Vec2{},
            f.canceled ? TouchPhase::Canceled : TouchPhase::Ended};
    touches_.push_back(t);
  }
  lifted_.clear();

  // Mouse button 0 and the mouse position follow the first touch while there are touches.
  std::array<bool, 3> now = deviceButtons_;
  if (!touches_.empty()) {
    // Held fingers precede lifted ones in the list, so a held one leads if there is any. When the
    // last finger lifts, its position still counts but it no longer holds button 0, so the release
    // happens where the finger left.
    mouse_ = touches_.front().position;
    bool anyDown = std::any_of(touches_.begin(), touches_.end(), [](const Touch& t) {
      return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    now[0] = now[0] || anyDown;
  } else {
    mouse_ = deviceMouse_;
  }
  for (std::size_t b = 0; b < 3; ++b) {
    // Both edges compare with the previous frame, so held_ must be overwritten last.
    down_[b] = now[b] && !held_[b];
    up_[b] = !now[b] && held_[b];
    held_[b] = now[b];
  }

  keysDown_.clear();
  keysUp_.clear();
  // keys_ still holds the previous frame here and must until both loops are done: going from A and
  // B to B and C gives C down and A up.
  for (KeyCode k : deviceKeys_)
    if (!keys_.count(k)) keysDown_.insert(k);
  for (KeyCode k : keys_)
    if (!deviceKeys_.count(k)) keysUp_.insert(k);
  if (keys_ != deviceKeys_) keys_ = deviceKeys_;
}

Touch InputSystem::GetTouch(int index) const {
  // The index is a place in this frame's list, not a finger id; a bad one is logged and gives a
  // default Touch.
  if (index < 0 || index >= touchCount()) {
    log::Error("Input.GetTouch: index " + std::to_string(index) + " out of bounds");
    return {};
  }
  return touches_[static_cast<std::size_t>(index)];
}

}  // namespace engine
