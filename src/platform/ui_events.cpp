/*
 * Does the work of events that does not depend on their argument types: running listeners and
 * handling the persistent calls that come from data. LoadPersistent turns JSON into calls,
 * RemapPersistent points them at other objects, and InvokePersistent looks the method up by name
 * each time a call runs. A call holds its target by reference, so the target is checked again at
 * each use. Calls that can't be carried out are logged and dropped, without stopping the others.
 */
#include "platform/ui_events.h"

#include "platform/engine.h"
#include "platform/json.h"
#include "platform/log.h"

namespace engine::detail {

// One counter serves events of all types, so an id from one event matches no listener of another.
// Counting starts at 1.
ListenerId NextListenerId() {
  static ListenerId next = 1;
  return next++;
}

void RunListener(const std::function<void()>& f) {
  // Without a current engine there is no guard, and an exception from the listener reaches the
  // caller.
  if (Engine::HasCurrent())
    Engine::Current().RunGuarded("event listener", nullptr, f);
  else
    f();
}

namespace {
// For error messages only: a component reads as its type and object name, an object as its name,
// and a call with neither as a question mark.
std::string TargetName(const PersistentCall& c) {
  if (Component* comp = c.targetComponent.get()) {
    const TypeInfo* t = comp->type();
    return (t ? t->name : std::string("Component")) + " on '" + comp->gameObject().name() + "'";
  }
  if (GameObject* g = c.targetObject.get()) return "'" + g->name() + "'";
  return "?";
}
}  // namespace

void InvokePersistent(const PersistentCall& call, const Value* dynamicArg) {
  // A stored argument wins over the event's own: a call saved with 2 passes 2 whatever the event
  // was raised with.
  const Value* arg = !call.argument.empty() ? &call.argument : dynamicArg;
  if (Component* comp = call.targetComponent.get()) {
    const TypeInfo* t = comp->type();
    const MethodInfo* m = t ? t->FindMethod(call.method) : nullptr;
    if (!m) {
      log::Error("Event call: " + TargetName(call) + " has no method '" + call.method + "'");
      return;
    }
    if (m->arity == 1 && !arg) {
      log::Error("Event call: " + TargetName(call) + "." + call.method + " needs an argument");
      return;
    }
    // The registered call takes a value in any case, so a method without a parameter gets an empty
    // one.
    Value none;
    RunListener([&] { m->call(*comp, arg ? *arg : none); });
    return;
  }
  if (GameObject* g = call.targetObject.get()) {
    if (call.method == "SetActive") {
      // A missing argument and one that does not convert to bool end in the same error, and the
      // object is left as it is.
      auto on = arg ? arg->As<bool>() : std::nullopt;
      if (!on) {
        log::Error("Event call: SetActive on " + TargetName(call) + " needs a bool argument");
        return;
      }
      g->SetActive(*on);
      return;
    }
    log::Error("Event call: objects only take 'SetActive', not '" + call.method + "'");
  }
  // A target that no longer exists is skipped, as an unset one is.
}

Json SavePersistent(const std::vector<PersistentCall>& calls) {
  Json a = Json::array();
  for (const auto& c : calls) {
    Json e;
    if (Component* comp = c.targetComponent.get()) {
      const TypeInfo* t = comp->type();
      e["target"] = {{"path", comp->gameObject().name()},
                     {"component", t ? t->name : std::string("Component")}};
    } else if (GameObject* g = c.targetObject.get()) {
      e["target"] = {{"path", g->name()}};
    } else {
      e["target"] = nullptr;
    }
    e["method"] = c.method;
    // The storage holds one alternative at a time, so at most one of these tests matches. An empty
    // argument writes no "arg", which on loading again means the event's own argument.
    const auto& s = c.argument.storage();
    if (auto* b = std::get_if<bool>(&s)) e["arg"] = *b;
    if (auto* i = std::get_if<int>(&s)) e["arg"] = *i;
    if (auto* f = std::get_if<float>(&s)) e["arg"] = *f;
    if (auto* d = std::get_if<double>(&s)) e["arg"] = *d;
    if (auto* str = std::get_if<std::string>(&s)) e["arg"] = *str;
    a.push_back(std::move(e));
  }
  return a;
}

void LoadPersistent(std::vector<PersistentCall>& calls, const Json& j, LoadContext* ctx) {
  const Json* list = &j;
  // Takes a bare list or an object that holds it under "calls". Null and wrong types return before
  // the clear, so the calls already there stay.
  if (j.is_object() && j.contains("calls")) list = &j["calls"];
  if (list->is_null()) return;
  if (!list->is_array()) {
    log::Error("An event field must be a list of calls, not " + data::Excerpt(j));
    return;
  }
  calls.clear();
  static const TypeInfo* anyComponent = TypeRegistry::Get().Of<Component>();
  for (const Json& e : *list) {
    if (!e.is_object() || !e.contains("method") || !e["method"].is_string()) {
      log::Error("An event call needs a \"method\": " + data::Excerpt(e));
      continue;
    }
    PersistentCall c;
    c.method = e["method"].get<std::string>();
    if (auto a = e.find("arg"); a != e.end()) {
      if (a->is_boolean())
        c.argument = a->get<bool>();
      else if (a->is_number_integer())
        c.argument = detail::ClampedNumber<int>(*a);
      else if (a->is_number())
        c.argument = FloatNumber(*a);
      else if (a->is_string())
        c.argument = a->get<std::string>();
      else if (!a->is_null())
        log::Error("An event call argument must be a bool, number or string: " + data::Excerpt(*a));
    }
    // Without a context, or when the object is not found, the call is still kept but has no
    // target, and invoking it does nothing.
    auto t = e.find("target");
    if (ctx && t != e.end() && !t->is_null()) {
      if (GameObject* g = ctx->ResolveObject(*t)) {
        Component* comp = anyComponent ? ctx->ResolveComponent(*t, *anyComponent) : nullptr;
        // A target that names a component stays a component call even if none was found; it does
        // not fall back to the object. With no name given, resolving to the transform means the
        // object itself.
        if (t->contains("component") || (comp && comp != &g->transform()))
          c.targetComponent = comp;
        else
          c.targetObject = g;
      }
    }
    calls.push_back(std::move(c));
  }
}

// A reference that the map does not know is left alone and keeps pointing at its present target.
void RemapPersistent(std::vector<PersistentCall>& calls, const RefRemap& m) {
  for (auto& c : calls) {
    if (Tracked* t = m.Find(c.targetObject.raw()))
      c.targetObject = Ref<GameObject>(static_cast<GameObject*>(t));
    if (Tracked* t = m.Find(c.targetComponent.raw()))
      c.targetComponent = Ref<Component>(static_cast<Component*>(t));
  }
}

}  // namespace engine::detail
