// Value types of the engine: vectors, colours, rectangles, rotations and the matrices transforms
// need. Angles are in degrees unless a name says otherwise.
#pragma once

#include <algorithm>
#include <cmath>
#include <ostream>

namespace engine {

// kDeg2Rad and kRad2Deg are derived from this value, so the degree-based functions below agree on
// one precision of pi.
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// Length below which a vector counts as having no direction. It is absolute, not relative, so a
// very short vector such as (0.000005, 0) normalises to zero.
inline constexpr float kEpsilon = 1e-5f;

struct Vec3;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { return *this = *this + o; }
  Vec2& operator-=(Vec2 o) { return *this = *this - o; }
  Vec2& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec2& o) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SqrLength() const { return x * x + y * y; }
  // The result has length 1 or is exactly zero. Dividing by a length near zero would give
  // infinities or NaN, so callers that need a direction must handle the zero vector.
  Vec2 Normalized() const {
    float l = Length();
    return l > kEpsilon ? *this / l : Vec2{};
  }
  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
  // t is not clamped here, unlike in mathf::Lerp: t = 1.5 lands half the distance beyond b.
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vec2 Zero() { return {0, 0}; }
  static constexpr Vec2 One() { return {1, 1}; }
  // Signed angle from a to b in degrees, counter-clockwise positive.
  static float SignedAngle(Vec2 a, Vec2 b) {
    // The cross product goes in as the sine and the dot product as the cosine, so neither vector
    // has to be normalised. From (1, 0) to (0, 2) this is atan2(2, 0), which gives 90; swapping
    // the arguments gives -90.
    return std::atan2(a.x * b.y - a.y * b.x, Dot(a, b)) * kRad2Deg;
  }
  static float Angle(Vec2 a, Vec2 b) { return std::fabs(SignedAngle(a, b)); }
  static Vec2 MoveTowards(Vec2 cur, Vec2 target, float maxDelta) {
    Vec2 d = target - cur;
    float l = d.Length();
    // Returning target itself makes repeated steps end exactly on it, and the second test keeps
    // the division below away from a zero length. From (0, 0) to (3, 4) with maxDelta 2, l is 5
    // and the step ends at (1.2, 1.6).
    if (l <= maxDelta || l < kEpsilon) return target;
    return cur + d / l * maxDelta;
  }
  // Only declared here because Vec3 is still incomplete; the body follows once Vec3 is defined and
  // sets z to 0.
  inline operator Vec3() const;  // NOLINT: the engine converts 2- and 3-vectors freely
};
constexpr Vec2 operator*(float s, Vec2 v) {
  return v * s;
}

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  Vec3& operator-=(Vec3 o) { return *this = *this - o; }
  Vec3& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const Vec3& o) const = default;
  // There is no range check: an index other than 0 or 1 selects z.
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrLength() const { return x * x + y * y + z * z; }
  Vec3 Normalized() const {
    float l = Length();
    return l > kEpsilon ? *this / l : Vec3{};
  }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order of the arguments sets the sign: Cross(Right(), Up()) is (0, 0, 1), which is
  // Forward(), and swapping them gives its negative.
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vec3 MoveTowards(Vec3 cur, Vec3 target, float maxDelta) {
    Vec3 d = target - cur;
    float l = d.Length();
    if (l <= maxDelta || l < kEpsilon) return target;
    return cur + d / l * maxDelta;
  }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Right() { return {1, 0, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
  constexpr Vec2 xy() const { return {x, y}; }
  // The conversion is implicit, so a Vec3 handed to a function taking Vec2 loses z without a cast
  // at the call.
  operator Vec2() const { return {x, y}; }  // NOLINT: dropping z as the engine does
};
constexpr Vec3 operator*(float s, Vec3 v) {
  return v * s;
}
inline Vec2::operator Vec3() const {
  return {x, y, 0};
}

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vec4& o) const = default;
};

