// The hosts of the cake line's step scenes: "lv1" (the melon is prepared) and "lv4" (the cake is
// cut and filled). Each activates the chosen melon's variant object under "SceneObject" and binds
// its next button; LV4 also owns the steps' shared bar, pickers and layer values, and writes the
// cake when the child moves on.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "games/melon_cake/cake_record.h"
#include "platform/engine.h"
#include "platform/ui_widgets.h"

namespace game {

// Splits MyGameManager.current_gua and activates "SceneObject/" melon "/" variant under `host`.
// A bad choice or a missing object is logged and sends the child back to the melon map.
std::optional<MelonChoice> StartChosenVariant(engine::Behaviour& host);

class LV4 : public engine::Behaviour {
 public:
  static inline const std::string kNextScene = "lv5";

  static inline engine::Ref<LV4> instance;
  engine::Ref<engine::GameObject> jindu;
  engine::Ref<engine::GameObject> shuiguo;
  engine::Ref<engine::GameObject> waice;
  engine::Ref<engine::GameObject> dangaohua;
  engine::Ref<engine::GameObject> naiyou;
  engine::Ref<engine::GameObject> go;
  engine::Ref<engine::GameObject> current_tianchong;
  std::vector<int> save_datas;
  int current = 0;
  engine::Ref<engine::Button> xiayibu;
  std::string current_dangao;
  Item item_;

  void Current();
  void Current_niunai();
  void Add(const std::string& typeName, int value);
  // Writes the cake under the melon word; never under an empty word.
  void Save();

 protected:
  void Awake() override;
  void Start() override;
};

class LV1 : public engine::Behaviour {
 public:
  static inline const std::string kNextScene = "lv2";

  static inline engine::Ref<LV1> instance;
  engine::Ref<engine::Button> xiayibu;

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
