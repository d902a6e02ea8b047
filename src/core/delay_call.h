// Timing services on game time: guarded delayed calls, repeating actions, rate limiters and a
// component that destroys its object after a while.
#pragma once

#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "platform/engine.h"

namespace game {

// The guarded wrapper over the delayed-call package: a failing action is logged with
// "MyDelayCall:" and swallowed; a refused schedule is logged with "MyDelayCall2:".
class MyDelayCall : public engine::Behaviour {
 public:
  static void Run(double delay, std::function<void()> action);
  static void Run(std::function<void()> action, double delay) { Run(delay, std::move(action)); }
  static void Run(double delay, const std::string& tag, std::function<void()> action);
  template <class... Tags>
  static void Kill(const Tags&... tags) {
    KillTags({std::string(tags)...});
  }
  static void KillTags(const std::vector<std::string>& tags);
  static void KillAll();
  void Play() {}

 private:
  static std::function<void()> Guard(std::function<void()> action);
};

// Repeating actions keyed by string, each with a fixed or a random interval.
class LoopExec : public Singleton<LoopExec> {
 public:
  struct ActionInfo {
    std::function<void()> stageAction;
    double nextTime = std::numeric_limits<double>::lowest();
    bool IsRandomIntervalTime = false;
    double intervalTime = 0;
    double intervalTimeMin = 0;
    double intervalTimeMax = 0;
    std::string key;
    // Identity of a member-function action (target and method), for Remove by action.
    const void* target = nullptr;
    std::string method;
  };

  std::vector<ActionInfo> actions;
  double nextTimeMin = 0;

  void Add(std::function<void()> stageAction, double intervalTime, const std::string& key);
  void AddWithRandomTime(std::function<void()> stageAction, double intervalTimeMin,
                         double intervalTimeMax, const std::string& key);
  // Member-function forms, so that the same action can be removed again.
  template <class C>
  void Add(C* target, void (C::*method)(), double intervalTime, const std::string& key) {
    Add([target, method] { (target->*method)(); }, intervalTime, key);
    actions.back().target = target;
    actions.back().method = MethodId(method);
  }
  template <class C>
  void AddWithRandomTime(C* target, void (C::*method)(), double intervalTimeMin,
                         double intervalTimeMax, const std::string& key) {
    AddWithRandomTime([target, method] { (target->*method)(); }, intervalTimeMin, intervalTimeMax,
                      key);
    actions.back().target = target;
    actions.back().method = MethodId(method);
  }
  void Remove(const std::string& key);
  template <class C>
  void Remove(C* target, void (C::*method)()) {
    RemoveAction(target, MethodId(method));
  }

 protected:
  void Update() override;

 private:
  template <class M>
  static std::string MethodId(M m) {
    std::string s(sizeof(M), '\0');
    std::memcpy(s.data(), &m, sizeof(M));
    return s;
  }
  void Append(ActionInfo info);
  void RemoveAction(const void* target, const std::string& method);
  void ResetTime();
};

// Per-owner, per-key rate limiter.
class LimitExec : public Singleton<LimitExec> {
 public:
  struct LimitExecStruct {
    std::string key;
    double lastExecTime = 0;
  };
  // May the owner's action with this key run now, given a minimum interval? The first request
  // passes; a negative interval passes once per owner and key.
  bool IsUsable(const std::string& key, double intervalTime, const engine::Component* component);

 private:
  struct Owner {
    engine::Ref<engine::Component> ref;
    std::map<std::string, LimitExecStruct> records;
  };
  Owner& OwnerOf(const engine::Component* c);
  std::map<const engine::Component*, Owner> data;
};

// Allowed once per owner and key.
class LimitOnceExec : public Singleton<LimitOnceExec> {
 public:
  bool IsUsable(const std::string& key, const engine::Component* component);

 private:
  struct Owner {
    engine::Ref<engine::Component> ref;
    std::vector<std::string> keys;
  };
  std::map<const engine::Component*, Owner> data;
};

// Destroys its own object `time` seconds of game time after it starts.
class DestroyByTime : public engine::Behaviour {
 public:
  float time = 1.5f;
  void DestorySelf();

 protected:
  void Start() override;
};

}  // namespace game