struct Color {
  // A default Color is opaque white, while a default Color32 is black with zero alpha, so the two
  // defaults do not convert into each other.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color& o) const = default;
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Alpha is scaled along with the other channels, so multiplying by 0.5 also halves the opacity;
  // use WithAlpha afterwards to keep it.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  // Channels may leave 0..1 here and in the other operators; they are brought back into range only
  // when Color32::From converts them.
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color Lerp(Color x, Color y, float t) { return x + (y - x) * t; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
};

// 8-bit colour, as pixels are stored.
struct Color32 {
  unsigned char r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32& o) const = default;
  // Clamping comes before scaling because a value outside 0..255 would not fit the byte. Rounding
  // to nearest turns 0.5 into 127.5 and then 128, and lets a byte survive the trip through ToColor
  // and back.
  static Color32 From(const Color& c) {
    auto q = [](float v) {
      return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
  }
  constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// Axis-aligned rectangle given by its minimum corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr bool operator==(const Rect& o) const = default;
  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + width, y + height}; }
  constexpr Vec2 size() const { return {width, height}; }
  constexpr Vec2 center() const { return {x + width / 2, y + height / 2}; }
  // The minimum edges are inside and the maximum edges outside, so a point on the border shared by
  // two adjacent rectangles belongs to just one of them. A rectangle with zero or negative width
  // or height contains nothing.
  constexpr bool Contains(Vec2 p) const {
    return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
  }
  // The comparisons are strict, so rectangles that merely share an edge do not overlap.
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
  }
  // The corners are not sorted: MinMax(2, 3, 5, 7) has size 3 by 4, but passing x1 below x0 gives
  // a negative width.
  static constexpr Rect MinMax(float x0, float y0, float x1, float y1) {
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

namespace mathf {
// lo must not be greater than hi, as std::clamp is undefined for a reversed range; this holds for
// the int overload too.
inline float Clamp(float v, float lo, float hi) {
  return std::clamp(v, lo, hi);
}
inline int Clamp(int v, int lo, int hi) {
  return std::clamp(v, lo, hi);
}
inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
// The test for equal ends avoids dividing by zero. Descending ranges work as well: for a = 20, b =
// 10, v = 15 it computes -5 / -10 and gives 0.5.
inline float InverseLerp(float a, float b, float v) {
  return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
// The tolerance grows with the larger magnitude, and the second term is a floor of about 9.5e-7 so
// that values near zero can still match. Around 1000 the tolerance is about 0.001.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) <
         std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8);
}
// Wraps t into [0, length).
inline float Repeat(float t, float length) {
  // floor rounds toward minus infinity, so negative input wraps upward: Repeat(-30, 360) is -30 +
  // 360 = 330. The clamp catches rounding that strays outside the range. length must be positive.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Folds a sawtooth of twice the length into a triangle wave: PingPong(5, 3) first wraps 5 within
// 6, then returns 3 - |5 - 3| = 1.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2);
  return length - std::fabs(t - length);
}
// Shortest signed difference between two angles, in (-180, 180].
inline float DeltaAngle(float current, float target) {
  // After wrapping, anything above a half turn is shorter the other way round: from 10 to 350 the
  // wrapped value is 340, which becomes -20. Exactly 180 stays positive.
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
// The result is not wrapped again: halfway from 350 to 10 is 360, not 0.
inline float LerpAngle(float a, float b, float t) {
  return a + DeltaAngle(a, b) * Clamp01(t);
}
inline float MoveTowards(float cur, float target, float maxDelta) {
  // The distance test comes first so that a step never passes the target. A negative maxDelta
  // moves away from it.
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
inline float MoveTowardsAngle(float cur, float target, float maxDelta) {
  float d = DeltaAngle(cur, target);
  if (-maxDelta < d && d < maxDelta) return target;
  // Steps toward cur + d, the turn of the target nearest to cur, rather than the raw target. From
  // 350 to 10 with maxDelta 5, d is 20 and the result is 355; aiming at 10 directly would turn the
  // long way.
  return MoveTowards(cur, cur + d, maxDelta);
}
// Angle normalised into [0, 360).
inline float NormalizeAngle(float a) {
  // fmod keeps the sign of a, so -30 needs a full turn added to become 330. A tiny negative value
  // plus 360 can round to 360 itself, which the last check brings back to 0.
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
// Zero counts as positive, so the result is never 0.
inline int Sign(float v) {
  return v >= 0 ? 1 : -1;
}
}  // namespace mathf

// Unit quaternion. Euler angles are applied z first, then x, then y (the engine's order).
struct Quat {
  // The default value is the identity rotation, not an all-zero quaternion.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr bool operator==(const Quat& o) const = default;
  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  static Quat AngleAxis(float deg, Vec3 axis);
  static Quat Euler(Vec3 deg);
  static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
  Vec3 ToEuler() const;  // each component in [0, 360)
  Quat operator*(const Quat& q) const;
  Vec3 operator*(Vec3 v) const;
  // Negating the vector part inverts the rotation only while the quaternion has unit length;
  // normalise first if it may have drifted.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  static float Dot(const Quat& a, const Quat& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  static float Angle(const Quat& a, const Quat& b);
  // The shorter way from a to b, normalised; t outside 0..1 carries on past the ends (overshooting
  // eases rely on it).
  static Quat SlerpUnclamped(const Quat& a, const Quat& b, float t);
  static Quat Slerp(const Quat& a, const Quat& b, float t) {
    return SlerpUnclamped(a, b, mathf::Clamp01(t));
  }
};

// Column-major 4x4 matrix, enough for translate-rotate-scale chains.
struct Mat4 {
  // A default matrix is the identity, which is what Identity() relies on when it returns an empty
  // initialiser.
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Columns lie one after another, so at(0, 3), the x translation read by MultiplyPoint, is m[12].
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }
  static Mat4 Identity() { return {}; }
  static Mat4 TRS(Vec3 t, const Quat& r, Vec3 s);
  Mat4 operator*(const Mat4& o) const;
  // Treats p as having a fourth component of 1, so the last column is added as translation. The
  // bottom row is not read and there is no perspective divide.
  Vec3 MultiplyPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
  }
  // Leaves out the translation column, so directions and offsets are rotated and scaled but not
  // moved.
  Vec3 MultiplyVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
            at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
  }
  Mat4 Inverse() const;  // general inverse; a singular matrix gives the identity
};

