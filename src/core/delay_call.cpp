/*
 * Runs work later, repeatedly or at most so often, and keeps failures out of the callers. Delayed
 * calls are wrapped so that an exception ends in the log and not in the scheduler. Repeating
 * actions sit in a table that Update scans once the earliest due time is reached, so a change to
 * the table must not leave that time later than the true minimum. The limiters run no timers: they
 * answer when asked, and granting a request is what updates their record.
 */
#include "core/delay_call.h"

#include <cxxabi.h>

#include <algorithm>
#include <stdexcept>

#include "platform/delayed_call.h"
#include "platform/due_time.h"
#include "platform/log.h"
#include "platform/random.h"

namespace game {

namespace {
// typeid on a reference to a polymorphic object yields the dynamic type, so the log names the
// exception actually thrown and not std::exception. If demangling fails, the raw name is used.
std::string TypeNameOf(const std::exception& e) {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && d ? d : typeid(e).name();
  // The demangled buffer comes from malloc and belongs to the caller, so it is released once the
  // text has been copied; free accepts null.
  std::free(d);
  return name;
}
}  // namespace

std::function<void()> MyDelayCall::Guard(std::function<void()> action) {
  return [action = std::move(action)] {
    try {
      // An empty action is thus reported when it falls due, not when it is scheduled.
      if (!action) throw std::bad_function_call();
      action();
    } catch (const std::exception& e) {
      engine::log::Error("MyDelayCall:" + TypeNameOf(e) + ": " + e.what());
    } catch (...) {
      engine::log::Error("MyDelayCall:unknown error");
    }
  };
}

// The handler here covers the scheduling alone, since Guard already deals with errors of the
// action itself. After a refusal the action does not run, and the caller learns of it just through
// the log.
void MyDelayCall::Run(double delay, std::function<void()> action) {
  try {
    engine::delayed::Run(delay, Guard(std::move(action)));
  } catch (const std::exception& e) {
    engine::log::Error(std::string("MyDelayCall2:") + e.what());
  }
}

void MyDelayCall::Run(double delay, const std::string& tag, std::function<void()> action) {
  try {
    engine::delayed::Run(delay, tag, Guard(std::move(action)));
  } catch (const std::exception& e) {
    engine::log::Error(std::string("MyDelayCall2:") + e.what());
  }
}

void MyDelayCall::KillTags(const std::vector<std::string>& tags) {
  engine::delayed::Cancel(tags);
}

void MyDelayCall::KillAll() {
  engine::delayed::CancelAll();
}

// ---- LoopExec ----

void LoopExec::Append(ActionInfo info) {
  // Keys stay unique: adding under a used key replaces the old entry. The loop runs backwards so
  // that an erase does not shift entries still to be checked.
  for (std::size_t i = actions.size(); i-- > 0;)
    if (actions[i].key == info.key) actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(i));
  // The entry must end up last, because the member-function forms of Add fill in target and method
  // through actions.back().
  actions.push_back(std::move(info));
  // A new entry's due time is the lowest double, so this opens the gate in Update and the action
  // first runs at the next Update, not after one interval.
  ResetTime();
}

void LoopExec::Add(std::function<void()> stageAction, double intervalTime, const std::string& key) {
  ActionInfo a;
  a.stageAction = std::move(stageAction);
  a.intervalTime = intervalTime;
  a.key = key;
  Append(std::move(a));
}

void LoopExec::AddWithRandomTime(std::function<void()> stageAction, double intervalTimeMin,
                                 double intervalTimeMax, const std::string& key) {
  ActionInfo a;
  a.stageAction = std::move(stageAction);
  a.IsRandomIntervalTime = true;
  a.intervalTimeMin = intervalTimeMin;
  a.intervalTimeMax = intervalTimeMax;
  a.key = key;
  Append(std::move(a));
}

void LoopExec::Remove(const std::string& key) {
  for (std::size_t i = actions.size(); i-- > 0;)
    if (actions[i].key == key) actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(i));
  // If the earliest entry was removed, nextTimeMin stays too early. That costs one scan in Update,
  // which then works out the real minimum.
  ResetTime();
}

// Matches entries added through the member-function forms. Those added as plain functions have an
// empty method and are not found this way.
void LoopExec::RemoveAction(const void* target, const std::string& method) {
  for (std::size_t i = actions.size(); i-- > 0;)
    if (actions[i].target == target && actions[i].method == method)
      actions.erase(actions.begin() + static_cast<std::ptrdiff_t>(i));
  ResetTime();
}

