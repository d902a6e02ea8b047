/*
 * Records calls to the native side and answers them with callbacks chosen by a rule table.
 * CallStatic passes each call to Receive, which queues the replies of matching rules through
 * Schedule. DeliverDue later takes out the replies whose frame has come and sends them through
 * DeliverCallback, which finds the object, consults the gate and sends the message.
 */
#include "platform/native_bridge.h"

#include <algorithm>

#include "platform/json.h"
#include "platform/log.h"

namespace engine {

void NativeBridge::CallStatic(std::string_view className, std::string_view method) {
  // nullopt keeps a call without an argument distinct from one that passes an empty text.
  Engine::Current().Get<NativeStandIn>().Receive(className, method, std::nullopt);
}

void NativeBridge::CallStatic(std::string_view className, std::string_view method,
                              std::string_view arg) {
  Engine::Current().Get<NativeStandIn>().Receive(className, method, arg);
}

bool NativeBridge::DeliverCallback(std::string_view objectName, std::string_view method,
                                   std::string_view arg) {
  Ref<GameObject> target = Engine::Current().Find(objectName);
  if (!target) {
    log::Warning("native callback " + std::string(method) + ": no active object named \"" +
                 std::string(objectName) + "\"");
    return false;
  }
  // The gate is asked only after the lookup because it takes the target by reference. With no gate
  // set, the callback goes straight on.
  if (auto* state = Engine::Current().TryGet<NativeBridgeState>(); state && state->gate)
    if (!state->gate(*target, method)) return false;
  return target->SendMessage(method, Value(std::string(arg)), SendOptions::RequireReceiver);
}

void NativeBridge::SetCallbackGate(CallbackGate gate) {
  Engine::Current().Get<NativeBridgeState>().gate = std::move(gate);
}

void NativeStandIn::On(std::string_view method, std::string_view replyMethod,
                       std::string_view replyArg, int frames) {
  NativeRule rule;
  rule.method = std::string(method);
  // The empty object name leaves the choice to the default object at delivery time.
  rule.replies.push_back({std::string(replyMethod), std::string(replyArg), frames, {}});
  AddRule(std::move(rule));
}

namespace {
constexpr std::string_view kRules = "native stand-in rules";
}  // namespace

bool NativeStandIn::LoadRules(std::string_view jsonText) {
  auto doc = data::ParseJson(jsonText, kRules);
  if (!doc) return false;
  if (!doc->is_object()) {
    log::Error(std::string(kRules) + " must be a JSON object");
    return false;
  }
  return AddRules(*doc, std::string(kRules));
}

bool NativeStandIn::LoadRulesFile(const std::filesystem::path& file) {
  auto doc = data::ReadJsonFile(file, kRules);
  return doc && AddRules(*doc, data::FileOrigin(kRules, file));
}

bool NativeStandIn::AddRules(const Json& doc, const std::string& origin) {
  // A key that yields no value becomes empty text, so a missing "method" and an empty one are
  // rejected by the same test.
  auto text = [&](const Json& j, const char* key) {
    return data::Get<std::string>(j, key, origin).value_or(std::string());
  };
  auto integer = [&](const Json& j, const char* key, int fallback) {
    return data::Get<int>(j, key, origin).value_or(fallback);
  };
  // Rules are gathered here and appended only after the whole table has passed, so one malformed
  // entry leaves the existing rules as they were.
  std::vector<NativeRule> rules;
  if (auto r = doc.find("rules"); r != doc.end()) {
    if (!r->is_array()) {
      log::Error(origin + ": \"rules\" must be a list");
      return false;
    }
    for (const Json& e : *r) {
      if (!e.is_object() || text(e, "method").empty()) {
        log::Error(origin + ": a rule needs a \"method\": " + data::Excerpt(e));
        return false;
      }
      NativeRule rule;
      rule.method = text(e, "method");
      rule.className = text(e, "class");
      rule.times = integer(e, "times", -1);
      if (const Json* rep = data::GetArray(e, "reply", origin)) {
        for (const Json& x : *rep) {
          if (!x.is_object() || text(x, "method").empty()) {
            log::Error(origin + ": a reply needs a \"method\": " + data::Excerpt(x));
            return false;
          }
          rule.replies.push_back(
              {text(x, "method"), text(x, "arg"), integer(x, "frames", 1), text(x, "object")});
        }
      }
      rules.push_back(std::move(rule));
    }
  }
  // Set only after the last early return, so a rejected table does not change the default object
  // either.
  if (doc.contains("object")) defaultObject_ = text(doc, "object");
  for (auto& rule : rules)
    rules_.push_back(std::move(rule));
  return true;
}

void NativeStandIn::Schedule(NativeReply reply) {
  long long now = Engine::Current().time().frameCount;
  // A negative delay counts as 0. A reply with 2 frames scheduled in frame 100 falls due in frame
  // 102.
  int frames = reply.frames < 0 ? 0 : reply.frames;
  pending_.push_back({now + frames, seq_++, std::move(reply)});
}

void NativeStandIn::Receive(std::string_view className, std::string_view method,
                            std::optional<std::string_view> arg) {
  const TimeState& ts = Engine::Current().time();
  NativeCall call{std::string(className),
                  std::string(method),
                  arg ? std::optional<std::string>(std::string(*arg)) : std::nullopt,
                  ts.time,
                  ts.unscaledTime,
                  ts.frameCount};
  // Recorded before the rules are tried, so calls that no rule answers are listed too.
  calls_.push_back(std::move(call));
  for (auto& rule : rules_) {
    // A count of 0 means the rule is used up; it stays in the table but no longer answers.
    if (rule.method != method || rule.times == 0) continue;
    if (!rule.className.empty() && rule.className != className) continue;
    // Only positive counts go down, so -1 stays unlimited, while 2 answers two calls and then
    // rests at 0.
    if (rule.times > 0) --rule.times;
    for (const auto& reply : rule.replies)
      Schedule(reply);
  }
}

void NativeStandIn::DeliverDue() {
  if (pending_.empty()) return;
  long long now = Engine::Current().time().frameCount;
  std::vector<Pending> due;
  // Due entries leave pending_ before any is sent, because a receiver may make a native call that
  // adds to pending_ during delivery.
  std::erase_if(pending_, [&](Pending& p) {
    if (p.due > now) return false;
    due.push_back(std::move(p));
    return true;
  });
  // The earlier due frame goes first, and the sequence number settles ties in the order of
  // scheduling.
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.seq < b.seq;
  });
  // Callbacks sent while these are delivered wait for the next delivery point.
  for (auto& p : due) {
    // The default object is looked up now, not when the reply was scheduled, so a later
    // SetDefaultObject still affects waiting replies.
    const std::string& object = p.reply.object.empty() ? defaultObject_ : p.reply.object;
    bool received = NativeBridge::DeliverCallback(object, p.reply.method, p.reply.arg);
    // Logged even when nothing received it; the flag tells the two cases apart.
    delivered_.push_back({object, p.reply.method, p.reply.arg, now, received});
  }
}

int NativeStandIn::CallCount(std::string_view method) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                        [&](const NativeCall& c) { return c.method == method; }));
}

// Searches from the newest call back. The pointer refers into calls_, so it holds only until
// another call is recorded or the list is cleared.
const NativeCall* NativeStandIn::LastCall(std::string_view method) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
    if (it->method == method) return &*it;
  return nullptr;
}

}  // namespace engine
