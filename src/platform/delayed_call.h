// The delayed-call package: actions run once after a number of seconds of game time, optionally
// under a tag by which they can be cancelled. Pending calls belong to no scene: they survive
// scene loads until they run or are cancelled.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace engine {

class DelayedCalls : public Module {
 public:
  // After the tweens in the timers step.
  int Order() const override { return 10; }
  void OnTimers() override;

  // Runs `action` once, `seconds` of game time from now. It runs at a later update of the
  // package, never inside this call, even with no delay. A negative delay throws
  // std::invalid_argument and schedules nothing.
  void Run(double seconds, std::function<void()> action);
  void Run(double seconds, std::string tag, std::function<void()> action);
  // Cancels the pending calls scheduled under any of the tags (an empty tag names no call).
  void Cancel(std::string_view tag);
  void Cancel(std::initializer_list<std::string_view> tags);
  void Cancel(const std::vector<std::string>& tags);
  void CancelAll();
  // Calls waiting to run.
  std::size_t pending() const;

 private:
  struct Call {
    double due = 0;
    unsigned long long seq = 0;
    std::string tag;
    std::function<void()> action;
    bool done = false;  // ran or cancelled
  };
  struct Due {
    double due;
    unsigned long long seq;
    std::size_t index;
    bool operator<(const Due& o) const { return due != o.due ? due < o.due : seq < o.seq; }
  };
  template <class Match>
  void CancelWhere(const Match& match);
  void Compact();

  std::vector<Call> calls_;
  std::vector<Due> due_;  // reused by every update
  unsigned long long nextSeq_ = 0;
  bool running_ = false;
  bool holes_ = false;
};

// The package of the current engine.
namespace delayed {
inline void Run(double seconds, std::function<void()> action) {
  Engine::Current().Get<DelayedCalls>().Run(seconds, std::move(action));
}
inline void Run(double seconds, std::string tag, std::function<void()> action) {
  Engine::Current().Get<DelayedCalls>().Run(seconds, std::move(tag), std::move(action));
}
inline void Cancel(std::string_view tag) {
  Engine::Current().Get<DelayedCalls>().Cancel(tag);
}
inline void Cancel(std::initializer_list<std::string_view> tags) {
  Engine::Current().Get<DelayedCalls>().Cancel(tags);
}
inline void Cancel(const std::vector<std::string>& tags) {
  Engine::Current().Get<DelayedCalls>().Cancel(tags);
}
inline void CancelAll() {
  Engine::Current().Get<DelayedCalls>().CancelAll();
}
}  // namespace delayed

}  // namespace engine
