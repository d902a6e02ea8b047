// Small components that give scene props a life of their own: rocking, blinking and flipping
// pictures, bobbing and breathing figures, fades and picture blends driven by a value, a
// day-to-night sky, clouds, a spider on its thread, a stream of background items, eyes that
// blink and follow the finger, tweezers, a needle, a line between two points and a panel that
// makes room for a screen notch. Tweens run on game time with the default ease unless one is
// named; the endless loops end only with their object.
#pragma once

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/line_renderer.h"
#include "platform/rect_transform.h"
#include "platform/tween.h"
#include "platform/ui_events.h"

namespace game {

class UIMovePath;

// ---- Props that rock, blink and flip ----

// Rocks the prop about the angle it held on start when picked up.
class DaoJu_Rock : public engine::Behaviour {
 public:
  float z = 0;
  engine::Sequence se;

  // One second of rocking; a running rock is not stopped, and `se` keeps only the newer one.
  void Play();
  // Stops the newest rock where it is and rests the prop at angle 0.
  void End();
  void Finish() {}

 protected:
  void Start() override;
};

// Switches an object on and off every `time` seconds while playing.
class QieTu : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> m_trans;
  float time = 1;
  bool IsPlay = false;
  float times = 0;

  void Play();
  // The object keeps the state it has now.
  void End();

 protected:
  void Update() override;
};

// Flips through its child pictures, one every `value` seconds.
class YaoGaiQieTu : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> gos;
  bool isPlay = false;
  int num = 0;
  float time = 0;
  float value = 0;

  void Play();
  // The flip goes on until it is back at the first picture.
  void End();

 protected:
  void Start() override;
  void Update() override;
};

// A blink: the closed-eye picture flashes for 0.1 s every `time` seconds.
class ZhaYan : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> m_trans;
  float time = 2;
  engine::Event<> finEvent;

  // Shows the picture, hides it after 0.1 s, and after `time` seconds blinks again with the
  // scales swapped.
  void Blink(float from, float to);
  void Finish();
  void Play() {}

 protected:
  void Start() override;
};

// Shows one item at a time, the next every `time` seconds.
class LoopDisplayItem : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> tranArray;
  int currentIndex = 0;
  float time = 0.1f;

  void ShowNext();

 protected:
  void Start() override;
};

// A button that switches between two scroll lists.
class Qiehuan : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Scroll0;
  engine::Ref<engine::GameObject> Scroll1;

  void Switch();

 protected:
  void Start() override;
};

// ---- Props that bob, breathe and fade ----

// Bobs up and down by 5 units and, with `isScale`, breathes the scale.
class Animi : public engine::Behaviour {
 public:
  float m_time = 1;
  engine::Ref<engine::Transform> m_trans;
  engine::Tween t;
  bool isScale = false;
  bool isPlay = false;

  void Play();
  // Ends the breathing at scale 1; the bob goes on.
  void End();
  void Finish() {}

 protected:
  void Start() override;
};

// A figure that breathes slowly, its bottom edge kept still.
class CharacterSampleAnim_idle : public engine::Behaviour {
 public:
  float sizeMin = 0.99f;
  float sizeMax = 1.01f;
  float timeMin = 10;
  float timeMax = 15;
  float height = -1;
  float origionY = 0;
  bool autoStart = true;

  void Scale1();
  void Scale2();
  void PlayAnim();

 protected:
  void Start() override;

 private:
  void Breathe(float size, bool grow);
};

// Fades its image in and out for ever, holding each state a while.
class UIimageShowAndFade : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> image;
  float showTime = 1;
  float hideTime = 1;
  float changeTime = 0;
  bool autoStart = true;

  void Show();
  void Hide();

 protected:
  void Start() override;
};

// Fades every sprite renderer of its object and children.
class SpriteRendererShowHide : public engine::Behaviour {
 public:
  float time = 0.5f;

  void Show();
  void Hide();
  void ShowImmediately();
  void HideImmediately();

 private:
  void FadeAll(float alpha, float duration);
};

// Fades its object along a value from 0 to 1 (or against it).
class SinglePicGradientDisplay : public engine::Behaviour {
 public:
  bool isHide2Display = true;

  void Show(float valueNew);
};

// Cross-fades along its pictures as a value goes from 0 to 1.
class MultiPicGradientDisplay : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> tranArray;
  bool isHideOldImg = true;

  void Show(float valueNew);

 protected:
  void Start() override;
};

// ---- Props that travel ----

// The sun sets and the moon rises, then the other way round.
class SundownAnim : public engine::Behaviour {
 public:
  engine::Ref<UIMovePath> movePath1;
  engine::Ref<UIMovePath> movePath2;
  engine::Ref<engine::Transform> sun;
  engine::Ref<engine::Transform> moon;
  engine::Ref<engine::Transform> BG;
  engine::Event<> finEvent;

  void Play();
  void Play2();
  void Finish();

 private:
  // One half of the cycle: `first` goes out on path 1, `second` on path 2, the sky fades.
  void Cycle(const engine::Ref<engine::Transform>& first,
             const engine::Ref<engine::Transform>& second, float skyAlpha, bool thenPlay2);
};

