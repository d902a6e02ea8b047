// What the child built, kept as texts in the preference store: which prepared decorations are
// shown (and where stickers and gems sit), and free layouts of objects made from templates.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace game {

class DisplaySL : public engine::Behaviour {
 public:
  std::string keyName;
  std::vector<engine::Ref<engine::Transform>> displayParents;
  std::vector<engine::Ref<engine::Transform>> displayItems;
  bool AutoLoad = false;
  bool saveWithIndex = true;

  // The items become the direct children of each parent, parent by parent.
  void Init();
  void Save();
  void Load();
  // Hides every item; the store is not touched.
  void Clear();
  // Whether a record is stored under the component's own keyName.
  bool DisplayCheck(const std::string& keyname);
  void SaveObjectPosition(const std::string& saveName, engine::Vec3 value);
  void SaveObjectScale(const std::string& saveName, engine::Vec3 value);
  engine::Vec3 LoadObjectPosition(const std::string& loadPosition);
  engine::Vec3 LoadObjectScale(const std::string& loadScale);

 protected:
  void Awake() override;
  void Start() override;
};

// The name of the template an object was made from.
class SceneObjectInfo : public engine::Behaviour {
 public:
  std::string valueName;
  void EditorInitWithSelf();
};

// One placed object of a layout, in the record serializer's JSON.
struct SceneObjectInfoJson {
  using EngineRecord = void;
  std::string name;
  engine::Vec3 localPos{0, 0, 0};
  engine::Vec3 localAngle{0, 0, 0};
  engine::Vec3 localScale{1, 1, 1};

  static SceneObjectInfoJson FromSceneObject(const engine::GameObject& sceneObject);
  // None (logged) for a text that is not a record, or one that holds a number that is not finite.
  static std::optional<SceneObjectInfoJson> FromJson(const std::string& json);
  static std::string ToJson(const engine::GameObject& sceneObject);
  std::string ToJson() const;
};

// A free layout: the objects under `itemParent`, each rebuilt from its template on load.
class SceneObjectSL : public engine::Behaviour {
 public:
  static inline const std::string kMissingTemplateLog = "找不到预制件:";

  engine::Ref<engine::Transform> itemParent;
  std::string saveKey = "SceneObjectSLKey";
  std::vector<engine::Ref<engine::GameObject>> prefabs;
  std::string linkChar = "|$|";

  void Save();
  std::string Tran2Json(engine::Transform& tran);
  // Adds the stored objects to those already under the parent: loading twice makes them twice.
  void Load();
  engine::Ref<engine::GameObject> Json2SceneObject(const std::string& json);
  void Play() {}
};

}  // namespace game
