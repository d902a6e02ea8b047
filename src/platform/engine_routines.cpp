// Delayed by-name calls and routines: when each runs within the frame, and what a routine waits
// for.
#include "platform/engine.h"

#include <algorithm>

#include "platform/due_time.h"
#include "platform/engine_internal.h"
#include "platform/log.h"

namespace engine {

// ---- Delayed by-name calls ------------------------------------------------------------------

void Engine::Invoke(Behaviour& b, std::string_view method, double delay, double rate) {
  // Resolved here only to refuse unknown names early; RunInvokes looks the method up again by name
  // when the call falls due.
  const TypeInfo* t = TypeRegistry::Get().OfComponent(b);
  const MethodInfo* m = t ? t->FindMethod(method) : nullptr;
  if (!m) {
    log::Error("Trying to Invoke method: " + (t ? t->name : std::string("?")) + "." +
               std::string(method) + " couldn't be called.");
    return;
  }
  // RunInvokes repeats an entry only while its rate is above 0, so -1 marks a single call.
  if (rate >= 0 && rate <= 0) rate = -1;  // a zero rate repeats nothing
  // A negative delay counts as 0: at time 10, a delay of -2 is due at 10 and one of 1.5 at 11.5.
  // The sequence number is the entry's identity, since its place in the list can change.
  invokes_.push_back({Ref<Behaviour>(&b), std::string(method), time_.time + std::max(0.0, delay),
                      rate, invokeSeq_++});
}

// Only clears the owner and leaves the entry in the list, so a method called by RunInvokes may
// cancel itself or others. An empty name cancels every call of `b`.
void Engine::CancelInvoke(const Behaviour& b, std::string_view method) {
  for (auto& e : invokes_)
    if (e.owner.get() == &b && (method.empty() || e.method == method)) e.owner = nullptr;
}

// A single call loses its owner before it runs, so a method asking about itself during that run
// gets false unless it was queued again.
bool Engine::IsInvoking(const Behaviour& b, std::string_view method) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
    return e.owner.get() == &b && (method.empty() || e.method == method);
  });
}

void Engine::RunInvokes() {
  const unsigned long long limit = invokeSeq_;
  // Holds values, not iterators or pointers: a called method may add to invokes_ and move its
  // storage.
  std::vector<std::pair<double, unsigned long long>> due;
  for (const auto& e : invokes_)
    if (e.owner && e.seq < limit && Reached(time_.time, e.due)) due.emplace_back(e.due, e.seq);
  // Pairs sort by due time, then by sequence number: (2.0, 7), (1.5, 9), (2.0, 3) run as 9, 3, 7.
  std::sort(due.begin(), due.end());
  for (const auto& [d, seq] : due) {
    auto it = std::find_if(invokes_.begin(), invokes_.end(),
                           [seq = seq](const InvokeEntry& e) { return e.seq == seq; });
    // An earlier call of this pass may have cancelled this one or destroyed its owner.
    if (it == invokes_.end() || !it->owner) continue;
    // Copied out before the call, because the method may queue more calls and leave `it` dangling.
    Ref<Behaviour> owner = it->owner;
    std::string method = it->method;
    // The next due time counts from the previous one, not from now, so repeats don't drift: due at
    // 1.0 with a rate of 0.5 but run at 1.02, it is next due at 1.5.
    if (it->rate > 0) {
      // Repeat under a new sequence number so that it runs at most once per pass.
      it->due += it->rate;
      it->seq = invokeSeq_++;
    } else {
      it->owner = nullptr;
    }
    Behaviour* b = owner.get();
    const TypeInfo* t = TypeRegistry::Get().OfComponent(*b);
    if (const MethodInfo* m = t ? t->FindMethod(method) : nullptr)
      RunGuarded(m->name.c_str(), b, [&] { m->call(*b, Value{}); });
  }
}

