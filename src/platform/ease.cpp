/*
 * Computes eased values from normalised time and evaluates key-framed curves. EaseValue picks a
 * formula by ease and hands the bounce and elastic ones to the helpers above it; it does not clamp
 * its time. Curve keeps its keys sorted by time, which Evaluate's binary search depends on, and
 * the codec rebuilds a curve through the same sorting constructor.
 */
#include "platform/ease.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/math.h"

namespace engine {

namespace {

constexpr float kHalfPi = kPi / 2;
constexpr float kTwoPi = kPi * 2;

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The phase shift of an elastic swing; an amplitude below 1 is raised to 1.
float ElasticShift(float& a, float p) {
  // The amplitude is changed in the caller as well, which goes on to multiply by it. asin(1 / a)
  // has no value for a below 1; at a = 1 it is a quarter turn, hence p / 4.
  if (a < 1) {
    a = 1;
    return p / 4;
  }
  return p / kTwoPi * std::asin(1 / a);
}

// Elastic oscillation of the in-form at time t (0..1) with the given amplitude and period.
float InElastic(float t, float a, float p) {
  // The ends are returned exactly, because the damped sine is still about a thousandth in size at
  // the far end of its swing.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float s = ElasticShift(a, p);
  t -= 1;
  // At the end t is 0 and the sine is -1 / a, so the product comes to exactly 1 whatever the
  // amplitude; that is what the shift s is for.
  return -(a * std::exp2(10 * t) * std::sin((t - s) * kTwoPi / p));
}

float OutElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float s = ElasticShift(a, p);
  return a * std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / p) + 1;
}

float InOutElastic(float t, float a, float p) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float s = ElasticShift(a, p);
  // Time now runs from -1 to 1. Both halves give 0.5 at the middle, so they join without a jump.
  t = t * 2 - 1;
  if (t < 0) return -0.5f * (a * std::exp2(10 * t) * std::sin((t - s) * kTwoPi / p));
  return a * std::exp2(-10 * t) * std::sin((t - s) * kTwoPi / p) * 0.5f + 1;
}

}  // namespace

float EaseValue(Ease ease, float t, const EaseParams& params) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      if (t < 0.5f) return 2 * t * t;
      // The second half mirrors the first: t = 0.75 becomes 0.25 and gives 1 - 2 * 0.0625 = 0.875.
      t = 1 - t;
      return 1 - 2 * t * t;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      t -= 1;
      return t * t * t + 1;
    case Ease::InOutCubic:
      if (t < 0.5f) return 4 * t * t * t;
      // Maps the second half to -1..0, as the quartic and quintic cases do too. t = 0.75 becomes
      // -0.5 and gives 0.5 * -0.125 + 1 = 0.9375.
      t = 2 * t - 2;
      return 0.5f * t * t * t + 1;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      t -= 1;
      // An even power of the negative t is positive, so it is subtracted from 1; the odd powers
      // are added.
      return 1 - t * t * t * t;
    case Ease::InOutQuart:
      if (t < 0.5f) return 8 * t * t * t * t;
      t = 2 * t - 2;
      return 1 - 0.5f * t * t * t * t;
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint:
      t -= 1;
      return t * t * t * t * t + 1;
    case Ease::InOutQuint:
      if (t < 0.5f) return 16 * t * t * t * t * t;
      t = 2 * t - 2;
      return 0.5f * t * t * t * t * t + 1;
    case Ease::InExpo:
      // The power of two is still 1/1024 at t = 0, so the start is set to 0 by hand; the other
      // exponential eases fix their ends likewise.
      return t <= 0 ? 0 : std::exp2(10 * (t - 1));
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      if (t < 0.5f) return 0.5f * std::exp2(20 * t - 10);
      return 1 - 0.5f * std::exp2(-20 * t + 10);
    case Ease::InCirc:
      // Keeps the root from giving NaN when t lands slightly past 1.
      return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case Ease::OutCirc:
      t -= 1;
      return std::sqrt(std::max(0.0f, 1 - t * t));
    case Ease::InOutCirc:
      if (t < 0.5f) return 0.5f * (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t)));
      t = 2 * t - 2;
      return 0.5f * (std::sqrt(std::max(0.0f, 1 - t * t)) + 1);
    case Ease::InElastic:
      return InElastic(t, params.amplitude, params.period > 0 ? params.period : 0.3f);
    case Ease::OutElastic:
      return OutElastic(t, params.amplitude, params.period > 0 ? params.period : 0.3f);
    case Ease::InOutElastic:
      return InOutElastic(t, params.amplitude, params.period > 0 ? params.period : 0.45f);
    case Ease::InBack: {
      float s = params.overshoot;
      // Negative while t is below s / (s + 1), about 0.63 with the default overshoot: t = 0.4
      // gives 0.16 * (1.081 - 1.702), about -0.1. OutBack is the mirror image and rises to about
      // 1.1 at t = 0.6.
      return t * t * ((s + 1) * t - s);
    }
    case Ease::OutBack: {
      float s = params.overshoot;
      t -= 1;
      return t * t * ((s + 1) * t + s) + 1;
    }
    case Ease::InOutBack: {
      // The classic form widens the overshoot so that each half overshoots as much as InBack.
      float s = params.overshoot * 1.525f;
      t *= 2;
      if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
      t -= 2;
      return 0.5f * (t * t * ((s + 1) * t + s) + 2);
    }
    case Ease::InBounce:
      // The in-form is the out-form turned round in both time and value.
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return 0.5f * (1 - OutBounce(1 - 2 * t));
      return 0.5f * OutBounce(2 * t - 1) + 0.5f;
  }
  // Reached only by a value outside the enumeration, which then acts as Linear.
  return t;
}

