// Pouring from a container into a bowl: solid pieces made from templates or moved one by one,
// powder and liquid, and two drop-target reactions that snap a dragged container into a pouring
// slot and pour. A container brought by a fly-in item is told how long the pour lasts, so that
// it flies out only afterwards. The components keep no pour state: every Play pours anew.
#pragma once

#include <string>
#include <vector>

#include "core/my_message.h"
#include "interaction/drag_item_anim.h"
#include "platform/engine.h"
#include "platform/graphics.h"
#include "platform/particles.h"
#include "platform/ui_events.h"

namespace game {

class DragItem;

// Takes an arriving drag item over into `slot`: the hint ends, the item stops blocking input,
// enters its action state through the launcher, is drawn on top of its own canvas and settles
// at the slot's origin with no rotation in 0.2 s. `alsoActionStart` also calls the item's own
// ActionStart (the item's canvas is switched on top after it). Returns the item's DragItem.
engine::Ref<DragItem> SnapIntoSlot(DragItemAnimLauncher& launcher,
                                   const engine::Ref<engine::GameObject>& item,
                                   const engine::Ref<engine::Transform>& slot,
                                   bool alsoActionStart = false);

// Pieces made from random templates at the container's mouth fall into the bowl and vanish.
class DaoGuTi : public engine::Behaviour {
 public:
  static constexpr float kFallTime = 0.5f;
  static constexpr float kVanishTime = 0.2f;
  static constexpr float kFlyOutMargin = 0.5f;

  engine::Ref<engine::Transform> export_;
  engine::Ref<engine::Transform> movePos;
  engine::Ref<engine::Transform> prefsbParent;
  std::vector<engine::Ref<engine::Transform>> prefabs;
  float flyOffset = 0.1f;
  float delay = 0.1f;
  int prefabCount = 10;
  std::string soundName;
  engine::Ref<engine::Transform> showItem;
  MyMessage startMsg;
  engine::Event<> startEvent;

  void Play();

 protected:
  void Start() override;
};

// Moves the existing pieces below `moveItemParent` one after another into `moveTargetParent`.
class DaoGuTi2 : public engine::Behaviour {
 public:
  static constexpr float kMoveTime = 0.5f;

  engine::Ref<engine::Transform> moveItemParent;
  engine::Ref<engine::Transform> moveTargetParent;
  float flyOffset = 0.25f;
  float PlayingTime = 0.5f;
  std::string soundName;
  engine::Ref<engine::Transform> showItem;
  MyMessage startMsg;

  void Play();

 protected:
  void Start() override;
};

// A dragged container that reaches the target is snapped into `slot` and pours its pieces as
// DaoGuTi2 does, then is handed back.
class DaoGuTiAnim : public DragItemAnimLauncher {
 public:
  static constexpr double kSnapTime = 0.2;
  static constexpr double kHandBackDelay = 1.5;

  engine::Ref<engine::Transform> slot;
  engine::Ref<engine::Transform> moveItemParent;
  engine::Ref<engine::Transform> moveTargetParent;
  float flyOffset = 0.25f;
  float PlayingTime = 0.5f;
  std::string soundName;
  engine::Ref<engine::Transform> showItem;
  MyMessage startMsg;

  void Play();
  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;

 protected:
  void Start() override;
};

// Powder: the contents cross-fade to their pouring picture, which fades down as it empties,
// while the falling powder plays (it is not stopped here).
class DaoLiZi : public engine::Behaviour {
 public:
  static inline const std::string kDefaultSound = "倒面粉";
  static constexpr float kFadeTime = 0.5f;

  engine::Ref<engine::Transform> InsideIdleImage;
  engine::Ref<engine::Transform> InsidePouringImage;
  float AlphaChange = 1;
  engine::Ref<engine::ParticleSystem> OutsideParticle;
  float pourTotalTime = 2;
  std::string soundName = kDefaultSound;
  engine::Ref<engine::Transform> showItem;
  engine::Ref<engine::Transform> hideItem;
  MyMessage startMsg;
  MyMessage finMsg;
  engine::Event<> startEvent;
  engine::Event<> finEvent;

  void Play();
  void Finish();

 protected:
  void Start() override;
};

// A dragged powder container snapped into `slot`: the powder falls for a second, the bowl's
// contents appear, and the container is handed back 1.2 s after it arrived.
class DaoLiZiAnim : public DragItemAnimLauncher {
 public:
  static constexpr double kSnapTime = 0.2;
  static constexpr float kPowderTime = 1;
  static constexpr float kFadeTime = 0.5f;
  static constexpr double kHandBackDelay = 1;

  engine::Ref<engine::Transform> slot;
  engine::Ref<engine::ParticleSystem> liZi;
  engine::Ref<engine::Transform> displayItem;
  engine::Ref<engine::Transform> hideItem;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Play() {}
  void Finish() {}

 protected:
  void Start() override;
};

// Liquid: a vertically filled stream grows down from the container to the bowl, stays while the
// bowl fills, and drains away from the top.
class DaoYeTi : public engine::Behaviour {
 public:
  static inline const std::string kDefaultSound = "倒牛奶";
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kStreamTime = 0.5f;
  // The fill origins of a vertical fill.
  static constexpr int kBottom = 0;
  static constexpr int kTop = 1;

  engine::Ref<engine::Transform> waterInsideIdleImage;
  engine::Ref<engine::Transform> waterInsidePouringImage;
  engine::Ref<engine::Image> waterOutsideImage;
  float waterAlphaChange = 1;
  float pourTotalTime = 2;
  std::string soundName = kDefaultSound;
  engine::Ref<engine::Transform> showItem;
  MyMessage startMsg;
  engine::Event<> startEvent;
  MyMessage finMsg;

  void Play();
  void Finish() { finMsg.SendMessage(); }
  // Scene authoring: the stream becomes a vertical fill from the top, empty.
  void EditorInit();

 protected:
  void Start() override;
};

}  // namespace game