// ---- Routines -------------------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Behaviour& b, Routine r) {
  // Takes the coroutine out of `r`, so a refusal below has to destroy it here.
  auto h = r.Release();
  if (!h) return {};
  if (!b.owner_ || !b.owner_->activeInHierarchy_ || !b.alive()) {
    log::Error("Coroutine couldn't be started because the the game object '" +
               (b.owner_ ? b.owner_->name() : std::string("?")) + "' is inactive!");
    h.destroy();
    return {};
  }
  auto s = std::make_shared<RoutineState>();
  s->h = h;
  s->owner = &b;
  h.promise().owner = &b;
  h.promise().self = s;
  // Listed before it first runs, so that a StopRoutines call from its own body finds it.
  routines_.push_back(s);
  // Runs the body up to its first wait before returning, so the handle given back may already be
  // finished or stopped.
  Resume(s);
  return RoutineHandle(s);
}

void Engine::StartRoutineFromAwait(Behaviour* owner, Routine r, WaitFor& wait) {
  // Cleared first: if there is no owner, the start is refused or the sub-routine ends at once, the
  // kind stays None and the caller picks another wait.
  wait = {};
  if (!owner) return;
  RoutineHandle h = StartRoutine(*owner, std::move(r));
  auto s = h.state();
  if (s && !s->finished && !s->stopped) {
    wait.kind = WaitFor::Kind::Routine;
    wait.other = s;
    wait.frame = time_.frameCount;
  }
}

void Engine::Resume(const std::shared_ptr<RoutineState>& s) {
  // `running` blocks re-entry, as resuming a coroutine that isn't suspended is undefined
  // behaviour.
  if (s->finished || s->stopped || s->running || !s->h) return;
  s->running = true;
  ++callDepth_;
  s->h.resume();
  --callDepth_;
  s->running = false;
  OnRoutineSuspended(s);
}

// Cleans up after a routine that ended or was stopped; one that merely waits is left alone. Needs
// a coroutine that exists and is suspended, which both callers ensure.
void Engine::OnRoutineSuspended(const std::shared_ptr<RoutineState>& s) {
  bool ended = false;
  if (s->h.done()) {
    // Rethrown only to read its message. A routine that failed still counts as finished, so those
    // waiting on it go on.
    if (auto err = s->h.promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& e) {
        log::Error(std::string("Exception in routine of ") + detail::Describe(s->owner) + ": " +
                   e.what());
      } catch (...) {
        log::Error("Unknown exception in routine of " + detail::Describe(s->owner));
      }
    }
    s->finished = true;
    ended = true;
  } else if (s->stopped) {
    // It was stopped from inside its own run; StopRoutine only set the flag, and the coroutine is
    // destroyed now that it has suspended.
    ended = true;
  }
  if (!ended) return;
  s->h.destroy();
  s->h = {};
  // Wake routines waiting on this one at once, as the engine does.
  std::vector<std::shared_ptr<RoutineState>> waiters;
  // Gathered before any is resumed, since a resumed routine may start others and change routines_.
  // Endings chain: when C ends, B waiting on C runs at once, and if B ends too, so does A waiting
  // on B.
  for (const auto& o : routines_)
    if (o->h && !o->finished && !o->stopped && !o->running &&
        o->h.promise().wait.kind == WaitFor::Kind::Routine && o->h.promise().wait.other.lock() == s)
      waiters.push_back(o);
  for (const auto& w : waiters)
    Resume(w);
}

void Engine::StopRoutine(const RoutineHandle& h) {
  auto s = h.state();
  if (!s || s->finished || s->stopped) return;
  s->stopped = true;
  // A running coroutine can't be destroyed under itself, so Resume finishes the stop once it
  // suspends.
  if (!s->running && s->h) OnRoutineSuspended(s);
}

void Engine::StopRoutines(const Behaviour& b) {
  // Stopping one routine may wake another that starts new ones, so the list is copied before any
  // is stopped.
  std::vector<std::shared_ptr<RoutineState>> mine;
  for (const auto& s : routines_)
    if (s->owner == &b && !s->finished && !s->stopped) mine.push_back(s);
  for (const auto& s : mine)
    StopRoutine(RoutineHandle(s));
}

