// A name-keyed pool of scene objects cloned from the loadable templates under "wudao/".
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace game {

class SinglePool : public engine::Behaviour {
 public:
  // The pool of the scene: the one made last.
  static inline engine::Ref<SinglePool> instance;

  static inline const std::string kResourceFolder = "wudao/";

  // Idle objects by object name.
  std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> pool;
  // Objects in use.
  std::vector<engine::Ref<engine::GameObject>> lists;

  // An idle object named `objName` + "(Clone)" when there is one (it keeps its parent), else a
  // new clone of "wudao/" + `objName` under `parent`; placed at `point`, active, in use.
  engine::Ref<engine::GameObject> GetSceneObject(const std::string& objName,
                                                 const engine::Transform& point,
                                                 engine::Transform* parent = nullptr);
  // Deactivates the object and keeps it idle under its name.
  void SetSceneObject(engine::GameObject& current);

 protected:
  void Awake() override;
};

}  // namespace game