// Only ever lowers the earliest due time.
void LoopExec::ResetTime() {
  for (const auto& a : actions)
    nextTimeMin = std::min(nextTimeMin, a.nextTime);
}

void LoopExec::Update() {
  double t = engine::Time::time();
  if (!engine::Reached(t, nextTimeMin)) return;
  // Growth of the table during the loop does not lengthen this pass, and the second bound covers
  // an action that removes entries.
  const std::size_t count = actions.size();
  for (std::size_t i = 0; i < count && i < actions.size(); ++i) {
    if (!engine::Reached(t, actions[i].nextTime)) continue;
    // The next due time counts from this frame, so delays are not caught up: due at 5.0, seen at
    // 5.02, interval 1, next due at 6.02. A random interval is drawn anew for each run.
    double interval = actions[i].IsRandomIntervalTime
                          ? engine::random::Range(static_cast<float>(actions[i].intervalTimeMin),
                                                  static_cast<float>(actions[i].intervalTimeMax))
                          : actions[i].intervalTime;
    // The due time moves on before the action runs, so a failing action cannot stall the table.
    actions[i].nextTime = t + interval;
    // A copy, since the action may add or remove entries and so move or destroy the stored
    // function while it runs.
    std::function<void()> act = actions[i].stageAction;
    try {
      if (!act) throw std::bad_function_call();
      act();
    } catch (const std::exception& e) {
      engine::log::Error("LoopExec: action '" +
                         (i < actions.size() ? actions[i].key : std::string()) +
                         "' failed: " + e.what());
    }
  }
  // Starts from the maximum because the old minimum has passed. With an empty table it stays
  // there, and Update returns early until an entry is appended.
  nextTimeMin = std::numeric_limits<double>::max();
  for (const auto& a : actions)
    nextTimeMin = std::min(nextTimeMin, a.nextTime);
}

// ---- LimitExec ----

LimitExec::Owner& LimitExec::OwnerOf(const engine::Component* c) {
  // Creates the owner on its first request. Callers that pass null share one owner, and with it
  // their keys.
  Owner& o = data[c];
  // A pooled address can come back for a new component: the old owner's records are not its.
  if (c && o.ref.get() != c) {
    o.records.clear();
    o.ref = engine::Ref<engine::Component>(const_cast<engine::Component*>(c));
  }
  return o;
}

bool LimitExec::IsUsable(const std::string& key, double intervalTime,
                         const engine::Component* component) {
  Owner& o = OwnerOf(component);
  double now = engine::Time::time();
  auto it = o.records.find(key);
  if (it == o.records.end()) {
    o.records[key] = {key, now};
    return true;
  }
  if (intervalTime < 0) return false;
  // The limit itself is still refused: last run at 10 with interval 2 fails at 12 and passes just
  // after. A refused request leaves the time alone, so asking often does not prolong the wait.
  if (now > it->second.lastExecTime + intervalTime) {
    it->second.lastExecTime = now;
    return true;
  }
  return false;
}

// Asking uses up the permission, so call this just when the action will really follow.
bool LimitOnceExec::IsUsable(const std::string& key, const engine::Component* component) {
  Owner& o = data[component];
  if (component && o.ref.get() != component) {
    o.keys.clear();
    o.ref = engine::Ref<engine::Component>(const_cast<engine::Component*>(component));
  }
  if (std::find(o.keys.begin(), o.keys.end(), key) != o.keys.end()) return false;
  o.keys.push_back(key);
  return true;
}

// ---- DestroyByTime ----

void DestroyByTime::Start() {
  // The method is given by name, so this string has to stay equal to the one registered below.
  Invoke("DestorySelf", time);
}

void DestroyByTime::DestorySelf() {
  engine::Destroy(gameObject());
}

static const auto kRegMyDelayCall = engine::Register<MyDelayCall, engine::Behaviour>("MyDelayCall")
                                        .Method("Play", &MyDelayCall::Play);
static const auto kRegLoopExec = engine::Register<LoopExec, engine::Behaviour>("LoopExec");
static const auto kRegLimitExec = engine::Register<LimitExec, engine::Behaviour>("LimitExec");
static const auto kRegLimitOnceExec =
    engine::Register<LimitOnceExec, engine::Behaviour>("LimitOnceExec");
static const auto kRegDestroyByTime =
    engine::Register<DestroyByTime, engine::Behaviour>("DestroyByTime")
        .Field("time", &DestroyByTime::time)
        .Method("DestorySelf", &DestroyByTime::DestorySelf);

}  // namespace game
