// The easing curves: the mapping of Functions values, the ends of every curve, and the points
// that tell this project's forms apart from other published variants.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "timing/Easings.h"

namespace {

using F = Easings::Functions;
using Curve = float (*)(float);

// In the order of the Functions values.
const std::vector<Curve> kCurves = {
    Easings::Linear,
    Easings::QuadraticEaseIn,
    Easings::QuadraticEaseOut,
    Easings::QuadraticEaseInOut,
    Easings::CubicEaseIn,
    Easings::CubicEaseOut,
    Easings::CubicEaseInOut,
    Easings::QuarticEaseIn,
    Easings::QuarticEaseOut,
    Easings::QuarticEaseInOut,
    Easings::QuinticEaseIn,
    Easings::QuinticEaseOut,
    Easings::QuinticEaseInOut,
    Easings::SineEaseIn,
    Easings::SineEaseOut,
    Easings::SineEaseInOut,
    Easings::CircularEaseIn,
    Easings::CircularEaseOut,
    Easings::CircularEaseInOut,
    Easings::ExponentialEaseIn,
    Easings::ExponentialEaseOut,
    Easings::ExponentialEaseInOut,
    Easings::ElasticEaseIn,
    Easings::ElasticEaseOut,
    Easings::ElasticEaseInOut,
    Easings::BackEaseIn,
    Easings::BackEaseOut,
    Easings::BackEaseInOut,
    Easings::BounceEaseIn,
    Easings::BounceEaseOut,
    Easings::BounceEaseInOut,
};

TEST(Easings, InterpolateMapsEachValueToItsCurveAndUnknownValuesToP) {
  ASSERT_EQ(kCurves.size(), 31u);
  for (int n = 0; n < 31; ++n) {
    for (float p : {0.1f, 0.3f, 0.45f, 0.6f, 0.85f}) {
      EXPECT_EQ(Easings::Interpolate(p, static_cast<F>(n)), kCurves[static_cast<size_t>(n)](p)) << n << " at " << p;
    }
  }
  EXPECT_EQ(Easings::Interpolate(0.3f, static_cast<F>(99)), 0.3f);
  EXPECT_EQ(Easings::Interpolate(0.3f, static_cast<F>(-1)), 0.3f);
  EXPECT_EQ(static_cast<int>(F::BounceInOut), 30);
}

TEST(Easings, EveryCurveRunsFromZeroToOne) {
  for (size_t n = 0; n < kCurves.size(); ++n) {
    EXPECT_NEAR(kCurves[n](0.0f), 0.0f, 1e-6f) << n;
    EXPECT_NEAR(kCurves[n](1.0f), 1.0f, 1e-5f) << n;
  }
  EXPECT_EQ(Easings::ExponentialEaseIn(0.0f), 0.0f);
  EXPECT_EQ(Easings::ExponentialEaseOut(1.0f), 1.0f);
  EXPECT_EQ(Easings::ExponentialEaseInOut(0.0f), 0.0f);
  EXPECT_EQ(Easings::ExponentialEaseInOut(1.0f), 1.0f);
}

TEST(Easings, SymmetricCurvesPassThroughTheMiddle) {
  for (F f : {F::QuadInOut, F::CubicInOut, F::QuartInOut, F::QuintInOut, F::SineInOut, F::CircInOut, F::ExpoInOut,
              F::ElasticInOut, F::BackInOut, F::BounceInOut}) {
    EXPECT_NEAR(Easings::Interpolate(0.5f, f), 0.5f, 1e-5f) << static_cast<int>(f);
    EXPECT_NEAR(Easings::Interpolate(0.25f, f) + Easings::Interpolate(0.75f, f), 1.0f, 1e-5f) << static_cast<int>(f);
  }
}

TEST(Easings, TheseFormsAndNotOtherVariants) {
  struct Case {
    const char* name;
    Curve curve;
    float p;
    float expected;
  };
  const Case cases[] = {
      // p³ − p·sin(p·π): no overshoot constant.
      {"BackEaseIn", Easings::BackEaseIn, 0.5f, 0.125f - 0.5f},
      {"BackEaseOut", Easings::BackEaseOut, 0.5f, 1.0f - (0.125f - 0.5f)},
      // The factor 13·π/2: sin(13π/4)·2^−5.
      {"ElasticEaseIn", Easings::ElasticEaseIn, 0.5f, -0.70710678f / 32.0f},
      {"ElasticEaseOut", Easings::ElasticEaseOut, 0.5f, std::sin(-13.0f * 1.5707964f * 1.5f) / 32.0f + 1.0f},
      {"QuarticEaseOut", Easings::QuarticEaseOut, 0.5f, 1.0f - 0.0625f},
      {"SineEaseIn", Easings::SineEaseIn, 0.5f, 1.0f - 0.70710678f},
      {"CircularEaseOut", Easings::CircularEaseOut, 0.5f, 0.8660254f},
      {"ExponentialEaseOut", Easings::ExponentialEaseOut, 0.5f, 1.0f - 1.0f / 32.0f},
      // Bounce: each of the four ranges.
      {"BounceEaseOut first", Easings::BounceEaseOut, 0.2f, 121.0f * 0.04f / 16.0f},
      {"BounceEaseOut second", Easings::BounceEaseOut, 0.5f, 0.71875f},
      {"BounceEaseOut third", Easings::BounceEaseOut, 0.8f, 0.9122472f},
      {"BounceEaseOut fourth", Easings::BounceEaseOut, 0.95f, 0.973f},
      {"BounceEaseIn", Easings::BounceEaseIn, 0.8f, 1.0f - 0.3025f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.curve(c.p), c.expected, 2e-5f) << c.name;
  }
}

TEST(Easings, BounceTouchesOneAtTheEdgesOfItsRanges) {
  for (float edge : {0.36363637f, 0.72727275f}) {
    EXPECT_NEAR(Easings::BounceEaseOut(std::nextafter(edge, 0.0f)), Easings::BounceEaseOut(edge), 1e-3f) << edge;
  }
  EXPECT_NEAR(Easings::BounceEaseOut(0.36363637f), 1.0f, 1e-5f);
}

// PI is the single-precision one, a hair below pi, so sin(PI) is a hair below zero and the back
// curves end one step of a float beyond their ends; pi in double, or PI held as a double,
// would end them exactly.
TEST(Easings, TheSinglePrecisionPiShowsAtTheEndsOfTheBackCurves) {
  const float aboveOne = std::nextafter(1.0f, 2.0f);
  EXPECT_EQ(Easings::BackEaseIn(1.0f), aboveOne);
  EXPECT_EQ(Easings::BackEaseOut(0.0f), 1.0f - aboveOne);
  EXPECT_EQ(Easings::BackEaseIn(0.0f), 0.0f);
  EXPECT_EQ(Easings::BackEaseOut(1.0f), 1.0f);
}

}  // namespace
