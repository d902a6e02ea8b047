// The bridge to the app's Android layer.
//
// Calls: static methods of a class of that layer, by class and method name, with no argument or
// one text; fire-and-forget, nothing comes back. Callbacks: the native side names a scene object
// and a method and passes one text; the bridge finds the object among the active objects of the
// loaded scenes and sends it that by-name message, on the main thread.
//
// Headless there is no Android layer: a stand-in plug-in (NativeStandIn) takes every call,
// records it, and answers with the callbacks its rule table asks for, a chosen number of frames
// later. Tests and the app configure it; game code only ever calls NativeBridge.
//
// The game may set a gate on incoming callbacks: it sees each callback's target object and
// method before delivery and may refuse it (the gate says why in the log).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"

namespace engine {

class NativeBridge {
 public:
  static void CallStatic(std::string_view className, std::string_view method);
  static void CallStatic(std::string_view className, std::string_view method, std::string_view arg);
  // Delivers a callback from the native side at once. False when no active object has that name
  // (a warning line) or none of its components has the method (an error line).
  static bool DeliverCallback(std::string_view objectName, std::string_view method,
                              std::string_view arg);

  // True: deliver. Replaces the gate of the current engine; an empty function removes it.
  using CallbackGate = std::function<bool(GameObject& target, std::string_view method)>;
  static void SetCallbackGate(CallbackGate gate);
};

// Per-engine state of the bridge.
class NativeBridgeState : public Module {
 public:
  NativeBridge::CallbackGate gate;
};

struct NativeCall {
  std::string className;
  std::string method;
  std::optional<std::string> arg;  // none for a call without an argument
  double time = 0;                 // game time
  double realTime = 0;
  long long frame = 0;
};

// A callback the stand-in sends: `method` with `arg` to the object named `object` (empty: the
// stand-in's default object), `frames` frames after the call (0: at the end of the same frame).
struct NativeReply {
  NativeReply() = default;
  NativeReply(std::string method_, std::string arg_ = {}, int frames_ = 1, std::string object_ = {})
      : method(std::move(method_)),
        arg(std::move(arg_)),
        frames(frames_),
        object(std::move(object_)) {}
  std::string method;
  std::string arg;
  int frames = 1;
  std::string object;
};

// On a call of `method` (of `className`, or of any class when empty): send `replies`. `times`
// limits how many calls it answers (-1: every one). Every matching rule answers, in table order.
struct NativeRule {
  NativeRule() = default;
  NativeRule(std::string method_, std::vector<NativeReply> replies_, int times_ = -1,
             std::string className_ = {})
      : method(std::move(method_)),
        replies(std::move(replies_)),
        times(times_),
        className(std::move(className_)) {}
  std::string method;
  std::vector<NativeReply> replies;
  int times = -1;
  std::string className;
};

struct NativeCallback {
  std::string object;
  std::string method;
  std::string arg;
  long long frame = 0;  // frame in which it was delivered
  bool received = false;
};

class NativeStandIn : public Module {
 public:
  // The object that replies without an object of their own go to.
  void SetDefaultObject(std::string name) { defaultObject_ = std::move(name); }
  const std::string& defaultObject() const { return defaultObject_; }

  void AddRule(NativeRule rule) { rules_.push_back(std::move(rule)); }
  // Shorthand: answer every call of `method` with one callback.
  void On(std::string_view method, std::string_view replyMethod, std::string_view replyArg = {},
          int frames = 1);
  void ClearRules() { rules_.clear(); }
  // Adds the rules of a JSON table:
  //   {"object": "AdManager",
  //    "rules": [{"method": "IsRewardVideoReady", "class": "optional", "times": 1,
  //               "reply": [{"method": "RewardSuccess", "arg": "", "frames": 1,
  //                          "object": "optional"}]}]}
  // A text that cannot be read adds nothing (false, with an error line).
  bool LoadRules(std::string_view jsonText);
  // The same table from a file; a failure's error line names the file.
  bool LoadRulesFile(const std::filesystem::path& file);

  // Sends a callback `reply.frames` frames from now, as if the native side had decided to.
  void Schedule(NativeReply reply);
  int pendingCallbacks() const { return static_cast<int>(pending_.size()); }

  // What the game called, oldest first.
  const std::vector<NativeCall>& calls() const { return calls_; }
  int CallCount(std::string_view method) const;
  bool WasCalled(std::string_view method) const { return CallCount(method) > 0; }
  const NativeCall* LastCall(std::string_view method) const;
  void ClearCalls() { calls_.clear(); }
  // The callbacks delivered, oldest first.
  const std::vector<NativeCallback>& callbacks() const { return delivered_; }

  // Callbacks due by now are delivered before the frame's updates and at its end.
  void OnInput() override { DeliverDue(); }
  void OnEndOfFrame() override { DeliverDue(); }

 private:
  friend class NativeBridge;
  // Adds the rules of a parsed table; nothing when any rule is malformed.
  bool AddRules(const Json& doc, const std::string& origin);
  struct Pending {
    long long due;
    unsigned long long seq;
    NativeReply reply;
  };
  void Receive(std::string_view className, std::string_view method,
               std::optional<std::string_view> arg);
  void DeliverDue();

  std::string defaultObject_;
  std::vector<NativeRule> rules_;
  std::vector<NativeCall> calls_;
  std::vector<Pending> pending_;
  std::vector<NativeCallback> delivered_;
  unsigned long long seq_ = 0;
};

}  // namespace engine
