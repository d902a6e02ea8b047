// Taking a photo runs the engine's screenshot tool. The preview dialog starts a capture, shows
// the first captured picture and offers save (export to files) and discard; the cutter crops
// every captured picture to a selection rectangle minus a border, hiding the rectangle's frame
// while each resolution renders.
#pragma once

#include <string>

#include "platform/canvas.h"
#include "platform/capture.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/rect_transform.h"
#include "platform/ui_widgets.h"

namespace game {

class MyValidationCanvas : public engine::Behaviour {
 public:
  static inline const std::string kLimitKey = "Capture";
  static constexpr double kLimitSeconds = 1.5;
  static inline const std::string kDiscardSound = "daojuchuxian";
  static inline const std::string kNoToolLog =
      "MyValidationCanvas: no screenshot manager in the scene";
  // The melon cake's showcase scene, reached by name: its buttons come back after a discard.
  static inline const std::string kCakeSceneType = "LV6";

  engine::Ref<engine::ScreenshotManager> m_ScreenshotManager;
  engine::Ref<engine::Canvas> m_Canvas;
  engine::Ref<engine::RawImage> m_Texture;
  engine::Ref<engine::Button> saveBtn;
  engine::Ref<engine::Button> cancelBtn;

  // At most once per 1.5 s of game time.
  void Capture();
  void OnCaptureEndDelegate();
  void OnSaveCallback();
  void OnDiscardCallback();

 protected:
  void Start() override;

 private:
  engine::ListenerId captureEnd_ = 0;
};

class MyScreenshotCutter : public engine::Behaviour {
 public:
  static inline const std::string kCropLog = "Screenshot cropped to (";

  engine::Ref<engine::RectTransform> m_SelectionArea;
  bool m_HideSelectionAreaDuringCapture = false;
  int m_CropBorder = 1;
  bool m_WasActive = true;

  void StartCallback(engine::ScreenshotResolution& resolution);
  void Hide();
  void EndCallback(engine::ScreenshotResolution& resolution);
  void Show();
  // The selection's world corners are read as pixel offsets from the picture's centre, and the
  // selection is clamped to the picture. A selection under 3 pixels wide or high after the border
  // leaves the picture as it was, as does (with a logged error) one that is not finite or keeps
  // less than 3 pixels of the picture either way.
  void CropTexture(engine::ScreenshotResolution& resolution);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::ListenerId start_ = 0;
  engine::ListenerId end_ = 0;
};

}  // namespace game
