/*
 * Sends one by-name call to a game object, or to one named behaviour on it, and registers the four
 * fields under their names. The instance call checks its target, wraps the optional argument and
 * goes through the static game object form, where the transform form ends too.
 */
#include "core/my_message.h"

#include <stdexcept>

namespace game {

MyMessage::MyMessage(engine::Ref<engine::GameObject> targetGO, std::string messageName,
                     const engine::Component& component)
    : TargetGO(std::move(targetGO)), MessageName(std::move(messageName)) {
  // Only the component's type name is kept, so each send looks the component up again on the
  // target. Without type info the name stays empty, which addresses the object as a whole.
  const engine::TypeInfo* t = component.type();
  ComponentName = t ? t->name : "";
}

bool MyMessage::SendMessage() const {
  if (!TargetGO) return false;
  engine::Value arg = value ? engine::Value(value) : engine::Value();
  SendMessageOneTime(*TargetGO, MessageName, ComponentName, arg);
  // True means that a target existed, not that a method received the call.
  return true;
}

bool MyMessage::SendMessageOneTime(engine::GameObject& go, const std::string& message,
                                   const std::string& componentName, const engine::Value& value) {
  if (componentName.empty()) {
    go.SendMessage(message, value, engine::SendOptions::DontRequireReceiver);
    return true;
  }
  engine::Ref<engine::Component> c = go.GetComponent(componentName);
  // A component that is not a behaviour counts as missing too.
  if (!c || !c.As<engine::Behaviour>())
    throw std::runtime_error("MyMessage: no behaviour " + componentName + " on " + go.name());
  c->SendMessage(message, value, engine::SendOptions::DontRequireReceiver);
  return true;
}

void MyMessage::SendMessageOneTime(engine::Transform& tran, const std::string& message,
                                   const std::string& componentName, const engine::Value& value) {
  SendMessageOneTime(tran.gameObject(), message, componentName, value);
}

static const auto kRegMyMessage = engine::Register<MyMessage>("MyMessage")
                                      .Field("TargetGO", &MyMessage::TargetGO)
                                      .Field("MessageName", &MyMessage::MessageName)
                                      .Field("ComponentName", &MyMessage::ComponentName)
                                      .Field("value", &MyMessage::value);

}  // namespace game
