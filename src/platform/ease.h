// Easing functions for tweens: the classic Penner set on normalised time, plus key-framed
// curves. Every function maps 0 to 0 and 1 to 1; back and elastic eases overshoot on the way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/registry.h"

namespace engine {

enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The ease a tween gets when none is named.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

struct EaseParams {
  float overshoot = kDefaultOvershoot;  // back eases
  float amplitude = 1;                  // elastic eases; below 1 counts as 1
  float period = 0;                     // elastic eases; 0 picks 0.3 (0.45 for InOutElastic)
};

// The eased value of normalised time t (0..1).
float EaseValue(Ease ease, float t, const EaseParams& params = {});

// Name of an ease as written in code ("OutQuad"); "?" for a value outside the enumeration.
const char* EaseName(Ease ease);

struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  bool operator==(const CurveKey&) const = default;
};

// A key-framed curve, evaluated by cubic Hermite segments between keys and held flat outside
// them. An empty curve is 0 everywhere.
class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys);
  // A straight line from (t0, v0) to (t1, v1).
  static Curve Line(float t0, float v0, float t1, float v1);

  float Evaluate(float time) const;
  const std::vector<CurveKey>& keys() const { return keys_; }
  void AddKey(CurveKey key);  // kept sorted by time
  bool empty() const { return keys_.empty(); }
  float startTime() const { return keys_.empty() ? 0 : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0 : keys_.back().time; }
  bool operator==(const Curve&) const = default;

 private:
  std::vector<CurveKey> keys_;
};

// Curves in data files: {"keys": [[time, value, inTangent, outTangent], ...]}.
template <>
struct FieldCodec<Curve> {
  static std::string TypeName() { return "Curve"; }
  static Json Save(const Curve& c);
  static void Load(Curve& c, const Json& j, LoadContext*);
  static void Remap(Curve&, const RefRemap&) {}
};

}  // namespace engine
