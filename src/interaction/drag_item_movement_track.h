// A draggable item bound to a track: a polyline of waypoints placed in the scene. While held it
// slides to the point of the track nearest the finger, and `value` tells which end of the track
// was reached last (0 the first waypoint, 1 the last), so that exercise games count a
// repetition each time it flips. Everything else is the drag core it shares with DragItem.
#pragma once

#include <string>
#include <vector>

#include "interaction/drag_item.h"

namespace game {

class DragItemMovementTrack : public DragItemCore {
 public:
  static inline const std::string kPickUpSound = "拿物品";
  static inline const std::string kIndexLog = "movePosIndex:";
  static constexpr double kMarkShowDelay = 2;

  engine::Ref<engine::Transform> movePosParent;
  std::vector<engine::Ref<engine::Transform>> movePosArray;
  int movePosIndex = 0;
  // Capture distance in UI units; negative: the item always follows.
  float maxDistance = 50;
  float value = 0;
  // The track items' own lock, apart from DragItem's.
  static inline bool oneItemDraging = false;

  DragItemMovementTrack() : DragItemCore("DragItemMovementTrack", oneItemDraging, kMarkShowDelay) {}

 protected:
  void Start() override;
  void FollowPointer(engine::Vec3 screen) override;
  void PickUpCue() override;
};

}  // namespace game
