// The older self-contained animation components: alpha ping-pong and blink of a canvas group,
// scale ping-pong with a colour pulse, a pooled rising item, direction pictures that follow a
// dragged item, a two-axis bob, a scroll clamp with edge arrows, clock-driven wiggles, a looping
// press-hint hand, a water level and a slide show with a typewriter caption. A ping-pong keeps
// only its running leg in its handle: a second Play runs a second chain and Finish or End stops
// the newer one.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/physics2d.h"
#include "platform/rect_transform.h"
#include "platform/tween.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class TypewriterEffect;

// Fades the canvas group back and forth between two alphas.
class Canvas_Animi : public engine::Behaviour {
 public:
  bool isDOFade = false;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  float value0 = 0;
  float value1 = 1;
  float m_time = 1;
  engine::Tween t;
  engine::Event<> finEvent;

  // A running ping-pong is not stopped first.
  void Play();
  void Finish();

 protected:
  void Start() override;

 private:
  void Begin();
  void PingPong(float from, float to);
};

// Blinks the canvas group once a second, dim in the first half.
class Canvas_AnimiNew : public engine::Behaviour {
 public:
  bool isFlicker = false;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Event<> finEvent;

  void Play();
  void Finish();
  void MyPingPong(float from, float to);

 protected:
  void Start() override;
  void Update() override;
};

// Breathes the scale between its size and that size less `speeds`; optionally pulses the
// image's alpha for ever.
class Scale_animi : public engine::Behaviour {
 public:
  float m_time = 1;
  engine::Ref<engine::Transform> m_trans;
  float speeds = 0;
  bool iscolor = false;
  bool isPlay = false;
  engine::Tween t;

  // A running ping-pong is not stopped first.
  void Play();
  void End();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void PingPong(engine::Vec3 from, engine::Vec3 to);
};

// A pooled item that rises and sways between x -400 and 400, and goes back to the pool when it
// touches the object named "over".
class Move : public engine::Behaviour, public engine::TriggerListener2D {
 public:
  static inline const std::string kOverName = "over";
  static constexpr float kSwayLimit = 400;

  bool isMove = false;
  float speed = 1;
  float speed2 = 1;

  // Sideways to the left, or to the right.
  void Zuo();
  void You();

  void OnTriggerEnter2D(engine::Collider2D& other) override;

 protected:
  void Update() override;
};

enum class Direction { Left = 0, Right = 1, Up = 2, Down = 3, Null = 4 };

// Shows the picture of the direction its object is moving in.
class MoveItemAnim : public engine::Behaviour {
 public:
  // Moves shorter than this (in UI units) since the last change are ignored.
  static constexpr float kMinMove = 10;

  engine::Ref<engine::Transform> up;
  engine::Ref<engine::Transform> down;
  engine::Ref<engine::Transform> left;
  engine::Ref<engine::Transform> right;
  Direction lastDirection = Direction::Null;
  engine::Vec3 lastPos{};

  void Play() {}

 protected:
  void Start() override;
  void Update() override;
};

// Bobs the local position on both axes from where Play found it.
class Move_Animi : public engine::Behaviour {
 public:
  float m_time = 1;
  float movex = 5;
  float movey = 5;
  engine::Vec3 m_trans{};
  engine::Tween t;
  engine::Tween t1;
  bool isPlay = false;

  void Play();
  void End();
  void Finish() {}

 protected:
  void Start() override;

 private:
  void PingPongY(float from, float to);
  void PingPongX(float from, float to);
};

// Keeps the local position inside bounds and shows an arrow on each side that has more to see.
class Move_Limit : public engine::Behaviour {
 public:
  int minx = 0;
  int miny = 0;
  int maxx = 0;
  int maxy = 0;
  engine::Ref<engine::GameObject> jt1;
  engine::Ref<engine::GameObject> jt2;

  void RestrictMoveInWindow(engine::RectTransform& originTrans);
  void Play() {}
  void Finish() {}

 protected:
  void Update() override;
};

// Wiggles driven by the game clock; the first set flag picks the kind.
class pingpang : public engine::Behaviour {
 public:
  engine::Vec3 startPosition{};
  engine::Vec3 startlocalPosition{};
  engine::Quat startRotation{};
  bool isWS = false;
  bool isclick = false;
  bool isRot = false;
  bool isScale = false;
  bool isScale1 = false;
  int index = 0;
  float speed = 0;
  float rot_speed = -5;

  void Play() {}
  void Finish() {}

 protected:
  void Start() override;
  void Update() override;
};

// A press-hint hand: moves to the press point, presses, holds, fades, and starts over from the
// start point, for as long as the component is enabled.
class pingpang2 : public engine::Behaviour {
 public:
  engine::Quat startRotation{};
  engine::Ref<engine::GameObject> shou;
  engine::Ref<engine::GameObject> shou1;
  engine::Ref<engine::GameObject> shou2;
  float m_time = 1;
  bool isWS = false;
  engine::Tween tweener;
  engine::Tween tweener1;
  engine::Tween tweener2;
  engine::Tween tweener3;

  void Play() {}
  void Finish() {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Travel();
  void Press();
  void Hold();
  void FadeOut();
  void Reset();

  engine::Vec3 pressPos_{};
  engine::Vec3 startPos_{};
};

// A water level: the picture's anchored y from `startY` (empty) to `endY` (full).
class WaterDisplayAnim : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> waterImg;
  float startY = 0;
  float endY = 0;
  engine::Event<> finEvent;

  void UpdateDisplay(float value, float time);
  void Play() {}
  void Finish();

 protected:
  void Awake() override;
};

// A slide show: each slide slides to the centre while its caption is typed, stays a while, and
// the next follows; at the end the panel hides (or stays) and `finMsg` goes out.
class SlideProjector : public engine::Behaviour {
 public:
  static inline const std::string kSound = "放映机";
  static constexpr double kFirstSlideDelay = 1;
  static constexpr double kSlideTime = 1.5;

  engine::Ref<engine::Transform> content;
  std::vector<engine::Ref<engine::Transform>> items;
  std::vector<std::string> texts;
  std::vector<int> durationTimes;
  float paddingTime = 1;
  engine::Ref<engine::Text> messageTxt;
  bool stayWhenFinish = false;
  int currentIndex = 0;
  engine::Vec3 origionPos{};
  bool isShowing = false;
  MyMessage finMsg;

  // Once per object: shows the panel unless it is showing already.
  void Show();
  // Show, and the first slide 1 s later.
  void Play();
  // Ends the show at once; the slides still due are cancelled.
  void Skip();

  // The steps of the show, called by name on game time.
  void FirstSlide();
  void NextSlide();

 protected:
  void Start() override;

 private:
  void EndShow();

  engine::Ref<TypewriterEffect> typewriter_;
  // The end step runs at most once per Play.
  bool ended_ = false;
};

}  // namespace game
