/*
 * Keeps actions in a list with their due game time and runs those that have come due at each
 * timers step. Run appends, the Cancel methods mark entries as done, and OnTimers collects the due
 * entries, sorts them and calls them. Entries are erased only by Compact, and never while actions
 * are running, because the sorted batch refers to them by index.
 */
#include "platform/delayed_call.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "platform/due_time.h"
#include "platform/log.h"

namespace engine {

void DelayedCalls::Run(double seconds, std::function<void()> action) {
  Run(seconds, std::string(), std::move(action));
}

void DelayedCalls::Run(double seconds, std::string tag, std::function<void()> action) {
  // Written as a negation so that NaN, which fails every comparison, is refused too.
  if (!(seconds >= 0))
    throw std::invalid_argument("A delayed call needs a delay of 0 or more seconds, not " +
                                std::to_string(seconds));
  Call c;
  c.due = Engine::Current().time().time + seconds;
  c.seq = nextSeq_++;
  c.tag = std::move(tag);
  c.action = std::move(action);
  calls_.push_back(std::move(c));
}

// Marks matches and frees their actions at once, but leaves the entries in place while OnTimers
// runs, so that its indices stay right.
template <class Match>
void DelayedCalls::CancelWhere(const Match& match) {
  for (Call& c : calls_) {
    if (c.done || !match(c)) continue;
    c.done = true;
    c.action = nullptr;
    holes_ = true;
  }
  if (!running_) Compact();
}

void DelayedCalls::Cancel(std::string_view tag) {
  // Untagged calls store an empty tag, so without this test an empty argument would cancel them
  // all.
  if (tag.empty()) return;
  CancelWhere([&](const Call& c) { return c.tag == tag; });
}

void DelayedCalls::Cancel(std::initializer_list<std::string_view> tags) {
  CancelWhere([&](const Call& c) {
    return !c.tag.empty() && std::find(tags.begin(), tags.end(), c.tag) != tags.end();
  });
}

void DelayedCalls::Cancel(const std::vector<std::string>& tags) {
  CancelWhere([&](const Call& c) {
    return !c.tag.empty() && std::find(tags.begin(), tags.end(), c.tag) != tags.end();
  });
}

void DelayedCalls::CancelAll() {
  CancelWhere([](const Call&) { return true; });
}

std::size_t DelayedCalls::pending() const {
  return static_cast<std::size_t>(
      std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.done; }));
}

void DelayedCalls::OnTimers() {
  if (running_ || calls_.empty()) return;
  const double now = Engine::Current().time().time;
  // Calls scheduled by the actions below wait for a later update, whatever their delay.
  const unsigned long long limit = nextSeq_;
  due_.clear();
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    const Call& c = calls_[i];
    if (!c.done && Reached(now, c.due)) due_.push_back({c.due, c.seq, i});
  }
  if (due_.empty()) return;
  // By due time, then by scheduling order: after a long frame, a call due at 0.2 s still runs
  // before one due at 0.5 s.
  std::sort(due_.begin(), due_.end());
  running_ = true;
  for (const Due& d : due_) {
    // Calls are only appended while this runs, so the index still names the same call.
    Call& c = calls_[d.index];
    // An earlier action of the same batch may have cancelled this call.
    if (c.done || c.seq >= limit) continue;
    c.done = true;
    holes_ = true;
    // Moved to a local because the action may schedule calls, and growing calls_ would leave c
    // dangling and destroy the function in mid-run.
    std::function<void()> action = std::move(c.action);
    c.action = nullptr;
    try {
      if (action) action();
    } catch (const std::exception& e) {
      log::Error(std::string("Exception in a delayed call: ") + e.what());
    } catch (...) {
      log::Error("Unknown exception in a delayed call");
    }
  }
  running_ = false;
  Compact();
}

void DelayedCalls::Compact() {
  if (!holes_) return;
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.done; }),
               calls_.end());
  holes_ = false;
}

}  // namespace engine
