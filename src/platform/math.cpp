/*
 * Implements rotations as quaternions, 4x4 transform matrices and the text form of the basic value
 * types. Angles are degrees at the interface and radians inside. Euler and ToEuler are a pair that
 * must agree on one rotation order, and both that order and the matrix built by TRS follow from
 * the convention that the right-hand factor of a product acts first. Several methods expect unit
 * quaternions and do not check for them.
 */
#include "platform/math.h"

namespace engine {

// A quaternion holds half the angle: 90 degrees about Y gives sin 45 and cos 45, that is (0,
// 0.707, 0, 0.707).
Quat Quat::AngleAxis(float deg, Vec3 axis) {
  Vec3 a = axis.Normalized();
  float h = deg * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

// Turns about Z first, then X, then Y, as the rightmost factor acts first. Changing the order here
// breaks ToEuler, whose formulas are derived from it.
Quat Quat::Euler(Vec3 deg) {
  Quat qx = AngleAxis(deg.x, {1, 0, 0});
  Quat qy = AngleAxis(deg.y, {0, 1, 0});
  Quat qz = AngleAxis(deg.z, {0, 0, 1});
  return qy * qx * qz;
}

// Builds just the rotation matrix entries it needs. For the order Y * X * Z, m12 is -sin x, m02
// and m22 are cos x times the sine and cosine of y, and m10 and m11 are cos x times those of z, so
// atan2 cancels the cos x.
Vec3 Quat::ToEuler() const {
  Quat q = Normalized();
  float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
  float m02 = 2 * (q.x * q.z + q.w * q.y);
  float m10 = 2 * (q.x * q.y + q.w * q.z);
  float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  float m20 = 2 * (q.x * q.z - q.w * q.y);
  float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
  // Rounding can push the value slightly past 1, where asin would return NaN.
  float sx = std::clamp(-m12, -1.0f, 1.0f);
  float ex = std::asin(sx);
  float ey, ez;
  // Within about a quarter degree of x = 90 or -90, cos x is too small for the divisions inside
  // atan2 to mean anything. There Y and Z turn about the same line, so z is set to 0 and y takes
  // the whole turn: Euler(90, 50, 20) reads back as (90, 30, 0).
  if (std::fabs(sx) < 0.99999f) {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    ey = std::atan2(-m20, m00);
    ez = 0;
  }
  return {mathf::NormalizeAngle(ex * kRad2Deg), mathf::NormalizeAngle(ey * kRad2Deg),
          mathf::NormalizeAngle(ez * kRad2Deg)};
}

// The product rotates by q first and then by this one, so swapping the factors changes the result.
// It is not normalized, so rounding builds up over long chains.
Quat Quat::operator*(const Quat& q) const {
  return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
          w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
}

// Gives q * v * inverse(q) with two cross products, which holds only for a unit quaternion. For 90
// degrees about Z and v = (1, 0, 0), t is (0, 1.414, 0), t * w adds (0, 1, 0) and the last cross
// product adds (-1, 0, 0), leaving (0, 1, 0).
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  // A quaternion of almost no length has no direction to keep, so it becomes no rotation instead
  // of dividing by zero.
  if (l < kEpsilon) return Identity();
  return {x / l, y / l, z / l, w / l};
}

// q and -q are the same rotation, hence the absolute value. The dot product is the cosine of half
// the angle, hence the doubling. Differences under roughly 0.16 degrees read as exactly 0.
float Quat::Angle(const Quat& a, const Quat& b) {
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

// Expects unit inputs, as their dot product is used as a cosine. A t outside 0..1 carries the turn
// on past either end.
Quat Quat::SlerpUnclamped(const Quat& a, const Quat& b0, float t) {
  Quat b = b0;
  float d = Dot(a, b);
  // Negating b keeps its rotation but makes the blend take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  Quat r;
  if (d > 0.9995f) {
    // Nearly the same rotation: the sine below would divide by almost nothing.
    r = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
         a.w + (b.w - a.w) * t};
  } else {
    float th = std::acos(d);
    float s = std::sin(th);
    // The weights keep the turning speed even: with d = 0.5 the angle th is 60 degrees, and t =
    // 0.5 gives both weights 0.5 / 0.866 = 0.577.
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    r = {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
  }
  // The linear blend above cuts across the arc and comes out slightly short, so the length is
  // restored here.
  return r.Normalized();
}

// Scales first, then rotates, then moves. Each of the first three columns is a rotated axis times
// its scale, and the fourth is the translation; the bottom row stays as Mat4 constructs it. r must
// have unit length, or the axes come out skewed.
Mat4 Mat4::TRS(Vec3 t, const Quat& r, Vec3 s) {
  Mat4 o;
  float xx = r.x * r.x, yy = r.y * r.y, zz = r.z * r.z;
  float xy = r.x * r.y, xz = r.x * r.z, yz = r.y * r.z;
  float wx = r.w * r.x, wy = r.w * r.y, wz = r.w * r.z;
  o.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
  o.at(1, 0) = 2 * (xy + wz) * s.x;
  o.at(2, 0) = 2 * (xz - wy) * s.x;
  o.at(0, 1) = 2 * (xy - wz) * s.y;
  o.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
  o.at(2, 1) = 2 * (yz + wx) * s.y;
  o.at(0, 2) = 2 * (xz + wy) * s.z;
  o.at(1, 2) = 2 * (yz - wx) * s.z;
  o.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
  o.at(0, 3) = t.x;
  o.at(1, 3) = t.y;
  o.at(2, 3) = t.z;
  return o;
}

Mat4 Mat4::operator*(const Mat4& b) const {
  Mat4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      for (int k = 0; k < 4; ++k)
        s += at(i, k) * b.at(k, j);
      r.at(i, j) = s;
    }
  return r;
}

// Fills inv with the adjugate, the transposed cofactors, then divides by the determinant. It makes
// no assumption about the bottom row, so it works for matrices other than those from TRS.
Mat4 Mat4::Inverse() const {
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands the determinant from cofactors already computed, so these four products are all it
  // costs.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Mat4 r;
  // A matrix that flattens space has no inverse, and the default-constructed Mat4 is returned
  // without notice. The limit is absolute: a scale of 0.00005 on all three axes gives a
  // determinant near 1.25e-13 and counts as flat too.
  if (std::fabs(det) < 1e-12f) return r;
  for (int i = 0; i < 16; ++i)
    r.m[i] = inv[i] / det;
  return r;
}

// These operators print at the stream's current precision, so close values can look equal in the
// text.
std::ostream& operator<<(std::ostream& os, const Vec2& v) {
  return os << "(" << v.x << ", " << v.y << ")";
}
std::ostream& operator<<(std::ostream& os, const Vec3& v) {
  return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
std::ostream& operator<<(std::ostream& os, const Color& c) {
  return os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
std::ostream& operator<<(std::ostream& os, const Rect& r) {
  return os << "(x:" << r.x << ", y:" << r.y << ", width:" << r.width << ", height:" << r.height
            << ")";
}

}  // namespace engine
