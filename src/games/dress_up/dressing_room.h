// The dressing-room scenes: the controller of the dress-up scene, its blinking pet, and the
// clothing building whose next button leads on to the make-up shop.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/ui_events.h"
#include "platform/ui_widgets.h"

namespace game {

class DressUpSystemCreate2;
class DisplaySL;
class UIFrameAnim;

class HuanZhuangGameManager : public engine::Behaviour {
 public:
  static inline const std::string kMapScene = "Map";

  engine::Ref<DressUpSystemCreate2> dressUpSystem;
  engine::Ref<engine::Button> nextBtn;
  engine::Ref<DisplaySL> displaySL;
  engine::Event<> finEvent;

  void Play();
  void Finish();

 protected:
  void Start() override;
};

class HuanYiJianPetAnim : public engine::Behaviour {
 public:
  static inline const std::string kLimitKey = "EyeAnim";
  static constexpr float kMinInterval = 5;
  static constexpr float kMaxInterval = 6.5f;

  engine::Ref<UIFrameAnim> uIFrameAnim;
  float time = 5;
  engine::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;
};

class FuZhuangDaLou : public engine::Behaviour {
 public:
  static inline const std::string kShopScene = "化妆店";
  static inline const std::string kDressUpScene = "装扮";
  static constexpr int kEffect = 1;

  engine::Ref<engine::Button> xiayibu;

  void Next();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace game
