/*
 * Checks the two ways of shaping a value over time: the fixed ease functions and curves built from
 * keys. Eases are compared with a table of reference values, at both ends and for the effect of
 * their overshoot and period parameters. Curves are checked for interpolation between keys, for
 * holding the end values outside them, for key order, and for saving and loading through
 * FieldCodec.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/ease.h"

using namespace engine;

namespace {

// One row of the table below. For example, InQuad at 0.3 is 0.3 * 0.3 = 0.09, and OutQuad is its
// mirror image, 1 - 0.7 * 0.7 = 0.51.
struct EaseCase {
  Ease ease;
  std::array<float, 5> at;  // values at t = 0.1, 0.3, 0.5, 0.7, 0.9
};

// Reference values computed independently from the textbook formulas (back overshoot 1.70158,
// elastic period 0.3, 0.45 for the in-out form).
const EaseCase kEaseCases[] = {
    {Ease::Linear, {0.100000f, 0.300000f, 0.500000f, 0.700000f, 0.900000f}},
    {Ease::InSine, {0.012312f, 0.108993f, 0.292893f, 0.546010f, 0.843566f}},
    {Ease::OutSine, {0.156434f, 0.453990f, 0.707107f, 0.891007f, 0.987688f}},
    {Ease::InOutSine, {0.024472f, 0.206107f, 0.500000f, 0.793893f, 0.975528f}},
    {Ease::InQuad, {0.010000f, 0.090000f, 0.250000f, 0.490000f, 0.810000f}},
    {Ease::OutQuad, {0.190000f, 0.510000f, 0.750000f, 0.910000f, 0.990000f}},
    {Ease::InOutQuad, {0.020000f, 0.180000f, 0.500000f, 0.820000f, 0.980000f}},
    {Ease::InCubic, {0.001000f, 0.027000f, 0.125000f, 0.343000f, 0.729000f}},
    {Ease::OutCubic, {0.271000f, 0.657000f, 0.875000f, 0.973000f, 0.999000f}},
    {Ease::InOutCubic, {0.004000f, 0.108000f, 0.500000f, 0.892000f, 0.996000f}},
    {Ease::InQuart, {0.000100f, 0.008100f, 0.062500f, 0.240100f, 0.656100f}},
    {Ease::OutQuart, {0.343900f, 0.759900f, 0.937500f, 0.991900f, 0.999900f}},
    {Ease::InOutQuart, {0.000800f, 0.064800f, 0.500000f, 0.935200f, 0.999200f}},
    {Ease::InQuint, {0.000010f, 0.002430f, 0.031250f, 0.168070f, 0.590490f}},
    {Ease::OutQuint, {0.409510f, 0.831930f, 0.968750f, 0.997570f, 0.999990f}},
    {Ease::InOutQuint, {0.000160f, 0.038880f, 0.500000f, 0.961120f, 0.999840f}},
    {Ease::InExpo, {0.001953f, 0.007812f, 0.031250f, 0.125000f, 0.500000f}},
    {Ease::OutExpo, {0.500000f, 0.875000f, 0.968750f, 0.992188f, 0.998047f}},
    {Ease::InOutExpo, {0.001953f, 0.031250f, 0.500000f, 0.968750f, 0.998047f}},
    {Ease::InCirc, {0.005013f, 0.046061f, 0.133975f, 0.285857f, 0.564110f}},
    {Ease::OutCirc, {0.435890f, 0.714143f, 0.866025f, 0.953939f, 0.994987f}},
    {Ease::InOutCirc, {0.010102f, 0.100000f, 0.500000f, 0.900000f, 0.989898f}},
    {Ease::InElastic, {0.001953f, -0.003906f, -0.015625f, 0.125000f, -0.250000f}},
    {Ease::OutElastic, {1.250000f, 0.875000f, 1.015625f, 1.003906f, 0.998047f}},
    {Ease::InOutElastic, {0.000339f, 0.023939f, 0.500000f, 0.976061f, 0.999661f}},
    {Ease::InBack, {-0.014314f, -0.080200f, -0.087698f, 0.092868f, 0.591172f}},
    {Ease::OutBack, {0.408828f, 0.907132f, 1.087697f, 1.080200f, 1.014314f}},
    {Ease::InOutBack, {-0.037519f, -0.078833f, 0.500000f, 1.078833f, 1.037519f}},
    {Ease::InBounce, {0.011875f, 0.069375f, 0.234375f, 0.319375f, 0.924375f}},
    {Ease::OutBounce, {0.075625f, 0.680625f, 0.765625f, 0.930625f, 0.988125f}},
    {Ease::InOutBounce, {0.030000f, 0.045000f, 0.500000f, 0.955000f, 0.970000f}},
};

TEST(Ease, EveryEaseMatchesItsReferenceValuesAndEnds) {
  // Must keep the order of the columns in EaseCase::at, which are matched by index.
  const float ts[] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};
  for (const EaseCase& c : kEaseCases) {
    SCOPED_TRACE(EaseName(c.ease));
    // The ends are not in the table and some formulas miss them: 2^(10(t - 1)) for InExpo gives
    // about 0.00098 at 0, outside this tolerance, so the ends need exact handling.
    EXPECT_NEAR(EaseValue(c.ease, 0), 0, 1e-5);
    EXPECT_NEAR(EaseValue(c.ease, 1), 1, 1e-5);
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(EaseValue(c.ease, ts[i]), c.at[static_cast<std::size_t>(i)], 2e-5)
          << "t = " << ts[i];
  }
  // This relies on InOutBounce being the last enumerator and on values counting up from 0. An ease
  // added after it goes unnoticed until this line names the new last one.
  EXPECT_EQ(std::size(kEaseCases), static_cast<std::size_t>(Ease::InOutBounce) + 1)
      << "every ease has a row";
}

// By the textbook formula t * t * ((s + 1) * t - s), InBack at 0.3 is about -0.080 with the
// default overshoot and -0.162 with 3. OutElastic at 0.3 moves from 0.875 to 1.125 when the period
// doubles to 0.6.
TEST(Ease, OvershootAndElasticParametersChangeTheShape) {
  // A larger overshoot dips further before the start.
  EXPECT_LT(EaseValue(Ease::InBack, 0.3f, {3.0f, 1, 0}), EaseValue(Ease::InBack, 0.3f));
  // Overshoot 0 makes the back ease a plain cubic.
  EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, {0.0f, 1, 0}), 0.125f, 1e-6);
  // A longer elastic period swings less often: the value at 0.3 differs.
  EXPECT_GT(std::fabs(EaseValue(Ease::OutElastic, 0.3f, {kDefaultOvershoot, 1, 0.6f}) -
                      EaseValue(Ease::OutElastic, 0.3f)),
            1e-3);
}

TEST(Curve, EvaluatesHermiteSegmentsAndHoldsOutside) {
  Curve empty;
  // Without keys there is nothing to interpolate, and the result is 0.
  EXPECT_EQ(empty.Evaluate(0.5f), 0);

  Curve line = Curve::Line(0, 0, 2, 1);
  EXPECT_NEAR(line.Evaluate(1), 0.5f, 1e-6);
  // Outside the keys the nearest end value holds; extending the slope of 0.5 would give -0.5 here
  // and 1.5 at time 3.
  EXPECT_NEAR(line.Evaluate(-1), 0, 1e-6);
  EXPECT_NEAR(line.Evaluate(3), 1, 1e-6);

  // Flat tangents: a smooth step, 0.5 in the middle, slower near the keys than a line.
  Curve step({{0, 0, 0, 0}, {1, 1, 0, 0}});
  EXPECT_NEAR(step.Evaluate(0.5f), 0.5f, 1e-6);
  // With flat tangents the segment is 3t^2 - 2t^3: 0.1875 - 0.03125 = 0.15625, where a line would
  // give 0.25.
  EXPECT_NEAR(step.Evaluate(0.25f), 0.15625f, 1e-6);

  // Keys given out of order are sorted; added keys too.
  Curve c({{1, 10, 0, 0}, {0, 0, 0, 0}});
  c.AddKey({0.5f, 20, 0, 0});
  ASSERT_EQ(c.keys().size(), 3u);
  // At a key's own time its value comes back exactly, so no tolerance is used.
  EXPECT_EQ(c.Evaluate(0.5f), 20);
  EXPECT_EQ(c.keys().front().time, 0);
}

TEST(Curve, SurvivesADataRoundTrip) {
  // The first key has two different tangents, so a codec that swapped or dropped one would fail
  // the comparison.
  Curve c({{0, 0, 0, 2}, {0.5f, 1.5f, -1, -1}, {1, 1, 0, 0}});
  Curve back;
  FieldCodec<Curve>::Load(back, FieldCodec<Curve>::Save(c), nullptr);
  EXPECT_EQ(back, c);
  // Malformed data gives an empty curve, not a crash.
  FieldCodec<Curve>::Load(back, Json{{"keys", {1, "x", Json::array({0.5})}}}, nullptr);
  // The curve still held three keys from the load above, so this also shows that a failed load
  // does not keep the old ones.
  EXPECT_TRUE(back.empty());
}

}  // namespace
