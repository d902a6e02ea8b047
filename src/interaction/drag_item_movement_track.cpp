#include "interaction/drag_item_movement_track.h"

#include <limits>

#include "core/array_tools.h"
#include "core/coordinate_conversion.h"
#include "core/my_play_sound.h"
#include "core/object_tools.h"
#include "interaction/item_action_trigger.h"
#include "platform/log.h"

namespace game {

namespace {
using engine::Ref;
using engine::Vec3;

// Where the projection of `p` falls on the line through a and b, in the x-y plane: 0 at a,
// 1 at b, beyond them outside the segment.
float ProjectionParameter(Vec3 p, Vec3 a, Vec3 b) {
  const engine::Vec2 ab = b.xy() - a.xy();
  const float len2 = ab.SqrLength();
  if (len2 <= 0) return 0;
  return engine::Vec2::Dot(p.xy() - a.xy(), ab) / len2;
}
}  // namespace

void DragItemMovementTrack::Start() {
  if (movePosArray.empty() && movePosParent)
    movePosArray = MethodExtensionForTransform::GetAllChild(*movePosParent);
  DragItemCore::Start();
}

void DragItemMovementTrack::PickUpCue() {
  MyPlaySound::Play(kPickUpSound);
}

void DragItemMovementTrack::FollowPointer(Vec3 screen) {
  const Vec3 p = CoordinateConversion::Screen2World(screen);
  const int n = static_cast<int>(movePosArray.size());
  float best = std::numeric_limits<float>::max();
  Vec3 a;
  Vec3 b;
  bool found = false;
  // The window of segments moves with the index during the scan: several segments forward in a
  // frame, at most one back.
  for (int s = 0; s + 1 < n; ++s) {
    if (s < movePosIndex - 1 || s > movePosIndex + 1) continue;
    if (!movePosArray[s] || !movePosArray[s + 1]) continue;
    const Vec3 from = movePosArray[s]->position();
    const Vec3 to = movePosArray[s + 1]->position();
    const float d = MathVector3::PointToLineDistanceSegment(p, from, to);
    if (d < best) {
      best = d;
      movePosIndex = s;
      a = from;
      b = to;
      found = true;
    }
  }
  if (!found) return;
  if (maxDistance >= 0 && !(best < maxDistance * CoordinateConversion::UIDistance2World)) return;
  PlaceAt(MathVector3::ProjectionOnLineSegment(p, a, b));
  engine::log::Info(kIndexLog + std::to_string(movePosIndex));
  // An end counts once the finger is at or past it, so a track of one segment has two ends.
  const float t = ProjectionParameter(p, a, b);
  if (movePosIndex == 0 && t <= 0)
    value = 0;
  else if (movePosIndex == n - 2 && t >= 1)
    value = 1;
}

static const auto kRegDragItemMovementTrack =
    RegisterDragCore<DragItemMovementTrack>("DragItemMovementTrack")
        .Field("movePosParent", &DragItemMovementTrack::movePosParent)
        .Field("movePosArray", &DragItemMovementTrack::movePosArray)
        .Field("movePosIndex", &DragItemMovementTrack::movePosIndex)
        .Field("maxDistance", &DragItemMovementTrack::maxDistance)
        .Field("value", &DragItemMovementTrack::value);

}  // namespace game
