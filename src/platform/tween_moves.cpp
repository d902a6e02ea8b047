// Tweens of positions (world and local) and local scales, whole or by axis.
#include "platform/tween_internal.h"

namespace engine {

using namespace tween_internal;

namespace {

// The driven axes between the ends at progress k; the others stay as in `current`.
Vec3 LerpComponents(const Entry& e, Vec3 current, float k) {
  // Starting from the current value keeps the axes that aren't driven unchanged.
  float v[3] = {current.x, current.y, current.z};
  // Bit i of components drives axis i. From 2 to 6, k = 0.5 gives 4; k isn't clamped, so an
  // overshooting 1.5 gives 8.
  for (int i = 0; i < 3; ++i)
    if (e.components >> i & 1) v[i] = e.start[i] + (e.end[i] - e.start[i]) * k;
  return {v[0], v[1], v[2]};
}

// With every axis driven, the current value need not be read.
bool AllAxes(const Entry& e) {
  // Comparing under the mask ignores any other bits in components.
  constexpr unsigned kXYZ = kTweenX | kTweenY | kTweenZ;
  return (e.components & kXYZ) == kXYZ;
}

// Only the handle goes out, because the entry is sure to stay put only until the next tween
// update.
Tween Start(Kind kind, Transform& t, Vec3 end, unsigned components, double duration) {
  return CreateTransformTween(kind, t, end, components, duration).handle;
}

}  // namespace

namespace tween_internal {

// The empty vector is a mere placeholder, since all three axes get overwritten. Otherwise the
// position is read afresh on every write, so whatever else moves the free axes keeps its effect.
// The loop offset counts whole changes: from 0 to 10, an offset of 2 and an eased 0.5 give 25.
bool WritePosition(Entry& e, Tracked* target, const Progress& p) {
  Transform& t = TransformOf(target);
  t.set_position(LerpComponents(e, AllAxes(e) ? Vec3{} : t.position(), p.loopOffset + p.eased));
  return true;
}

// Goes through the local position for both the read and the write, so the free axes keep their
// local values, not their world ones.
bool WriteLocalPosition(Entry& e, Tracked* target, const Progress& p) {
  Transform& t = TransformOf(target);
  t.set_localPosition(
      LerpComponents(e, AllAxes(e) ? Vec3{} : t.localPosition(), p.loopOffset + p.eased));
  return true;
}

// Overshooting eases can carry the scale past its end value, since nothing limits it here.
bool WriteLocalScale(Entry& e, Tracked* target, const Progress& p) {
  Transform& t = TransformOf(target);
  t.set_localScale(LerpComponents(e, AllAxes(e) ? Vec3{} : t.localScale(), p.loopOffset + p.eased));
  return true;
}

}  // namespace tween_internal

namespace tweens {

// Only the end is stored here; the start values are read when the tween starts, unless From sets
// them earlier.
Tween MoveTo(Transform& t, Vec3 end, double duration) {
  return Start(Kind::Position, t, end, kTweenAll, duration);
}
// The zeros for the other axes are never written, as only the X bit is set.
Tween MoveXTo(Transform& t, float x, double duration) {
  return Start(Kind::Position, t, {x, 0, 0}, kTweenX, duration);
}
Tween MoveYTo(Transform& t, float y, double duration) {
  return Start(Kind::Position, t, {0, y, 0}, kTweenY, duration);
}
Tween MoveZTo(Transform& t, float z, double duration) {
  return Start(Kind::Position, t, {0, 0, z}, kTweenZ, duration);
}
Tween LocalMoveTo(Transform& t, Vec3 end, double duration) {
  return Start(Kind::LocalPosition, t, end, kTweenAll, duration);
}
Tween LocalMoveXTo(Transform& t, float x, double duration) {
  return Start(Kind::LocalPosition, t, {x, 0, 0}, kTweenX, duration);
}
Tween LocalMoveYTo(Transform& t, float y, double duration) {
  return Start(Kind::LocalPosition, t, {0, y, 0}, kTweenY, duration);
}
Tween LocalMoveZTo(Transform& t, float z, double duration) {
  return Start(Kind::LocalPosition, t, {0, 0, z}, kTweenZ, duration);
}

Tween ScaleTo(Transform& t, Vec3 end, double duration) {
  return Start(Kind::LocalScale, t, end, kTweenAll, duration);
}
// Each axis runs from its own start value, so an uneven scale becomes uniform only on reaching the
// end.
Tween ScaleTo(Transform& t, float uniform, double duration) {
  return Start(Kind::LocalScale, t, {uniform, uniform, uniform}, kTweenAll, duration);
}
Tween ScaleXTo(Transform& t, float x, double duration) {
  return Start(Kind::LocalScale, t, {x, 0, 0}, kTweenX, duration);
}
Tween ScaleYTo(Transform& t, float y, double duration) {
  return Start(Kind::LocalScale, t, {0, y, 0}, kTweenY, duration);
}
Tween ScaleZTo(Transform& t, float z, double duration) {
  return Start(Kind::LocalScale, t, {0, 0, z}, kTweenZ, duration);
}

}  // namespace tweens
}  // namespace engine
