// The receiving side of the older drag kit. DropImage_1 is armed 0.1 s into a drag of an item it
// is bound to and fires once when the dragged visual's check point comes close, while the finger
// is still down; it then hands the drop to the scene that owns it. The pointer-enter targets take
// over a drag-in-place image of their own suffix when the finger brings it over them.
#pragma once

#include <string>
#include <vector>

#include "interaction/trigger_activation.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/graphics.h"
#include "platform/tween.h"
#include "platform/ui_events.h"

namespace game {

class DragImage_1;

// The object dragged by the pointer of `e`, or none.
engine::Ref<engine::GameObject> GetSprite(const engine::PointerEventData& e);

class DropImage_1 : public engine::Behaviour,
                    public engine::PointerEnterHandler,
                    public engine::PointerExitHandler {
 public:
  static constexpr float kDefaultDistance = 20;
  static constexpr double kArmDelay = 0.1;
  // The distance in UI units is widened by half.
  static constexpr float kReach = 1.5f;

  engine::Ref<engine::Image> image;
  engine::Event<> dropEvent;
  MyEvent dropEvent2;
  engine::Ref<DragImage_1> parentDragItem;
  float distance = kDefaultDistance;
  engine::Ref<engine::Transform> checkPoint;
  engine::Ref<engine::Transform> tragGo;
  bool isActive = false;
  engine::Sequence se1;

  // Binds the target to parentDragItem, once per item however often it is called.
  void Init_AddListener();
  void SetActive();
  void Setdeactive();
  void Play() {}
  void Finish() {}
  void OnPointerEnter(engine::PointerEventData&) override {}
  void OnPointerExit(engine::PointerEventData&) override {}

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  struct Binding {
    engine::Ref<DragImage_1> item;
    engine::ListenerId start = 0;
    engine::ListenerId stop = 0;
  };
  void Route();
  std::vector<Binding> bindings_;
};

// What the pointer-enter targets share; each class takes over drags of its own drag class.
class PointerEnterDrop : public engine::Behaviour, public engine::PointerEnterHandler {
 public:
  static inline const std::string kEnterLog = "jinru ";

  engine::Ref<engine::Image> image;
  engine::Event<> dropEvent;

  void Play() {}
  void Finish() {}
  void OnPointerEnter(engine::PointerEventData& e) override;

 protected:
  enum class Kind { Plain, KaFeiDou, ShaoZi, WanZi, YinLiao };
  explicit PointerEnterDrop(Kind kind) : kind_(kind) {}
  void OnEnable() override;

 private:
  // The dragged object's drag component of the paired class, switched off; false without one.
  bool TakeOver(engine::GameObject& dragged);
  Kind kind_;
};

class DropImage_0 : public PointerEnterDrop {
 public:
  DropImage_0() : PointerEnterDrop(Kind::Plain) {}
};

class DropImage_kafeidou : public PointerEnterDrop {
 public:
  DropImage_kafeidou() : PointerEnterDrop(Kind::KaFeiDou) {}
};

class DropImage_shaozi : public PointerEnterDrop {
 public:
  DropImage_shaozi() : PointerEnterDrop(Kind::ShaoZi) {}
};

class DropImage_wanzi : public PointerEnterDrop {
 public:
  // Set by the first entry; every DragImage_wanzi drag start clears it.
  bool isClick = false;
  DropImage_wanzi() : PointerEnterDrop(Kind::WanZi) {}
};

class DropImage_yinliao : public PointerEnterDrop {
 public:
  DropImage_yinliao() : PointerEnterDrop(Kind::YinLiao) {}
};

}  // namespace game
