/*
 * Pins down the conventions that callers of the math code depend on: angles in degrees, Euler
 * angles read back from 0 up to 360, the order of rotations, and what damping and blending do at
 * their limits. Results of float arithmetic are compared with a tolerance, while a zero time step
 * must leave the value and the velocity exactly as they were.
 */
#include <gtest/gtest.h>

#include "platform/math.h"

#include <cmath>

using namespace engine;

TEST(Math, EulerRoundTripAndNormalisation) {
  struct Case {
    // A quaternion keeps no count of turns or sign, so -90 reads back as 270 and 450 as 90.
    Vec3 in, out;
  } cases[] = {{{0, 0, 90}, {0, 0, 90}}, {{0, 0, -90}, {0, 0, 270}},   {{0, 0, 450}, {0, 0, 90}},
               {{30, 0, 0}, {30, 0, 0}}, {{10, 20, 30}, {10, 20, 30}}, {{0, 45, 0}, {0, 45, 0}}};
  for (const auto& c : cases) {
    Vec3 e = Quat::Euler(c.in).ToEuler();
    EXPECT_NEAR(e.x, c.out.x, 1e-3) << c.in;
    EXPECT_NEAR(e.y, c.out.y, 1e-3) << c.in;
    EXPECT_NEAR(e.z, c.out.z, 1e-3) << c.in;
  }
}

TEST(Math, RotationOrderIsZThenXThenY) {
  // z first: (1,0,0) -> (0,1,0); then x by 90: (0,1,0) -> (0,0,1); then y by 90: (0,0,1) ->
  // (1,0,0).
  Vec3 v = Quat::Euler(90, 90, 90) * Vec3{1, 0, 0};
  EXPECT_NEAR(v.x, 1, 1e-5);
  EXPECT_NEAR(v.y, 0, 1e-5);
  EXPECT_NEAR(v.z, 0, 1e-5);
}

TEST(Math, AngleHelpers) {
  // From 350 to 10 the short way leads forward across 0, so the difference is 20 and not -340.
  EXPECT_FLOAT_EQ(mathf::DeltaAngle(350, 10), 20);
  EXPECT_FLOAT_EQ(mathf::DeltaAngle(10, 350), -20);
  EXPECT_FLOAT_EQ(mathf::NormalizeAngle(-30), 330);
  EXPECT_FLOAT_EQ(mathf::Repeat(-1, 3), 2);
  EXPECT_FLOAT_EQ(mathf::MoveTowardsAngle(350, 10, 5), 355);
}

TEST(Math, MatrixInverseUndoesTrs) {
  // The uneven scale matters: with an even one, undoing rotation and scale in the wrong order
  // would go unnoticed.
  Mat4 m = Mat4::TRS({3, -2, 1}, Quat::Euler(0, 0, 37), {2, 0.5f, 1});
  Vec3 p{1.5f, 4, 0};
  Vec3 back = m.Inverse().MultiplyPoint(m.MultiplyPoint(p));
  EXPECT_NEAR(back.x, p.x, 1e-4);
  EXPECT_NEAR(back.y, p.y, 1e-4);
}

TEST(Math, SmoothDampClosesInWithoutOvershoot) {
  struct Case {
    float from, to, maxSpeed;
    float after03, after1;  // values 0.3 s and 1 s in, by frames of 1/60 s
  };
  const Case cases[] = {
      {600, 100, HUGE_VALF, 303.5f, 104.9f},
      {-5, 5, HUGE_VALF, 0.93f, 4.90f},
      {0, 1000, 1000, 221.5f, 870.2f},  // capped at 1000 a second
  };
  for (const Case& c : cases) {
    // SmoothDamp keeps its velocity in v from call to call, so each case starts again from 0.
    float v = 0, x = c.from;
    float prevGap = std::fabs(c.to - c.from);
    for (int i = 1; i <= 60; ++i) {
      x = mathf::SmoothDamp(x, c.to, v, 0.3f, 1.0f / 60, c.maxSpeed);
      const float gap = std::fabs(c.to - x);
      EXPECT_LE(gap, prevGap) << "never moves away";
      // On the way down both sides are false only while x is above the target, so landing exactly
      // on it would fail too.
      EXPECT_EQ(c.to > c.from, x <= c.to) << "never overshoots";
      prevGap = gap;
      // Frame 18 at 1/60 s is 0.3 s; the loop ends at frame 60, which is 1 s.
      if (i == 18) {
        EXPECT_NEAR(x, c.after03, 0.05f);
      }
    }
    EXPECT_NEAR(x, c.after1, 0.05f);
  }
  float v = 3;
  EXPECT_EQ(mathf::SmoothDamp(7, 9, v, 0.3f, 0), 7) << "no time, no move";
  EXPECT_EQ(v, 3);
}

TEST(Math, SlerpTakesTheShortWayAndOnlyTheUnclampedFormGoesPastTheEnds) {
  const Quat from = Quat::Identity(), to = Quat::Euler(0, 0, 90);
  const Quat toNegated{-to.x, -to.y, -to.z, -to.w};  // the same rotation
  struct Case {
    Quat to;
    // At t = 1.5 the unclamped form reaches 1.5 * 90 = 135 and the clamped one stops at 90.
    float t, unclamped, clamped;  // z angles reached, signed
  } cases[] = {{to, 0.5f, 45, 45},        {to, 1.5f, 135, 90},        {to, -0.5f, -45, 0},
               {toNegated, 0.5f, 45, 45}, {toNegated, 1.5f, 135, 90}, {to, 1, 90, 90}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(mathf::DeltaAngle(0, Quat::SlerpUnclamped(from, c.to, c.t).ToEuler().z),
                c.unclamped, 1e-3);
    EXPECT_NEAR(mathf::DeltaAngle(0, Quat::Slerp(from, c.to, c.t).ToEuler().z), c.clamped, 1e-3);
  }
  // Nearly equal rotations blend linearly instead of dividing by almost nothing; still unit.
  const Quat near = Quat::SlerpUnclamped(from, Quat::Euler(0, 0, 0.01f), 0.5f);
  EXPECT_NEAR(Quat::Dot(near, near), 1, 1e-6);
  EXPECT_NEAR(mathf::DeltaAngle(0, near.ToEuler().z), 0.005f, 1e-3);
}
