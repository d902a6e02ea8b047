// A serializable record naming a target object and a method called on it by name; components
// hold them as their finish, click or change messages.
#pragma once

#include <string>

#include "platform/engine.h"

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

}  // namespace game
