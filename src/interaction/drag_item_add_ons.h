// Small pieces that scenes put beside a drag item or on its targets, one behaviour each: a clamp
// rectangle, a rub shake, a pick-up sound, a click that tolerates a little movement, a
// swipe-arrow chain shown while the item is held, and two records read by the games.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "interaction/drag_item.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/rect_transform.h"
#include "platform/ui_events.h"

namespace game {

class ArrowOrbitBtn;

// Keeps its object's world position inside the rectangle of two corners, after the item has
// followed the finger in the frame.
class DragItemRangeArea : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> leftTop;
  engine::Ref<engine::Transform> rightBottom;
  void Play() {}

 protected:
  void LateUpdate() override;
};

// A double shake of a picture with the rub sound, 0.4 s in all.
class DragItemRub : public engine::Behaviour {
 public:
  static inline const std::string kSound = "shua";
  static constexpr float kLegTime = 0.1f;
  static constexpr double kSecondShakeDelay = 0.2;
  engine::Ref<engine::RectTransform> displayTran;
  void AnimPlay();

 private:
  void Shake();
};

// Plays a sound when the drag item on its object is picked up, at most once per interval.
class DragItemSound : public engine::Behaviour {
 public:
  std::string soundName;
  float intervalTime = 0.5f;
  float lastSoundTime = std::numeric_limits<float>::lowest();
  void SoundPlay();
  void SoundStop();

 protected:
  void Start() override;
};

// A press and release whose summed pointer travel stays below 10 screen pixels is a click.
class DragItemClickCtrl : public engine::Behaviour,
                          public engine::PointerDownHandler,
                          public engine::PointerUpHandler {
 public:
  static constexpr float kClickDistance = 10;
  engine::Event<> clickEvent;
  bool clickStart = false;
  engine::Vec3 lastClickPos{};
  float moveDistance = 0;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;

 protected:
  void Update() override;
};

// A drag item that shows its swipe-arrow chain while it is held.
class DragItemWithArrowBtn : public DragItem {
 public:
  static constexpr float kFadeTime = 0.2f;
  engine::Ref<ArrowOrbitBtn> btn;
  void DragStart() override;
  void BackHomeSetting(float duration) override;
  void ChangeArrowBtn(const engine::Ref<ArrowOrbitBtn>& btnNew);

 protected:
  void Start() override;
};

// An item and its targets, kept for the games.
class DragItemToTarget : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> DragItemGO;
  engine::Ref<engine::GameObject> TargetGO;
  std::vector<engine::Ref<engine::GameObject>> TargetGOs;
  engine::Ref<engine::GameObject> particlePrefab;
};

// A number on an object: its place in a list or a choice; `isDanGao` marks cake pieces.
class Index : public engine::Behaviour {
 public:
  int index = 0;
  bool isDanGao = false;
};

}  // namespace game
