// Moves along a course other than a straight line: jumps (hops over the line to the end) and
// paths through waypoints at an even speed, straight or curved.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/tween_internal.h"

namespace engine {

using namespace tween_internal;

namespace {

// Height fraction of the hops at raw progress t: `count` parabolic arcs.
float HopHeight(float t, int count) {
  if (t <= 0 || t >= 1) return 0;
  float u = t * static_cast<float>(std::max(1, count));
  u -= std::floor(u);
  return 4 * u * (1 - u);
}

// kindParams: the height of the hops, and how many.
Vec3 JumpPoint(const Entry& e, const Progress& p) {
  const Vec3 from = LoadVec3(e.start), to = LoadVec3(e.end);
  Vec3 v = from + (to - from) * (p.loopOffset + p.eased);
  v.y += e.kindParams[0] * HopHeight(p.raw, static_cast<int>(e.kindParams[1]));
  return v;
}

Tween Jump(Kind kind, Transform& t, Vec3 end, float power, int count, double duration) {
  NewTween n = CreateTransformTween(kind, t, end, kTweenAll, duration);
  n.entry.kindParams[0] = power;
  n.entry.kindParams[1] = static_cast<float>(std::max(1, count));
  return n.handle;
}

// The point at fraction `eased` of the polyline's length.
Vec3 PathPoint(const Extras& extras, float eased) {
  const std::vector<Vec3>& s = extras.samples;
  const std::vector<float>& lengths = extras.lengths;
  if (s.empty()) return {};
  if (s.size() == 1) return s[0];
  float total = lengths.back();
  if (total <= 0) return eased >= 1 ? s.back() : s.front();
  float dist = std::clamp(eased, 0.0f, 1.0f) * total;
  auto hi = std::upper_bound(lengths.begin(), lengths.end(), dist);
  std::size_t i = hi == lengths.begin() ? 0 : static_cast<std::size_t>(hi - lengths.begin()) - 1;
  if (i >= s.size() - 1) return s.back();
  float seg = lengths[i + 1] - lengths[i];
  float f = seg > 0 ? (dist - lengths[i]) / seg : 1;
  return Vec3::Lerp(s[i], s[i + 1], f);
}

// Incremental loops carry on by the whole path's change per loop.
Vec3 PathPosition(Entry& e, const Progress& p) {
  const Extras& extras = e.EnsureExtras();
  Vec3 v = PathPoint(extras, p.eased);
  if (p.loopOffset != 0 && !extras.samples.empty())
    v += (extras.samples.back() - extras.samples.front()) * p.loopOffset;
  return v;
}

Tween Path(Kind kind, Transform& t, std::vector<Vec3> waypoints, double duration, PathType type) {
  NewTween n = CreateTransformTween(kind, t, {}, kTweenAll, duration);
  n.entry.EnsureExtras().points = std::move(waypoints);
  if (type == PathType::CatmullRom) n.entry.flags |= kCatmullRom;
  return n.handle;
}

}  // namespace

namespace tween_internal {

bool WriteJump(Entry& e, Tracked* target, const Progress& p) {
  TransformOf(target).set_position(JumpPoint(e, p));
  return true;
}

bool WriteLocalJump(Entry& e, Tracked* target, const Progress& p) {
  TransformOf(target).set_localPosition(JumpPoint(e, p));
  return true;
}

// The polyline from the start through the waypoints (offsets from the start when relative), and
// the distance along it at each sample.
void PreparePath(Entry& e) {
  Extras& extras = e.EnsureExtras();
  Vec3 origin = LoadVec3(e.start);
  std::vector<Vec3> pts;
  pts.reserve(extras.points.size() + 1);
  pts.push_back(origin);
  for (Vec3 w : extras.points)
    pts.push_back((e.flags & kRelative) ? origin + w : w);
  std::vector<Vec3>& samples = extras.samples;
  samples.clear();
  if ((e.flags & kCatmullRom) && pts.size() > 2) {
    constexpr int kSub = 16;
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
      Vec3 p1 = pts[i], p2 = pts[i + 1];
      Vec3 p0 = i > 0 ? pts[i - 1] : p1 * 2 - p2;
      Vec3 p3 = i + 2 < n ? pts[i + 2] : p2 * 2 - p1;
      for (int j = 0; j < kSub; ++j) {
        float t = static_cast<float>(j) / kSub, t2 = t * t, t3 = t2 * t;
        samples.push_back((p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
                           (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
                          0.5f);
      }
    }
    samples.push_back(pts.back());
  } else {
    samples = std::move(pts);
  }
  extras.lengths.assign(samples.size(), 0);
  for (std::size_t i = 1; i < samples.size(); ++i)
    extras.lengths[i] = extras.lengths[i - 1] + Vec3::Distance(samples[i - 1], samples[i]);
}

bool WritePath(Entry& e, Tracked* target, const Progress& p) {
  TransformOf(target).set_position(PathPosition(e, p));
  return true;
}

bool WriteLocalPath(Entry& e, Tracked* target, const Progress& p) {
  TransformOf(target).set_localPosition(PathPosition(e, p));
  return true;
}

}  // namespace tween_internal

namespace tweens {

Tween JumpTo(Transform& t, Vec3 end, float power, int count, double duration) {
  return Jump(Kind::Jump, t, end, power, count, duration);
}
Tween LocalJumpTo(Transform& t, Vec3 end, float power, int count, double duration) {
  return Jump(Kind::LocalJump, t, end, power, count, duration);
}
Tween PathTo(Transform& t, std::vector<Vec3> waypoints, double duration, PathType type) {
  return Path(Kind::Path, t, std::move(waypoints), duration, type);
}
Tween LocalPathTo(Transform& t, std::vector<Vec3> waypoints, double duration, PathType type) {
  return Path(Kind::LocalPath, t, std::move(waypoints), duration, type);
}

}  // namespace tweens
}  // namespace engine
