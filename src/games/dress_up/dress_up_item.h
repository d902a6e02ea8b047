// The tag that names a dress type and an item on every dress-up button and piece, and the item
// button that puts its item on the model.
#pragma once

#include <string>

#include "platform/engine.h"

namespace game {

enum class DressUpLayer { Class1 = 0, Class2 = 1, Entity = 2 };

class DressUpDataItem : public engine::Behaviour {
 public:
  DressUpLayer dressUpLayer = DressUpLayer::Class1;
  std::string typeName;
  std::string itemName;

  // The clear item of its type: "clear" in any letter case.
  bool isClearItem() const;
};

// The item button: puts its item on the model held by `modelManager`, or clears its type.
class DressUpClass2BtnClick : public engine::Behaviour {
 public:
  static inline const std::string kLimitKey = "DressUpClass2BtnClick";
  static constexpr double kLimitInterval = 0.1;

  engine::Ref<engine::GameObject> modelManager;

  // At most once per 0.1 s for all item buttons of the scene; no lock test of any kind.
  void Click();

 protected:
  void Awake() override;
};

}  // namespace game
