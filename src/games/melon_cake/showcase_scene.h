// Scene "lv7": the cabinet with one slot per melon, each showing the last cake of that melon put
// into the showcase with its drink and plate. A cake just put in flies from the middle into its
// slot; a tap on a filled slot eats that cake again, a tap on an empty one opens its handbook page.
#pragma once

#include <optional>
#include <string>

#include "platform/engine.h"
#include "platform/ui_widgets.h"

namespace game {

class LV7 : public engine::Behaviour {
 public:
  static inline const std::string kEatScene = "lv6";
  static constexpr double kSlideAt = 0.5;
  static constexpr double kSlideTime = 0.7;
  static constexpr float kSlideX = -122;
  static constexpr double kSlideSoundAt = 0.7;
  static constexpr double kFlyAt = 2.0;
  static constexpr double kFlyTime = 1;
  static constexpr float kFlyScale = 0.5f;
  static constexpr double kLandSoundAt = 2.7;
  static constexpr double kSwapAt = 3.0;

  engine::Ref<engine::Button> xiayibu;
  engine::Ref<engine::GameObject> btn;
  std::string animi_name;

  // The variant stored for the melon's slot: 1 or 2; none when absent or (logged) anything else.
  static std::optional<int> StoredVariant(const std::string& melon);

  void Init_2();
  void DanGaoInit(const std::string& melon, int variant);
  void DanGaoInit2(const std::string& melon, int variant);
  void Load(const std::string& melon, const engine::Ref<engine::GameObject>& view);
  void Init_();
  void UI_num2(const engine::Ref<engine::GameObject>& group, int i, bool noneAllowed);

 protected:
  void Start() override;

 private:
  // The melon's cake views, drink and plate under `picture` ("SceneObject/" melon or a slot's
  // filled picture).
  void Fill(const engine::Ref<engine::GameObject>& picture, const std::string& melon, int variant);
  void FlyIn();
  void SlotTapped(const engine::Ref<engine::Button>& button);
  void ToScene(const std::string& scene);
};

}  // namespace game
