// Kitchen appliances that cooking scenes wire up: an oven with a door and a start button, a knob
// turned by the finger until it rests inside its marked range, and a mixer animated while held.
// Scenes call their operations and listen to their events; nothing here decides the order.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class DragItem;
class UIFrameAnim;

class KaoXiangCtrl : public engine::Behaviour {
 public:
  static inline const std::string kDoorSound = "冰箱门";
  static inline const std::string kSwitchSound = "烤箱开关";
  static inline const std::string kLoopSound = "烤箱运行Loop";
  static constexpr float kDoorTime = 0.25f;
  static constexpr float kLoopDelay = 0.25f;

  engine::Ref<engine::Button> openBtn;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<engine::Transform> menClose;
  engine::Ref<engine::Transform> menOpen;
  bool defClose = true;
  engine::Event<> doorChangeEvent;
  engine::Ref<engine::Button> startBtn;
  engine::Ref<engine::ParticleSystem> liZi;
  engine::Ref<engine::GameObject> guang;
  engine::Ref<engine::ParticleSystem> effectWhenOpen;
  engine::Event<> startWorkEvent;
  engine::Event<> stopWorkEvent;
  bool isOpenWithEffect = false;
  engine::Event<> finEvent;

  void Init();
  void StandByOpen();
  void StandByOpenWithEffect();
  void StandByClose();
  void DoorOpen(bool open);
  void StandbyStartWork();
  void StartWork();
  void StandbyStopWork();
  void StopWork();
  void Finish() { finEvent.Invoke(); }
  void Play() {}

 protected:
  void Start() override;

 private:
  void StandbyWork(void (KaoXiangCtrl::*work)());
};

class OvenKnobCtrl : public engine::Behaviour {
 public:
  static constexpr float kMarkFadeTime = 0.5f;
  static constexpr float kBackTestTime = 1.5f;

  engine::Ref<engine::Transform> rotateSlot;
  engine::Ref<engine::Transform> biaoShiPack;
  engine::Ref<engine::Transform> startPos;
  engine::Ref<engine::Transform> endPos;
  bool isPlaying = false;
  engine::Event<> finEvent;

  void Play();
  void Finish();
  void Back0(float time);
  void Back0Test() { Back0(kBackTestTime); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void CheckRange();
};

class JiaoBanJiAnimWithDragItem : public engine::Behaviour {
 public:
  static inline const std::string kLoopSound = "搅拌机Loop";

  engine::Ref<DragItem> dragItem;
  engine::Ref<UIFrameAnim> anim;
  engine::Ref<engine::ParticleSystem> liZi;
  engine::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