const char* EaseName(Ease ease) {
  // Indexed by the enumerator's value, so the names must stay in the order of the Ease
  // enumeration.
  static constexpr const char* kNames[] = {
      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",    "OutQuad",
      "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",   "OutQuart",
      "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",    "OutExpo",
      "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic", "OutElastic",
      "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",  "OutBounce",
      "InOutBounce"};
  auto i = static_cast<std::size_t>(ease);
  return i < std::size(kNames) ? kNames[i] : "?";
}

// ---- Curves ---------------------------------------------------------------------------------

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  // Stable, so keys that share a time keep the order given; such a pair makes a step in the curve.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Line(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero. With both tangents equal to the slope, the cubic between the
  // keys is a straight line.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

void Curve::AddKey(CurveKey key) {
  // Inserts after keys of the same time, matching the constructor's stable order.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const CurveKey& k) { return t < k.time; });
  keys_.insert(at, key);
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The tests above leave time strictly between the first and last key, so hi has a key before it
  // and is not the end. At a step inside the curve the later of the equal keys wins.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& b = *hi;
  const CurveKey& a = *(hi - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are per unit of time while s runs from 0 to 1, hence the factor dt. From (0, 0) to
  // (2, 10) with flat tangents, time 0.5 gives s = 0.25, h01 = 0.15625 and a value of 1.5625.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

Json FieldCodec<Curve>::Save(const Curve& c) {
  Json keys = Json::array();
  for (const CurveKey& k : c.keys())
    keys.push_back(Json::array({k.time, k.value, k.inTangent, k.outTangent}));
  return Json{{"keys", keys}};
}

void FieldCodec<Curve>::Load(Curve& c, const Json& j, LoadContext*) {
  std::vector<CurveKey> keys;
  if (j.is_object() && j.contains("keys") && j["keys"].is_array()) {
    for (const Json& k : j["keys"]) {
      // A key needs at least a time and a value; missing tangents, like entries that are not
      // numbers, read as 0.
      if (!k.is_array() || k.size() < 2) continue;
      CurveKey key;
      auto num = [&](std::size_t i) {
        return i < k.size() && k[i].is_number() ? FloatNumber(k[i]) : 0.0f;
      };
      key.time = num(0);
      key.value = num(1);
      key.inTangent = num(2);
      key.outTangent = num(3);
      keys.push_back(key);
    }
  }
  // Replaces the old curve even when no keys were read, so malformed data gives an empty curve.
  // The keys may come in any order.
  c = Curve(std::move(keys));
}

}  // namespace engine