void Engine::ResumeRoutines(bool endOfFrame) {
  // Readiness is settled for the whole list before anything resumes, so a wait begun during this
  // pass is not tested until a later one. Resume checks again, which skips routines stopped in the
  // meantime.
  std::vector<std::shared_ptr<RoutineState>> ready;
  for (const auto& s : routines_) {
    if (!s->h || s->finished || s->stopped || s->running) continue;
    const WaitFor& w = s->h.promise().wait;
    bool go = false;
    // A wait begun in frame 12 can end in frame 13 at the earliest, even for zero seconds.
    bool later = time_.frameCount > w.frame;
    switch (w.kind) {
      case WaitFor::Kind::EndOfFrame:
        // Needs no later frame: a wait begun during a frame ends at the end of that same frame.
        go = endOfFrame;
        break;
      case WaitFor::Kind::None:
      case WaitFor::Kind::Frame:
        go = !endOfFrame && later;
        break;
      case WaitFor::Kind::Seconds:
        go = !endOfFrame && later && Reached(time_.time, w.until);
        break;
      case WaitFor::Kind::RealSeconds:
        go = !endOfFrame && later && Reached(time_.unscaledTime, w.until);
        break;
      case WaitFor::Kind::Until:
      case WaitFor::Kind::While:
        if (!endOfFrame && later) {
          bool v = false;
          // An empty condition leaves v false, so an Until goes on waiting and a While ends.
          RunGuarded("WaitUntil", s->owner, [&] { v = w.condition && w.condition(); });
          go = w.kind == WaitFor::Kind::Until ? v : !v;
        }
        break;
      case WaitFor::Kind::Routine: {
        // OnRoutineSuspended normally wakes these at once. This covers a handle that was empty or
        // had already ended when the wait began.
        auto o = w.other.lock();
        go = !endOfFrame && (!o || o->finished || o->stopped);
        break;
      }
      case WaitFor::Kind::Async:
        // A null operation counts as done, so awaiting the null that LoadSceneAsync returns on
        // refusal does not hang.
        go = !endOfFrame && (!w.op || w.op->isDone());
        break;
    }
    if (go) ready.push_back(s);
  }
  for (const auto& s : ready)
    Resume(s);
}

// Awaitables record their wait in the promise; the scheduler resumes the routine when it is met.
namespace {
long long CurrentFrame() {
  return Engine::Current().time().frameCount;
}
}  // namespace

using Promise = Routine::promise_type;

namespace {
// Every wait starts afresh and remembers the frame it began in.
WaitFor& Begin(WaitFor& w, WaitFor::Kind kind) {
  w = {};
  w.kind = kind;
  w.frame = CurrentFrame();
  return w;
}
}  // namespace

Promise::Suspend Promise::await_transform(NextFrame) {
  Begin(wait, WaitFor::Kind::Frame);
  return {};
}
Promise::Suspend Promise::await_transform(EndOfFrame) {
  Begin(wait, WaitFor::Kind::EndOfFrame);
  return {};
}
Promise::Suspend Promise::await_transform(WaitSeconds w) {
  // The deadline is in scaled game time, while WaitRealSeconds below uses the unscaled clock.
  Begin(wait, WaitFor::Kind::Seconds).until = Engine::Current().time().time + w.seconds;
  return {};
}
Promise::Suspend Promise::await_transform(WaitRealSeconds w) {
  Begin(wait, WaitFor::Kind::RealSeconds).until = Engine::Current().time().unscaledTime + w.seconds;
  return {};
}
Promise::Suspend Promise::await_transform(WaitUntil w) {
  Begin(wait, WaitFor::Kind::Until).condition = std::move(w.condition);
  return {};
}
Promise::Suspend Promise::await_transform(WaitWhile w) {
  Begin(wait, WaitFor::Kind::While).condition = std::move(w.condition);
  return {};
}
Promise::Suspend Promise::await_transform(const RoutineHandle& h) {
  Begin(wait, WaitFor::Kind::Routine).other = h.state();
  return {};
}
Promise::Suspend Promise::await_transform(Routine&& r) {
  Engine::Current().StartRoutineFromAwait(owner, std::move(r), wait);
  // A sub-routine that finished synchronously still costs one frame, as any yield does.
  if (wait.kind == WaitFor::Kind::None) Begin(wait, WaitFor::Kind::Frame);
  return {};
}
Promise::Suspend Promise::await_transform(const std::shared_ptr<AsyncOperation>& op) {
  Begin(wait, WaitFor::Kind::Async).op = op;
  return {};
}

}  // namespace engine
