// Tweens of rotations: by Euler angles (the shortest way, or as plain numbers so that 360 degrees
// and more turn full circles) and to a world rotation.
#include "platform/tween_internal.h"

namespace engine {

using namespace tween_internal;

namespace {

Quat EulerTurn(const Entry& e, const Progress& p) {
  const Vec3 from = LoadVec3(e.start), to = LoadVec3(e.end), change = to - from;
  // The angles are interpolated as plain numbers: 0 to 720 passes 360 halfway and makes two full
  // turns.
  if (e.flags & kBeyond360) return Quat::Euler(from + change * (p.loopOffset + p.eased));
  // Each finished incremental loop moves both ends by the whole change, so with a loopOffset of 1
  // a turn from 0 to 90 plays from 90 to 180. Made into quaternions, the ends lose their full
  // turns: 0 to 360 does not move. Unclamped, so that an ease may overshoot the end.
  return Quat::SlerpUnclamped(Quat::Euler(from + change * p.loopOffset),
                              Quat::Euler(to + change * p.loopOffset), p.eased);
}

Tween StartEuler(Kind kind, Transform& t, Vec3 euler, double duration, RotateMode mode) {
  NewTween n = CreateTransformTween(kind, t, euler, kTweenAll, duration);
  if (mode == RotateMode::FastBeyond360) n.entry.flags |= kBeyond360;
  return n.handle;
}

}  // namespace

namespace tween_internal {

bool WriteRotation(Entry& e, Tracked* target, const Progress& p) {
  TransformOf(target).set_rotation(EulerTurn(e, p));
  return true;
}

bool WriteLocalRotation(Entry& e, Tracked* target, const Progress& p) {
  TransformOf(target).set_localRotation(EulerTurn(e, p));
  return true;
}

// The loop offset is not read, so each loop repeats the same turn.
bool WriteRotationQuat(Entry& e, Tracked* target, const Progress& p) {
  TransformOf(target).set_rotation(
      Quat::SlerpUnclamped(LoadQuat(e.start), LoadQuat(e.end), p.eased));
  return true;
}

}  // namespace tween_internal

namespace tweens {

Tween RotateTo(Transform& t, Vec3 euler, double duration, RotateMode mode) {
  return StartEuler(Kind::Rotation, t, euler, duration, mode);
}
Tween LocalRotateTo(Transform& t, Vec3 euler, double duration, RotateMode mode) {
  return StartEuler(Kind::LocalRotation, t, euler, duration, mode);
}
Tween TurnTo(Transform& t, Quat rotation, double duration) {
  // The creation call takes a Vec3 end, which can't hold a quaternion, so an empty one is passed
  // and the entry's end is written right after. Normalized, because slerp expects unit
  // quaternions.
  NewTween n = CreateTransformTween(Kind::RotationQuat, t, {}, kTweenAll, duration);
  StoreQuat(rotation.Normalized(), n.entry.end);
  return n.handle;
}

}  // namespace tweens
}  // namespace engine
