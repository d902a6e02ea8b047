// The lookup and the one-per-run rule shared by the run-long managers of the data layer.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/log.h"

namespace game {

// The cached manager while it lives; else the first T of the loaded scenes; else a new manager
// made from the loadable template `templatePath` (set up as any created manager is, so its
// counters are bound and its state loaded), or on a new object of that name when the template
// is missing or holds no T. None only while a scene is being torn down.
template <class T>
engine::Ref<T> FindOrCreateManager(engine::Ref<T>& cache, const std::string& templatePath) {
  if (cache) return cache;
  engine::Engine& e = engine::Engine::Current();
  if (auto found = e.FindObjectOfType<T>(true)) {
    cache = found;
    return cache;
  }
  if (e.tearingDown()) {
    engine::log::Warning(templatePath + ": no new manager while the scene is torn down");
    return nullptr;
  }
  engine::Ref<engine::GameObject> tpl = e.LoadTemplate(templatePath);
  engine::Ref<T> made;
  if (tpl && tpl->GetComponent<T>()) {
    engine::Ref<engine::GameObject> copy = e.Instantiate(*tpl);
    if (copy) {
      copy->set_name(templatePath);
      made = copy->GetComponent<T>();
    }
  } else {
    engine::log::Error(templatePath + ": no manager template; a bare manager is made");
    made = engine::GameObject::Create(templatePath)->AddComponent<T>();
  }
  // Its Awake may have cached it already.
  if (made) cache = made;
  return cache;
}

// When the component is created: a second manager of the type destroys its own object and
// returns false; the first one survives scene loads and returns true.
template <class T>
bool KeepOnlyFirstManager(T& self) {
  if (engine::Engine::Current().FindObjectsOfType<T>(true).size() > 1) {
    engine::Destroy(self.gameObject());
    return false;
  }
  engine::DontDestroyOnLoad(self.gameObject());
  return true;
}

}  // namespace game
