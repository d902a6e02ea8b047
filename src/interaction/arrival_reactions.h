// Three arrival reactions that settle a dragged item into a slot on the target (an exchange of
// pictures, a cross-fade, or a new home), and a drag-item trigger that only reports the target
// it reached instead of starting the target's reaction.
#pragma once

#include <string>

#include "interaction/drag_item_anim.h"
#include "interaction/item_action_trigger.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/ui_events.h"

namespace game {

// The item settles into `slot`; the target's `moveItem` travels to `slotNew` and is exchanged
// for `itemNew` with a small success; the item is then handed back and finEvent fires.
class ItemChangeBoxAnim : public DragItemAnimLauncher {
 public:
  static constexpr double kSettleTime = 0.2;
  static constexpr float kMoveTime = 1;
  static constexpr float kSwapTime = 0.25f;
  static constexpr double kReleaseDelay = 1.5;

  engine::Ref<engine::Transform> slot;
  engine::Ref<engine::Transform> moveItem;
  engine::Ref<engine::Transform> moveItemShadow;
  engine::Ref<engine::Transform> slotNew;
  engine::Ref<engine::Transform> itemNew;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Play() {}

 protected:
  void Start() override;
};

// The item settles into `slot`; `hideTran` fades out while `displayTran` fades in with an
// effect, then the small success, and the item is handed back.
class ItemOutBoxAnim : public DragItemAnimLauncher {
 public:
  static constexpr double kSettleTime = 0.2;
  static constexpr float kFadeTime = 1;
  static constexpr double kSuccessDelay = 1;
  static constexpr double kReleaseDelay = 1.5;

  engine::Ref<engine::Transform> slot;
  engine::Ref<engine::Transform> hideTran;
  engine::Ref<engine::Transform> displayTran;
  engine::Ref<engine::ParticleSystem> liZi;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Play() {}

 protected:
  void Start() override;
};

// The item is taken into `slot`, which becomes its home, and is handed back at once.
class ItemMoveToNewPosAnim : public DragItemAnimLauncher {
 public:
  static constexpr float kSettleTime = 0.2f;

  // The component's own transform when unset.
  engine::Ref<engine::Transform> slot;
  engine::Ref<engine::Transform> target;
  std::string soundName;
  engine::Event<> itemMoveToEvent;

  void AnimPlay(engine::Ref<engine::GameObject> targetGO) override;
  void Play() {}
  // Lets the taken item block raycasts again.
  void DragItemUnlock();
};

// A trigger that never starts the target's reaction: a reach puts the item into its action
// state and fires triggerEvent with the target; in continuous mode a moving check point drives
// the target's continuous reaction. No hit counts and no finish message.
class ItemActionTrigger4 : public ItemActionTrigger {
 public:
  static inline const std::string kDistanceLog = "distance:";
  static inline const std::string kTargetNameLog = "targetName:";
  static inline const std::string kContinuousDistanceLog = "距离";
  static inline const std::string kMoveLog = "移动距离";

  // Disarms the trigger, puts the item into its action state and reports target `index`.
  void ActionStart(int index);

 protected:
  void Update() override;

 private:
  // True when the frame's test ends at target `i`.
  bool Reach(int i, float d);
  bool Continuous(int i, float d, float moved);
};

}  // namespace game
