// Punches and shakes of a local position, rotation or scale: swings about the value the tween
// starts from, ending back on it. Neither has an end value to offset or swap.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/random.h"
#include "platform/tween_internal.h"

namespace engine {

using namespace tween_internal;

namespace {

// Swings between keypoints of falling strength, out along the punch and back past the rest
// value by the elasticity, smoothed within each swing.
Vec3 PunchOffset(Vec3 punch, int vibrato, float elasticity, float eased) {
  // Vibrato counts the peaks, and the keys run from 0 to n + 1 with rest at both ends. Vibrato 2
  // with elasticity 0.5 gives the keys 0, 1, -0.25, 0 over three segments of equal length.
  const int n = std::max(1, vibrato);
  const int segments = n + 1;
  auto key = [&](int k) -> float {
    if (k <= 0 || k >= segments) return 0;
    float strength = static_cast<float>(n + 1 - k) / static_cast<float>(n);
    // Odd keys lie along the punch and even ones against it, so the first peak has full strength
    // and an elasticity of 0 comes back to rest without crossing it.
    return (k & 1) ? strength : -strength * elasticity;
  };
  float s = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(segments);
  // At eased 1, s equals the segment count; holding the index to the last segment makes f 1 there,
  // which lands on the closing zero key.
  int i = std::min(static_cast<int>(s), segments - 1);
  float f = s - static_cast<float>(i);
  // Smoothstep: the slope is zero at both ends of a segment, so the motion turns at a peak without
  // a kink. An f of 0.25 becomes 0.15625.
  f = f * f * (3 - 2 * f);
  return punch * (key(i) + (key(i + 1) - key(i)) * f);
}

// Straight from offset to offset, from rest and back to it.
Vec3 ShakeOffset(const std::vector<Vec3>& offsets, float eased) {
  // With no offsets there is a single segment from rest to rest, so the result is zero and nothing
  // is read from the list.
  const int n = static_cast<int>(offsets.size());
  const int segments = n + 1;
  // Offsets sit at keys 1 to n, hence the index k - 1; key 0 and key n + 1 are rest.
  auto key = [&](int k) -> Vec3 { return k <= 0 || k > n ? Vec3{} : offsets[k - 1]; };
  float s = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(segments);
  int i = std::min(static_cast<int>(s), segments - 1);
  float f = s - static_cast<float>(i);
  return Vec3::Lerp(key(i), key(i + 1), f);
}

// For a punch the entry's end holds the punch vector itself, not a target value. Only the eased
// progress is read, so loops add no offset.
Vec3 Punched(const Entry& e, const Progress& p) {
  return LoadVec3(e.start) +
         PunchOffset(LoadVec3(e.end), static_cast<int>(e.kindParams[0]), e.kindParams[1], p.eased);
}
// Relies on PrepareShake having filled the points; the strength in the entry's end is already
// worked into them.
Vec3 Shaken(Entry& e, const Progress& p) {
  return LoadVec3(e.start) + ShakeOffset(e.EnsureExtras().points, p.eased);
}

Tween Punch(Kind kind, Transform& t, Vec3 punch, double duration, int vibrato, float elasticity) {
  NewTween n = CreateTransformTween(kind, t, punch, kTweenAll, duration);
  // The count is kept as a float among the kind's parameters and cast back to int in Punched.
  n.entry.kindParams[0] = static_cast<float>(std::max(1, vibrato));
  n.entry.kindParams[1] = std::clamp(elasticity, 0.0f, 1.0f);
  return n.handle;
}

Tween Shake(Kind kind, Transform& t, double duration, Vec3 strength, int vibrato, float randomness,
            bool fadeOut) {
  // The strength travels in the entry's end, where PrepareShake reads it. No offset is drawn yet,
  // and the randomness is stored as given because its range is applied there too.
  NewTween n = CreateTransformTween(kind, t, strength, kTweenAll, duration);
  n.entry.kindParams[0] = static_cast<float>(std::max(1, vibrato));
  n.entry.kindParams[1] = randomness;
  if (fadeOut) n.entry.flags |= kFadeOut;
  return n.handle;
}

}  // namespace

namespace tween_internal {

// Draws the offsets of a shake when it starts: each turns from the opposite of the one before by
// up to the randomness.
void PrepareShake(Entry& e) {
  Extras& extras = e.EnsureExtras();
  const int vibrato = std::max(1, static_cast<int>(e.kindParams[0]));
  // In degrees to either side: 0 swings exactly back and forth along one line, while 180 lets the
  // next offset point in any direction.
  const float spread = std::clamp(e.kindParams[1], 0.0f, 180.0f);
  const Vec3 strength = LoadVec3(e.end);
  // Replaces whatever an earlier run drew, so preparing the entry again gives a fresh shake.
  extras.points.assign(static_cast<std::size_t>(vibrato), Vec3{});
  float angle = random::Range(0.0f, 360.0f);
  for (int k = 0; k < vibrato; ++k) {
    // From an angle of 30 with a spread of 90, the next one falls between 120 and 300.
    if (k > 0) angle += 180 + random::Range(-spread, spread);
    // Vibrato 4 fades as 1, 0.75, 0.5, 0.25. The last offset is not zero; the final segment in
    // ShakeOffset brings the value back to rest.
    float fade =
        (e.flags & kFadeOut) ? static_cast<float>(vibrato - k) / static_cast<float>(vibrato) : 1;
    float a = angle * kDeg2Rad;
    // One angle serves three axes: y and z share the sine and so move together, each scaled by its
    // own strength. A strength of 0 keeps that axis still.
    extras.points[static_cast<std::size_t>(k)] =
        Vec3::Scale({std::cos(a), std::sin(a), std::sin(a)}, strength) * fade;
  }
}

bool WritePunchPosition(Entry& e, Tracked* target, const Progress& p) {
  TransformOf(target).set_localPosition(Punched(e, p));
  return true;
}

bool WritePunchRotation(Entry& e, Tracked* target, const Progress& p) {
  // The swing is added to the three Euler angles as numbers, and only the sum is turned into a
  // rotation.
  TransformOf(target).set_localRotation(Quat::Euler(Punched(e, p)));
  return true;
}

bool WritePunchScale(Entry& e, Tracked* target, const Progress& p) {
  TransformOf(target).set_localScale(Punched(e, p));
  return true;
}

bool WriteShakePosition(Entry& e, Tracked* target, const Progress& p) {
  TransformOf(target).set_localPosition(Shaken(e, p));
  return true;
}

bool WriteShakeRotation(Entry& e, Tracked* target, const Progress& p) {
  TransformOf(target).set_localRotation(Quat::Euler(Shaken(e, p)));
  return true;
}

bool WriteShakeScale(Entry& e, Tracked* target, const Progress& p) {
  TransformOf(target).set_localScale(Shaken(e, p));
  return true;
}

}  // namespace tween_internal

namespace tweens {

Tween PunchPosition(Transform& t, Vec3 punch, double duration, int vibrato, float elasticity) {
  return Punch(Kind::PunchPosition, t, punch, duration, vibrato, elasticity);
}
Tween PunchRotation(Transform& t, Vec3 punch, double duration, int vibrato, float elasticity) {
  return Punch(Kind::PunchRotation, t, punch, duration, vibrato, elasticity);
}
Tween PunchScale(Transform& t, Vec3 punch, double duration, int vibrato, float elasticity) {
  return Punch(Kind::PunchScale, t, punch, duration, vibrato, elasticity);
}
// The duration comes before the strength here, while the punches take their vector first.
Tween ShakePosition(Transform& t, double duration, Vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
  return Shake(Kind::ShakePosition, t, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakeRotation(Transform& t, double duration, Vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
  return Shake(Kind::ShakeRotation, t, duration, strength, vibrato, randomness, fadeOut);
}
Tween ShakeScale(Transform& t, double duration, Vec3 strength, int vibrato, float randomness,
                 bool fadeOut) {
  return Shake(Kind::ShakeScale, t, duration, strength, vibrato, randomness, fadeOut);
}

}  // namespace tweens
}  // namespace engine
