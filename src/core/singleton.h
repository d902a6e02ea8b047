// Base of the per-scene services: Instance finds the scene's T or creates one on first use.
#pragma once

#include <string>
#include <typeinfo>

#include "platform/engine.h"
#include "platform/log.h"

namespace game {

template <class T>
class Singleton : public engine::Behaviour {
 public:
  // The scene's T: the cached one while its object lives, else the first active T in the loaded
  // scenes, else a new one on an object named "(singleton) " plus the type name. While a scene is
  // being torn down nothing new is made and the result may be none.
  static engine::Ref<T> Instance() {
    if (_instance) return _instance;
    engine::Engine& e = engine::Engine::Current();
    _instance = e.FindObjectOfType<T>();
    if (_instance) return _instance;
    if (e.tearingDown()) {
      engine::log::Warning("Singleton: no new " + TypeName() + " while the scene is torn down");
      return nullptr;
    }
    engine::Ref<engine::GameObject> go = engine::GameObject::Create("(singleton) " + TypeName());
    _instance = go->AddComponent<T>();
    return _instance;
  }

 protected:
  static inline engine::Ref<T> _instance;

 private:
  static std::string TypeName() {
    const engine::TypeInfo* t = engine::TypeRegistry::Get().Of<T>();
    return t ? t->name : typeid(T).name();
  }
};

}  // namespace game
