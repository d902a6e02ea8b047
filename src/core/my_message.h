// A serializable record naming a target object and a method called on it by name; components
// hold them as their finish, click or change messages. Beside it, the typed engine events that
// components expose as data-wired callbacks reporting a value.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class MyMessage {
 public:
  using EngineRecord = void;

  engine::Ref<engine::GameObject> TargetGO;
  std::string MessageName = "Play";
  // Type name of a component that must be on the target; empty means any component.
  std::string ComponentName;
  engine::Ref<engine::GameObject> value;

  MyMessage() = default;
  MyMessage(engine::Ref<engine::GameObject> targetGO, std::string messageName,
            std::string componentName, engine::Ref<engine::GameObject> value_)
      : TargetGO(std::move(targetGO)),
        MessageName(std::move(messageName)),
        ComponentName(std::move(componentName)),
        value(std::move(value_)) {}
  MyMessage(engine::Ref<engine::GameObject> targetGO, std::string messageName,
            const engine::Component& component);
  // Copies target, method and component name; the argument stays unset.
  static MyMessage CopyOf(const MyMessage& msg) {
    return MyMessage(msg.TargetGO, msg.MessageName, msg.ComponentName, nullptr);
  }

  // False when the target is unset or destroyed (nothing is sent).
  bool SendMessage() const;
  // Delivers one by-name call, no receiver required. A component name that names no behaviour
  // on the target is an error for the caller (thrown, and logged by whichever guard runs it).
  static bool SendMessageOneTime(engine::GameObject& go, const std::string& message,
                                 const std::string& componentName, const engine::Value& value);
  static void SendMessageOneTime(engine::Transform& tran, const std::string& message,
                                 const std::string& componentName, const engine::Value& value);
};

// Engine events with typed arguments. Data files wire their persistent listeners like those of
// any engine event; a method with a parameter gets the event's argument when the call gives none
// (the two-argument event passes only the call's own argument).
class IntEvent : public engine::Event<int> {
 public:
  using EngineEventBase = engine::Event<int>;
  static constexpr const char* kTypeName = "IntEvent";
};
class FloatEvent : public engine::Event<float> {
 public:
  using EngineEventBase = engine::Event<float>;
  static constexpr const char* kTypeName = "FloatEvent";
};
class FloatChangeEvent : public engine::Event<float> {
 public:
  using EngineEventBase = engine::Event<float>;
  static constexpr const char* kTypeName = "FloatChangeEvent";
};
class SceneObjectEvent : public engine::Event<engine::Ref<engine::GameObject>> {
 public:
  using EngineEventBase = engine::Event<engine::Ref<engine::GameObject>>;
  static constexpr const char* kTypeName = "SceneObjectEvent";
};
class Vector3GOEvent : public engine::Event<engine::Vec3, engine::Ref<engine::GameObject>> {
 public:
  using EngineEventBase = engine::Event<engine::Vec3, engine::Ref<engine::GameObject>>;
  static constexpr const char* kTypeName = "Vector3GOEvent";
};

}  // namespace game

namespace engine {
// Fields of the typed events read and write their persistent calls as their engine event does.
template <class E>
requires requires {
  typename E::EngineEventBase;
}
struct FieldCodec<E> {
  using Base = typename E::EngineEventBase;
  static std::string TypeName() { return E::kTypeName; }
  static Json Save(const E& e) { return FieldCodec<Base>::Save(e); }
  static void Load(E& e, const Json& j, LoadContext* ctx) { FieldCodec<Base>::Load(e, j, ctx); }
  static void Remap(E& e, const RefRemap& m) { FieldCodec<Base>::Remap(e, m); }
};
}  // namespace engine
