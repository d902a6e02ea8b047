// Photo mode: its controller hides the banner, announces on the event bus that photo mode opens
// or closes, shows the photo view and shares the last capture through the share sheet. Around it:
// listeners that show or hide panels as photo mode opens and closes, a zoom of the photographed
// scene by slider or vertical drag, a camera overlay with its own zoom control, the take-photo
// button and the shutter sound. Capture, preview and cropping are in photo_preview.h.
#pragma once

#include <string>
#include <vector>

#include "platform/capture.h"
#include "platform/engine.h"
#include "platform/event_bus.h"
#include "platform/rect_transform.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class MyValidationCanvas;
class TouchAreaBase;

// The bus record of photo mode; every send reuses the one record `e`.
struct ScreenShotEvent {
  using EngineRecord = void;
  static inline const std::string kOpen = "OpenScreenShot";
  static inline const std::string kClose = "CloseScreenShot";

  std::string EventName;
  static ScreenShotEvent e;

  ScreenShotEvent() = default;
  explicit ScreenShotEvent(std::string newName) : EventName(std::move(newName)) {}
  static void Trigger(const std::string& EventName);
  static void SendEvent(bool isOpen);
};

// Listens to ScreenShotEvent while enabled.
class MyScreenShotEventBase : public engine::Behaviour {
 public:
  static inline const std::string kReceiveLog = " Receive message: ";
  virtual void OnMMEvent(const ScreenShotEvent& event);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventBus::Token token_ = 0;
};

// Shows or hides its object's views as photo mode opens and closes, once something activates it.
class DisplayWithSS : public MyScreenShotEventBase {
 public:
  bool IsActive = false;
  bool IsSameDisplay = false;
  void OnMMEvent(const ScreenShotEvent& event) override;
};

// An object moved between two marker positions by the zoom.
struct ScreenShotItemPos {
  using EngineRecord = void;
  engine::Ref<engine::Transform> Item;
  engine::Ref<engine::Transform> PosA;
  engine::Ref<engine::Transform> PosB;
};

class ScreenShotManager : public engine::Behaviour {
 public:
  static inline const std::string kShareFile = "shared img.png";
  static inline const std::string kShareSubject = "Thanks for playing";
  static inline const std::string kShareText = "Enjoy Game!";
  static inline const std::string kNoCaptureLog =
      "ScreenShotManager: no photo taken yet; nothing to share";
  // The backdrop of the photo view, switched by the camera overlay.
  static inline const std::string kBackdropPath = "group_fade/底";
  // Shows or hides the banner ad around the photo view; the ad subsystem sets it when it
  // registers.
  static inline void (*showBanner)(bool shown) = nullptr;

  bool isInstance = true;
  static inline engine::Ref<ScreenShotManager> Instance;
  engine::Ref<engine::ScreenshotTaker> screenshotTaker;
  engine::Ref<MyValidationCanvas> validationCanvas;
  engine::Event<> FinishEvent;

  void Show();
  void Hide();
  void ShowPreview();
  // Shares the last capture at the end of the frame; without one the share does not start.
  void ShareImg();

 protected:
  void Awake() override;

 private:
  engine::Routine ShareRoutine();
};

class ScreenShotScale : public engine::Behaviour {
 public:
  static inline const std::string kSound = "咔";
  static inline const std::string kNullLog = "item is null";
  static inline const std::string kPhotoFile = "Photo.png";
  // Upward pixels that cover the whole zoom range.
  static constexpr float kDragRange = 500;

  static inline engine::Ref<ScreenShotScale> instance;
  static engine::Ref<ScreenShotScale> Instance() { return instance; }

  engine::Ref<engine::Transform> item;
  engine::Ref<engine::Transform> itemPos1;
  engine::Ref<engine::Transform> itemPos2;
  std::vector<engine::Ref<engine::RectTransform>> peopleTrans;
  std::vector<ScreenShotItemPos> ItemArray;
  std::vector<engine::Ref<engine::RectTransform>> bgTrans;
  float scaleMin = 0.55f;
  float scaleMax = 0.6f;
  float peopleScaleMin = 0.7f;
  float peopleScaleMax = 1;
  float scaleValue = 0.5f;
  engine::Ref<TouchAreaBase> touchArea;
  engine::Ref<engine::Slider> scaleSlider;

  void ScaleChange(engine::Vec3 move);
  void ScaleValueChange(float value);
  void CaptureScreenshot();
  void ToMap() {}
  void ToNext() {}
  void Restart() {}
  void Step1End() {}

 protected:
  void Awake() override;
  void Start() override;
};

// The camera overlay: a viewfinder, lens and focus ring over the photo view, with a zoom control.
class XiangJi : public engine::Behaviour {
 public:
  static inline const std::string kLog = "xiangji";
  static constexpr float kZoomPerValue = 0.4f;
  static constexpr float kZoomSeconds = 0.2f;
  // Value changes this soon after start are the control settling, not the child.
  static constexpr float kQuietSeconds = 0.5f;

  static inline engine::Ref<XiangJi> instance;
  engine::Ref<engine::GameObject> xiangkuang;
  engine::Ref<engine::GameObject> jingtou;
  engine::Ref<engine::GameObject> jiaoju;
  engine::Ref<engine::GameObject> jiaojuchange;
  engine::Ref<engine::Transform> parent;
  bool isPlay = false;
  bool isSound = true;

  void OnValueChangedPrivate(float value);
  void Play();
  void Hide();

 protected:
  void Awake() override;
  void Start() override;
};

class ScreenShotShowBtn : public engine::Behaviour {
 public:
  static inline const std::string kSound = "拍照";
  void ShowScreenShot();
};

class ScreenshotSound : public engine::Behaviour {
 public:
  static inline const std::string kLog = "ScreenShot Sound";
  void Sound();
};

// Photo mode reaches the settings button cluster and the cake scenes by the registered names of
// their classes (the engine's find and call by name): a scene without them simply has none.
inline const std::string kButtonPackageType = "ButtonPackage";

}  // namespace game
