// Target-side arrival reactions: when a held drag item reaches a target, the item's trigger
// calls AnimPlay of the reaction on the target, which takes the item over (its action state),
// animates it and hands it back with DragItem::ContinueCtrl.
#pragma once

#include <string>

#include "platform/engine.h"
#include "platform/ui_events.h"

namespace game {

class DragItemAnimLauncher : public engine::Behaviour {
 public:
  static constexpr double kHoldTime = 1;

  // Raised by a reaction when its step of the game is over; the base never raises it.
  engine::Event<> finEvent;

  // `targetGO` is the arriving item's object. The base freezes the item for a second.
  virtual void AnimPlay(engine::Ref<engine::GameObject> targetGO);
  // Puts the item into its action state; the object must carry a DragItem.
  virtual void DragItemActionStart(engine::Ref<engine::GameObject> targetGO);
  // The target's own hint, asked for by name by the trigger variants.
  virtual void ShowGuide() {}
};

}  // namespace game