// A cloud crossing the screen for ever, one full crossing in the drawn time.
class Cloud2DMoveAnim : public engine::Behaviour {
 public:
  float durationMin = 15;
  float durationMax = 15;
  bool AutoStart = true;
  bool Left2Right = true;
  engine::Vec3 leftPos{};
  engine::Vec3 rightPos{};
  engine::Tween tweener;

  // Completes a running crossing first (the cloud then waits at the far side for the new one).
  void Play();

 protected:
  void Start() override;

 private:
  bool restarting_ = false;
};

// A spider that climbs its thread and lowers itself again.
class ZhizhuAnim : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> top;
  engine::Ref<engine::Transform> bottem;
  engine::Ref<engine::Transform> xian;
  float dely = 2;

 protected:
  void Start() override;

 private:
  void Move();
};

// A steady stream of items from one point to another.
class AnimBG : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> items;
  engine::Ref<engine::Transform> startPos;
  engine::Ref<engine::Transform> endPos;
  float moveTime = 5;
  engine::Ref<engine::Transform> target;

  void Play() {}

 protected:
  void Start() override;

 private:
  void Run(const engine::Ref<engine::Transform>& item, float delay);
};

// A figure that steps out to its shown place and back home.
class RenWuAnimi : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> showgo;
  engine::Ref<engine::Transform> hdiego;
  bool isLeft = false;
  int SiblingIndex = 0;
  std::string name;

  void Show();
  void Hide();

 protected:
  void Start() override;

 private:
  void Go(const engine::Ref<engine::Transform>& place, bool onTop);
};

// A short text that rises and fades, and a pop of the object.
class FlyTOText1 : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Transform> hong;
  engine::Ref<engine::Transform> lv;
  float y = 0;
  bool isPlay = false;
  float time = 0;
  engine::Tween t;
  engine::Tween t1;

  void Text(std::string str);
  void Scale(const engine::Ref<engine::Transform>& tran);

 protected:
  void Start() override;
  void Update() override;
};

// ---- Face and tool details ----

// An eyelid that closes and opens, then again every five seconds.
class EyeWinkAnim : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> eyelid;

  void Play() {}

 protected:
  void Start() override;

 private:
  void Wink();
};

// A pupil that looks toward the held finger.
class EyeFollowMouse : public engine::Behaviour {
 public:
  static constexpr const char* kMissingCanvas = "Missing Canvas";
  // Closer than this (canvas units) the pupil stays where it is.
  static constexpr float kDeadZone = 30;

  float xMin = 0;
  float yMin = 0;
  float xMax = 0;
  float yMax = 0;
  engine::Vec2 defsultPos{};
  engine::Ref<engine::Canvas> canvas;

 protected:
  void Start() override;
  void Update() override;
};

// Tweezers whose two arms close and open.
class NieZiCtrl : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> n0;
  engine::Ref<engine::Transform> n1;
  engine::Vec3 n0Angle{0, 0, 1.5f};
  engine::Vec3 n1Angle{0, 0, -1.5f};
  engine::Tween tweener1;
  engine::Tween tweener2;
  float time = 0.1f;

  void AnimPlay();
  void AnimStop();
  void ShowAngle1();
  void ShowAngle2();

 private:
  void Turn(engine::Vec3 angle0, engine::Vec3 angle1);
};

// A needle that makes one stitch.
class ZhenCtrl : public engine::Behaviour {
 public:
  static constexpr const char* kStitchSound = "针缝";

  engine::Ref<engine::Transform> display;
  engine::Ref<engine::Transform> startPos;
  engine::Ref<engine::Transform> endPos;
  engine::Event<> finEvent;

  void AnimPlay();
  void Finish();
  void Play() {}

 protected:
  void Start() override;
};

// A line between two points that swishes, at most every 0.2 s, while its first end moves.
class MyLine : public engine::Behaviour {
 public:
  static constexpr float kSoundInterval = 0.2f;

  engine::Ref<engine::LineRenderer> line;
  engine::Ref<engine::Transform> tran1;
  engine::Ref<engine::Transform> tran2;
  std::string soundName = "shua";
  engine::Vec3 lastPos{};
  float lastSoundTime = 0;

  void Stop();

 protected:
  void Start() override;
  void Update() override;
};

// ---- Layout and empty components ----

// Narrows a panel on a notched screen held in landscape.
class LiuHaiSuoJin : public engine::Behaviour {
 public:
  static constexpr float kNotchWidth = 128;

  engine::Vec2 sizeOld{};
  engine::Vec2 anPosOld{};
  bool changeV = true;
  bool changeH = true;
  bool changeTop = true;
  bool changeBottom = true;
  engine::Event<> finEvent;

  void UpdateHeight();
  void Finish();
  void Play() {}

 protected:
  void Awake() override;
  void Start() override;

 private:
  static bool IsBangScreen();
};

class HideAnim : public engine::Behaviour {};

}  // namespace game
