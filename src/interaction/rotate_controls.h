// Controls that turn something or count a circular or stirring motion of the finger: a handle
// kept on a circle round a centre, a wheel that fills a slider drag by drag, a rub area that
// counts steps while the finger moves over it, a stirring area whose pointer follows the finger
// round a pivot, and the pieces that show their progress.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/particles.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class BlenderAnim;

// A rotary handle dragged round `Center`; it reports its angle while held: 0 straight below the
// centre, 90 to the right, -90 to the left, -180 straight above.
class RotateBtn : public engine::Behaviour,
                  public engine::PointerDownHandler,
                  public engine::PointerUpHandler {
 public:
  static inline const std::string kLeftLog = "y>0 :";
  static inline const std::string kRightLog = "y <=0 :";

  engine::Ref<engine::Transform> Center;
  bool startMove = false;
  float distance = 0;
  float angle = 0;
  FloatEvent onValueChanged;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  // Straight below the centre, unturned.
  void ResetPos();

 protected:
  void Start() override;
  void Update() override;
};

// A wheel that turns a little on every drag event and fills its slider; full on the 123rd.
class RotateImage : public engine::Behaviour,
                    public engine::DragHandler,
                    public engine::EndDragHandler {
 public:
  static constexpr float kStep = 3;
  static constexpr float kFull = 367;
  static constexpr float kTurn = 6;

  engine::Ref<engine::Transform> go;
  engine::Ref<engine::Slider> Slider_;
  engine::Event<> finEvent;
  float num = 0;
  bool isEnd = false;

  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData&) override {}
  void Rotate();
  void Play() {}
  void Finish() {}
  // Turns the wheel by the pointer's last movement as seen from the wheel.
  void SetDraggedRotation(const engine::PointerEventData& e);
};

// A rub area: while the finger is over it and moving, one step at most every 0.1 s turns an
// item, clicks and feeds the shared progress bar; durationTime seconds of steps finish it.
class RotatingTouchControl : public engine::Behaviour,
                             public engine::PointerEnterHandler,
                             public engine::PointerExitHandler {
 public:
  static inline const std::string kEnterLog = "RotatingTouchControl enter";
  static inline const std::string kExitLog = "RotatingTouchControl exit";
  static inline const std::string kStepSound = "咔";
  static constexpr double kStepInterval = 0.1;
  static constexpr float kMinMove = 0.01f;

  FloatEvent ValueChangeEvent;
  MyMessage finMsg;
  engine::Event<> finEvent;
  float durationTime = 1;
  float completion = 0;
  bool isFinish = false;
  bool startCheck = false;
  float lastCheckTime = 0;
  engine::Vec3 lastTouchPos{};
  engine::Ref<engine::Transform> rotateImg;
  engine::Ref<engine::ParticleSystem> particle;
  engine::Ref<engine::Transform> rotateItem;
  float ItemRotateAngle = -10;
  bool ShowProgressBar = true;

  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void Play();
  void Finish();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Step();
};

// A stirring area: after a press on `touchArea` the pointer `touchRotate` follows the finger
// round its pivot, and every change of more than 30 degrees counts a step.
class RotatingTouchControl2 : public engine::Behaviour {
 public:
  static inline const std::string kStepLog = "RotateOneTime";
  static inline const std::string kStirSound = "搅拌";
  static constexpr double kStepInterval = 0.1;
  static constexpr double kSoundInterval = 0.1;
  static constexpr float kStepAngle = 30;

  FloatEvent ValueChangeEvent;
  MyMessage finMsg;
  float durationTime = 1;
  float completion = 0;
  bool isFinish = false;
  bool startCheck = false;
  float lastCheckTime = 0;
  engine::Vec3 lastTouchAngle{};
  engine::Ref<engine::ParticleSystem> particle;
  engine::Ref<engine::Transform> rotateItem;
  float ItemRotateAngle = -10;
  engine::Ref<engine::Transform> touchArea;
  engine::Ref<engine::Transform> touchRotate;
  engine::Ref<engine::Transform> guideArrow;
  float lastSoundTime = 0;

  void Play();
  void Finish();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Step();
};

// Cross-fades two objects by the progress of the rub area on the same object.
class RotatingTouchValueEvent : public engine::Behaviour {
 public:
  static constexpr float kFadeTime = 0.1f;

  engine::Ref<engine::Transform> ToHideItem;
  engine::Ref<engine::Transform> ToShowItem;
  engine::Event<> finEvent;

  void ValueChange(float value);
  void Finish() { finEvent.Invoke(); }
  void Play() {}

 protected:
  void Start() override;
};

// The stirring step: shows the stick, starts the rub area, cross-fades pictures by its progress
// and reports the end.
class JiaoBanCtrl : public engine::Behaviour {
 public:
  static constexpr double kControlDelay = 0.8;
  static constexpr double kFinishDelay = 0.5;
  static constexpr float kFadeTime = 0.1f;

  engine::Ref<BlenderAnim> jiaoBanBangView;
  engine::Ref<RotatingTouchControl> touchControl;
  std::vector<engine::Ref<engine::Transform>> displayImgArray;
  std::vector<engine::Ref<engine::Transform>> hideImgArray;
  engine::Event<> finEvent;

  void ValueChange(float value);
  void Play();
  void Finish();

 protected:
  void Start() override;
};

}  // namespace game
