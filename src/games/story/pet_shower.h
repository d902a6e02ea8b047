// The pieces of a pet-washing scene: the chosen pet, lathering spots reached by a washing item,
// rinsing with the shower during which pieces slide off the pet, a bubble shown on a carry step's
// message, and a drop of water that falls for ever.
#pragma once

#include <string>
#include <vector>

#include "interaction/drag_item_anim.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/ui_events.h"

namespace game {

class DragItem;
class DragWithFloatValue2;
class ViewItemDisplay;

class PetTotalCtrl : public engine::Behaviour {
 public:
  static inline const std::string kBeyondLog = "PetTotalCtrl: no pet for the stored index ";

  std::vector<engine::Ref<engine::GameObject>> petArray;
  bool showZhuangBan = false;
  engine::Ref<engine::GameObject> zhuangBanGO;
  engine::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
};

class PaoPaoDisplayAnim;

class PaoPaoDisplayGameCtrl : public engine::Behaviour {
 public:
  static constexpr float kBarTime = 0.2f;
  static constexpr double kBarHideDelay = 0.2;

  std::vector<engine::Ref<PaoPaoDisplayAnim>> paoPaoDisplayAnims;
  engine::Ref<DragItem> dragItem;
  int score = 0;
  int scoreMax = 0;
  engine::Event<> finEvent;

  void Play();
  void AddScore();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

class PaoPaoDisplayAnim : public DragItemAnimLauncher {
 public:
  static constexpr double kHandBackDelay = 0.001;

  engine::Ref<ViewItemDisplay> paoPao;
  engine::Ref<engine::ParticleSystem> liZi;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Play() {}

 protected:
  void Start() override;
};

class PetShowerCtrl : public engine::Behaviour {
 public:
  static inline const std::string kLimitKey = "HuaSaValueChange";
  static constexpr float kSlideTime = 2;

  engine::Ref<DragWithFloatValue2> huaSa;
  std::vector<engine::Ref<engine::Transform>> shuYeArray;
  engine::Event<> finEvent;

  void Play();
  void HuaSaValueChange(float value);
  void Finish() { finEvent.Invoke(); }
};

class PaoPaoItem : public engine::Behaviour {
 public:
  static inline const std::string kSound = "doudou";

  // Receivers of the carry steps' by-name messages.
  void AnimPlay();
  void AnimStop() {}
};

class LinYuShuiZhuAnim : public engine::Behaviour {
 public:
  static constexpr float kFadeInTime = 0.25f;
  static constexpr float kFallDistance = -50;

  engine::Ref<engine::Transform> moveItem;
  engine::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override { Play(); }
};

}  // namespace game
