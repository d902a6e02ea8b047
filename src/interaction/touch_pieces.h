// Small touch pieces that scenes attach to pictures and tools: a pad reporting the held pointer's
// movement, a press-and-hold button, a rub detector, pictures whose transparent pixels ignore
// presses, a picture that pops when touched, the wiggle of a control that is not usable yet, and
// the view part of a mixer. Pointer positions are screen pixels (the first touch, or the mouse).
#pragma once

#include <string>

#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/graphics.h"
#include "platform/ui_events.h"

namespace game {

class ViewItemDisplay;

// The pointer's movement in pixels since the last report.
class MyTouchEvent : public engine::Event<engine::Vec3> {
 public:
  using EngineEventBase = engine::Event<engine::Vec3>;
  static constexpr const char* kTypeName = "MyTouchEvent";
};

// Reports every movement of a pointer that went down on its object, until it goes up.
class TouchAreaBase : public engine::Behaviour,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler {
 public:
  bool isStartTouch = false;
  engine::Vec3 lastTouchPosition{};
  float value = 1;
  MyTouchEvent OnTouch;

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  void Update() override;
};

// Fills value from 0 to 1 over touchTime seconds of holding; the level is kept across releases,
// and a release before it is full points the hint hand at the button.
class TouchBtn : public engine::Behaviour {
 public:
  float touchTime = 3;
  FloatEvent valueChangeEvent;
  float value = 0;
  bool isPlaying = false;
  engine::Event<> finEvent;

  void TouchStart() { isPlaying = true; }
  // Shows the hint hand on the button.
  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;
};

// Raises touchEvent for each rub movement: at most every checkTimeInterval seconds, and only
// when the held pointer has moved more than checkDistanceInterval pixels since the last event.
class MyTouchPad : public engine::Behaviour,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler {
 public:
  engine::Event<> touchEvent;
  float checkTimeInterval = 0.1f;
  float checkDistanceInterval = 5;
  bool startCheck = false;
  float lastCheckTime = 0;
  engine::Vec3 lastTouchPos{};
  bool isPlaying = false;

  void Play() { isPlaying = true; }
  void Stop() { isPlaying = false; }
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  void Update() override;
};

// Presses on pixels of the picture whose alpha is below 0.1 pass through to what lies behind.
class TransparentAreaClick : public engine::Behaviour {
 public:
  static constexpr float kAlphaThreshold = 0.1f;

  engine::Ref<engine::Image> image;

  void Play() {}

 protected:
  void Start() override;
};

// Pops the first time it is pressed or a sliding finger enters it: shrinks away, leaves an
// effect, plays its sound and sends its message.
class ClickBoom : public engine::Behaviour {
 public:
  static constexpr float kShrinkScale = 0.1f;
  static constexpr float kShrinkTime = 0.5f;

  engine::Ref<engine::GameObject> effectPrefab;
  std::string soundName;
  MyMessage finMessage;
  bool isTrigger = false;

  void HandleStageAction();

 protected:
  void Start() override;
};

// A press on a disabled button or a disabled drag image of the older kit wiggles it with the
// error sound, one wiggle at a time.
class ClickRock : public engine::Behaviour, public engine::PointerDownHandler {
 public:
  static constexpr float kAngle = 10;
  static constexpr float kTurnTime = 0.2f;
  static constexpr float kPulseScale = 1.1f;
  // Whether the object holds a switched-off drag image of the older kit; that kit sets it when it
  // registers.
  static inline bool (*holdsDisabledDragImage)(const engine::GameObject& go) = nullptr;

  bool isClick = false;
  // Only whether it is set matters: drag images then also pulse their scale.
  engine::Ref<engine::GameObject> go;
  float z = 0;
  engine::Event<> finEvent;

  void OnPointerDown(engine::PointerEventData& e) override;
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  void Wiggle(bool pulse);
};

// The view part of a mixer: keeps UnRotateSlot upright while the mixer turns, and shows or
// hides the stirring-stick view for the mixer control.
class BlenderAnim : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> UnRotateSlot;
  engine::Ref<ViewItemDisplay> jiaoBanBangView;

  // Nothing without a stick view.
  void Show();
  void Hide();

 protected:
  void LateUpdate() override;
};

}  // namespace game
