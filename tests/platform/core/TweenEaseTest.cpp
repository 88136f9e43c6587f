/*
 * Checks the curves behind easedFraction(), which maps a time fraction to a share of the way. The
 * kEases table feeds both the parameterized end-point test and the monotonic sweep, while separate
 * tests pin down known points, the elastic overshoot and the fading shake. Sweeps sample 1000
 * steps, fine enough to catch a short dip or overshoot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Ease.h"

namespace {

struct EaseCase {
  Ease ease;
  const char* name;
  // Shake has 0 here, because it swings around the start and comes back to it.
  float end;  // value at t = 1
  bool monotonic;
};

// A new ease needs a row here to be covered by the end-point and monotonic tests.
const EaseCase kEases[] = {
    {Ease::Linear, "Linear", 1.0f, true},     {Ease::InOutSine, "InOutSine", 1.0f, true},
    {Ease::OutQuad, "OutQuad", 1.0f, true},   {Ease::OutElastic, "OutElastic", 1.0f, false},
    {Ease::OutQuint, "OutQuint", 1.0f, true}, {Ease::InOutQuint, "InOutQuint", 1.0f, true},
    {Ease::OutExpo, "OutExpo", 1.0f, true},   {Ease::Shake, "Shake", 0.0f, false},
};

class EaseCurve : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurve, StartsAndEndsExactlyAndClampsOutsideTheDuration) {
  const EaseCase& c = GetParam();
  // Exact comparison on purpose: a tween can only land on its exact end value if the curve does
  // not miss 0 or 1 by a rounding. NaN counts as not started and gives 0.
  EXPECT_EQ(easedFraction(c.ease, 0.0f), 0.0f);
  EXPECT_EQ(easedFraction(c.ease, 1.0f), c.end);
  EXPECT_EQ(easedFraction(c.ease, -0.5f), 0.0f);
  EXPECT_EQ(easedFraction(c.ease, 3.0f), c.end);
  EXPECT_EQ(easedFraction(c.ease, NAN), 0.0f);
}

TEST(Ease, MonotonicCurvesNeverTurnBackNorLeaveTheRange) {
  for (const EaseCase& c : kEases) {
    if (!c.monotonic) continue;
    // Starting at 0 also makes the first sample prove that the curve does not dip below the range.
    float previous = 0.0f;
    for (int i = 1; i <= 1000; ++i) {
      const float v = easedFraction(c.ease, static_cast<float>(i) / 1000.0f);
      ASSERT_GE(v, previous) << c.name << " at t = " << i / 1000.0;
      ASSERT_LE(v, 1.0f) << c.name;
      previous = v;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ease, EaseCurve, ::testing::ValuesIn(kEases),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(Ease, KnownPointsOfEachCurve) {
  const float pi = std::numbers::pi_v<float>;
  struct Point {
    Ease ease;
    float t;
    float expected;
  } points[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InOutSine, 0.25f, (1.0f - std::cos(pi / 4.0f)) / 2.0f},
      {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::OutQuint, 0.5f, 1.0f - 1.0f / 32.0f},
      {Ease::InOutQuint, 0.25f, 1.0f / 64.0f},
      {Ease::InOutQuint, 0.5f, 0.5f},
      {Ease::InOutQuint, 0.75f, 1.0f - 1.0f / 64.0f},
      {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
      {Ease::OutElastic, 0.1f, 1.0f + 0.5f * std::sin(0.25f * 2.0f * pi / 3.0f)},
      {Ease::Shake, 1.0f / 12.0f, std::sin(pi / 2.0f) * (11.0f / 12.0f)},
      {Ease::Shake, 0.25f, std::sin(1.5f * pi) * 0.75f},
  };
  // Shake follows sin(6πt) · (1 − t): at t = 1/12 the sine peaks at 1 and the envelope leaves
  // 11/12; at t = 0.25 the sine is -1, giving -0.75.
  for (const Point& p : points) {
    EXPECT_NEAR(easedFraction(p.ease, p.t), p.expected, 1e-5f) << static_cast<int>(p.ease) << " at " << p.t;
  }
}

TEST(Ease, OutElasticOvershootsThenSettlesOnTheTarget) {
  float highest = 0.0f;
  for (int i = 0; i <= 1000; ++i)
    highest = std::max(highest, easedFraction(Ease::OutElastic, static_cast<float>(i) / 1000.0f));
  EXPECT_GT(highest, 1.3f);
  EXPECT_NEAR(easedFraction(Ease::OutElastic, 0.9f), 1.0f, 0.01f);
}

TEST(Ease, ShakeSwingsBothWaysWithinAFadingEnvelope) {
  float lowest = 0.0f;
  float highest = 0.0f;
  int signChanges = 0;
  float previous = 0.0f;
  for (int i = 1; i < 1000; ++i) {
    const float t = static_cast<float>(i) / 1000.0f;
    const float v = easedFraction(Ease::Shake, t);
    ASSERT_LE(std::abs(v), 1.0f - t + 1e-6f) << "at t = " << t;
    // A previous value of 0 has no sign to compare, so the first sample is skipped. Three swings
    // make six half-waves, with five crossings between them.
    if (previous != 0.0f && (v < 0.0f) != (previous < 0.0f)) ++signChanges;
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    previous = v;
  }
  EXPECT_GT(highest, 0.8f);
  EXPECT_LT(lowest, -0.6f);
  EXPECT_EQ(signChanges, 5);  // three full swings
}

}  // namespace
