// The victory panel at the end of a game: it comes in through its panel display with the victory
// sound and celebration effects, and its next button leaves for the map (or the configured
// scene); it can open the scene's photo mode instead. Beside it the older panel that only logs.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui_widgets.h"

namespace game {

class VictoryView : public engine::Behaviour {
 public:
  static inline const std::string kSound = "成功通关";
  static inline const std::string kNoPhotoModeLog =
      "VictoryView: no photo mode in this scene, showing the victory panel";
  // Photo mode, found by the registered names of its classes when the scene holds it.
  static inline const std::string kPhotoManagerType = "ScreenShotManager";
  static inline const std::string kPhotoListenerType = "DisplayWithSS";

  static inline engine::Ref<VictoryView> Instance;

  std::vector<engine::Ref<engine::GameObject>> particles;
  std::string nextSceneName = "Map";
  engine::Ref<engine::Button> nextBtn;

  void Victory();
  // Opens the scene's photo mode; without one, the panel shows as after Victory().
  void VictoryWithSrceenShotModel();
  void Stop();
  void ToMap();
  void PlaySound();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ActivatePhotoListener();
};

class VictoryViewCtrl : public engine::Behaviour {
 public:
  static inline const std::string kLog = "Victory";
  static inline engine::Ref<VictoryViewCtrl> Instance;

  void Show();

 protected:
  void Awake() override;
};

}  // namespace game
