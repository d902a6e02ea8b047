// The in-game settings corner: a settings button fans its buttons out of the corner and folds
// them back, with a cancel button, buttons to the story start and the melon map, and an
// invisible mask behind the buttons that folds them when the child taps anywhere else.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "core/singleton.h"
#include "platform/engine.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

// One moving button of the cluster: where it sits and whether it shows, folded and unfolded.
class ButtonItem : public engine::Behaviour {
 public:
  enum class Direction { horizonta = 0, vertical = 1 };
  struct ButtonDisplayInfo {
    using EngineRecord = void;
    Direction direction = Direction::vertical;
    // Slot counted from the cluster's origin.
    int index = 0;
    bool isDisplay = false;
  };

  ButtonDisplayInfo displayInfo1;
  ButtonDisplayInfo displayInfo2;
};

class ButtonPackage : public Singleton<ButtonPackage> {
 public:
  static inline const std::string kMaskName = "blackMask";
  static inline const std::string kPhotoPanelPath = "Canvas_public_相机/View/ScreenShotPackage横屏";
  static inline const std::string kLikeName = "Like";
  // Components of the photo mode and of the rate-us prompt, reached by type name.
  static inline const std::string kPhotoManagerType = "ScreenShotManager";
  static inline const std::string kPhotoManagerHide = "Hide";
  static inline const std::string kLikeButtonType = "LikeBtn2";
  static constexpr float kDefaultTime = 0.3f;
  static constexpr float kSwingAngle = 60;

  std::vector<engine::Ref<ButtonItem>> items;
  bool isOpen = false;
  float space = 200;
  engine::Ref<engine::Button> cancelBtn;
  engine::Ref<engine::Button> startBtn;
  engine::Ref<engine::Button> settingBtn;
  engine::Ref<engine::Button> mapBtn;
  MyMessage finMsg;
  engine::Event<> finEvent;
  engine::Ref<engine::GameObject> mask;

  // Moves every item to its placement of `value`; a negative time means 0.3 s.
  void ChangeDisplay(bool value, float time = -1);
  void ChangeDisplay(float time = -1);
  void DisplayType1();
  void DisplayType2();
  void CloseMask();
  void CloseMask_();
  void Finish();
  void Show();
  void Hide();

 protected:
  void Awake() override;

 private:
  void MakeMask();
  void Place(ButtonItem& item, float duration);
};

}  // namespace game
