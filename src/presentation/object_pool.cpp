/*
 * Hands out scene objects by name and takes them back for reuse. GetSceneObject moves an object
 * from `pool` to `lists`, cloning a template when no idle one is left, and SetSceneObject moves it
 * back.
 */
#include "presentation/object_pool.h"

#include <algorithm>

#include "platform/log.h"

namespace game {

void SinglePool::Awake() {
  instance = this;
  pool.clear();
}

engine::Ref<engine::GameObject> SinglePool::GetSceneObject(const std::string& objName,
                                                           const engine::Transform& point,
                                                           engine::Transform* parent) {
  // SetSceneObject files an object under its current name, so a clone renamed while in use is not
  // found under this key again.
  const std::string key = objName + "(Clone)";
  engine::Ref<engine::GameObject> go;
  auto it = pool.find(key);
  if (it != pool.end()) {
    auto& idle = it->second;
    // Objects destroyed with their parent while idle are gone for good.
    std::erase_if(idle, [](const engine::Ref<engine::GameObject>& g) { return !g; });
    if (!idle.empty()) {
      go = idle.front();
      // The object idle longest goes out first. Its scale is reset, but its rotation and parent
      // stay as they were.
      idle.erase(idle.begin());
      go->transform().set_localScale({1, 1, 1});
    }
  }
  if (!go) {
    engine::Ref<engine::GameObject> tmpl = engine::LoadTemplate(kResourceFolder + objName);
    if (!tmpl) {
      engine::log::Error("SinglePool: no template " + kResourceFolder + objName);
      return nullptr;
    }
    go = engine::Instantiate(*tmpl, parent);
  }
  go->transform().set_position(point.position());
  go->SetActive(true);
  lists.push_back(go);
  return go;
}

void SinglePool::SetSceneObject(engine::GameObject& current) {
  current.SetActive(false);
  std::erase_if(lists,
                [&](const engine::Ref<engine::GameObject>& g) { return g.get() == &current; });
  pool[current.name()].push_back(&current);
}

static const auto kRegSinglePool = engine::Register<SinglePool, engine::Behaviour>("SinglePool");

}  // namespace game
