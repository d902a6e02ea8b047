// Routines: C++20 coroutines started on a behaviour. A routine is written as a member function
// returning Routine and waits with co_await:
//   co_await NextFrame{};            co_await WaitSeconds{0.5};     co_await WaitRealSeconds{1};
//   co_await WaitUntil{[&]{...}};    co_await WaitWhile{[&]{...}};  co_await EndOfFrame{};
//   co_await otherHandle;            co_await SubRoutine();         co_await asyncOperation;
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <variant>

namespace engine {

class Behaviour;
class AsyncOperation;
struct RoutineState;

struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
  double seconds;
};
struct WaitRealSeconds {
  double seconds;
};
struct WaitUntil {
  std::function<bool()> condition;
};
struct WaitWhile {
  std::function<bool()> condition;
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : s_(std::move(s)) {}
  // True while the routine has neither finished nor been stopped.
  bool running() const;
  bool valid() const { return !s_.expired(); }
  std::shared_ptr<RoutineState> state() const { return s_.lock(); }

 private:
  std::weak_ptr<RoutineState> s_;
};

// What a suspended routine waits for.
struct WaitFor {
  enum class Kind { None, Frame, Seconds, RealSeconds, Until, While, EndOfFrame, Routine, Async };
  Kind kind = Kind::None;
  double until = 0;     // game or real time to reach
  long long frame = 0;  // frame in which the wait began
  std::function<bool()> condition;
  std::weak_ptr<RoutineState> other;
  std::shared_ptr<AsyncOperation> op;
};

class Routine {
 public:
  struct promise_type {
    WaitFor wait;
    std::exception_ptr error;
    Behaviour* owner = nullptr;  // set when started
    std::weak_ptr<RoutineState> self;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Suspend {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Suspend await_transform(NextFrame);
    Suspend await_transform(EndOfFrame);
    Suspend await_transform(WaitSeconds w);
    Suspend await_transform(WaitRealSeconds w);
    Suspend await_transform(WaitUntil w);
    Suspend await_transform(WaitWhile w);
    Suspend await_transform(const RoutineHandle& h);
    Suspend await_transform(Routine&& r);  // starts it on the same behaviour and waits for it
    Suspend await_transform(const std::shared_ptr<AsyncOperation>& op);
  };

  Routine() = default;
  explicit Routine(std::coroutine_handle<promise_type> h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }
  std::coroutine_handle<promise_type> Release() { return std::exchange(h_, {}); }

 private:
  std::coroutine_handle<promise_type> h_;
};

// A routine known to the scheduler.
struct RoutineState {
  std::coroutine_handle<Routine::promise_type> h;
  Behaviour* owner = nullptr;
  bool running = false;  // inside resume()
  bool finished = false;
  bool stopped = false;
  ~RoutineState();
};

}  // namespace engine