std::ostream& operator<<(std::ostream& os, const Vec2& v);
std::ostream& operator<<(std::ostream& os, const Vec3& v);
std::ostream& operator<<(std::ostream& os, const Color& c);
std::ostream& operator<<(std::ostream& os, const Rect& r);

}  // namespace engine

namespace engine::mathf {
// Moves `current` toward `target` as a critically damped spring that gets there in about
// `smoothTime` seconds, never overshooting; `velocity` carries the speed from one call to the
// next. `maxSpeed` caps the speed. A step of no time changes nothing.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime, float maxSpeed = HUGE_VALF) {
  // Written as a negated comparison so that a NaN step also returns here, leaving velocity
  // untouched.
  if (!(deltaTime > 0)) return current;
  // The lower bound keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float maxChange = maxSpeed * smoothTime;
  // Capping the distance the spring sees caps its speed. With maxSpeed 10 and smoothTime 0.5 it
  // aims at most 5 units ahead, so goal may lie short of target.
  const float change = std::clamp(current - target, -maxChange, maxChange);
  const float goal = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  // temp must be computed from the old velocity before this line. From 0 to 10 at rest, with
  // smoothTime 1 and a step of 0.5, temp is -10, velocity becomes about 7.37 and out about 2.63.
  velocity = (velocity - omega * temp) * decay;
  float out = goal + (change + temp) * decay;
  // Covers both directions: a rising value is stopped once past target, a falling one once at or
  // below it. Clearing velocity keeps the next call from carrying on past the target.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}
}  // namespace engine::mathf
