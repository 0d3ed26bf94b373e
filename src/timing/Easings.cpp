/*
 * Maps a progress p to an eased value, with Interpolate choosing the curve by its enum value. Each
 * curve is a pure function running from 0 to 1, up to rounding, and the In-Out ones pass through
 * 0.5 at p = 0.5. p is used as given, without clamping; outside 0 to 1 the circular curves can
 * take the root of a negative number and give NaN.
 */
#include "timing/Easings.h"

#include <cmath>

namespace {

// Arguments and results are single precision; the functions themselves are evaluated in double
// and rounded once, so every curve is the correctly rounded float of its float argument.
float Sin(float x) { return static_cast<float>(std::sin(static_cast<double>(x))); }
float Cos(float x) { return static_cast<float>(std::cos(static_cast<double>(x))); }
float Sqrt(float x) { return static_cast<float>(std::sqrt(static_cast<double>(x))); }
float Pow2(float x) { return static_cast<float>(std::pow(2.0, static_cast<double>(x))); }

// Thirteen quarter turns, or 3.25 full swings over p from 0 to 1. Ending on a quarter turn puts
// the sine at 1, which lets the elastic curves meet their end values.
constexpr float kElastic = 13.0f * Easings::HALFPI;

}  // namespace

float Easings::Interpolate(float p, Functions function) {
  switch (function) {
    case Functions::Linear: return Linear(p);
    case Functions::QuadIn: return QuadraticEaseIn(p);
    case Functions::QuadOut: return QuadraticEaseOut(p);
    case Functions::QuadInOut: return QuadraticEaseInOut(p);
    case Functions::CubicIn: return CubicEaseIn(p);
    case Functions::CubicOut: return CubicEaseOut(p);
    case Functions::CubicInOut: return CubicEaseInOut(p);
    case Functions::QuartIn: return QuarticEaseIn(p);
    case Functions::QuartOut: return QuarticEaseOut(p);
    case Functions::QuartInOut: return QuarticEaseInOut(p);
    case Functions::QuintIn: return QuinticEaseIn(p);
    case Functions::QuintOut: return QuinticEaseOut(p);
    case Functions::QuintInOut: return QuinticEaseInOut(p);
    case Functions::SineIn: return SineEaseIn(p);
    case Functions::SineOut: return SineEaseOut(p);
    case Functions::SineInOut: return SineEaseInOut(p);
    case Functions::CircIn: return CircularEaseIn(p);
    case Functions::CircOut: return CircularEaseOut(p);
    case Functions::CircInOut: return CircularEaseInOut(p);
    case Functions::ExpoIn: return ExponentialEaseIn(p);
    case Functions::ExpoOut: return ExponentialEaseOut(p);
    case Functions::ExpoInOut: return ExponentialEaseInOut(p);
    case Functions::ElasticIn: return ElasticEaseIn(p);
    case Functions::ElasticOut: return ElasticEaseOut(p);
    case Functions::ElasticInOut: return ElasticEaseInOut(p);
    case Functions::BackIn: return BackEaseIn(p);
    case Functions::BackOut: return BackEaseOut(p);
    case Functions::BackInOut: return BackEaseInOut(p);
    case Functions::BounceIn: return BounceEaseIn(p);
    case Functions::BounceOut: return BounceEaseOut(p);
    case Functions::BounceInOut: return BounceEaseInOut(p);
  }
  // A value that matches no case behaves as Linear.
  return p;
}

float Easings::Linear(float p) { return p; }

float Easings::QuadraticEaseIn(float p) { return p * p; }

// Equals 1 - (1 - p)^2, so p = 0.5 gives 0.75.
float Easings::QuadraticEaseOut(float p) { return -(p * (p - 2.0f)); }

float Easings::QuadraticEaseInOut(float p) {
  if (p < 0.5f) return 2.0f * p * p;
  // Meets the first half at p = 0.5: -0.5 + 2 - 1 = 0.5.
  return -2.0f * p * p + 4.0f * p - 1.0f;
}

float Easings::CubicEaseIn(float p) { return p * p * p; }

float Easings::CubicEaseOut(float p) {
  const float f = p - 1.0f;
  return f * f * f + 1.0f;
}

float Easings::CubicEaseInOut(float p) {
  if (p < 0.5f) return 4.0f * p * p * p;
  // f runs from -1 to 0 over the second half, so its cube climbs from -1 to 0 and the result from
  // 0.5 to 1.
  const float f = 2.0f * p - 2.0f;
  return 0.5f * f * f * f + 1.0f;
}

float Easings::QuarticEaseIn(float p) { return p * p * p * p; }

float Easings::QuarticEaseOut(float p) {
  const float f = p - 1.0f;
  // The factor (1 - p) is -f, which supplies the minus sign an even power would lose: the result
  // is 1 - f^4, or 0.9375 at p = 0.5.
  return f * f * f * (1.0f - p) + 1.0f;
}

float Easings::QuarticEaseInOut(float p) {
  if (p < 0.5f) return 8.0f * p * p * p * p;
  const float f = p - 1.0f;
  return -8.0f * f * f * f * f + 1.0f;
}

float Easings::QuinticEaseIn(float p) { return p * p * p * p * p; }

float Easings::QuinticEaseOut(float p) {
  const float f = p - 1.0f;
  return f * f * f * f * f + 1.0f;
}

float Easings::QuinticEaseInOut(float p) {
  if (p < 0.5f) return 16.0f * p * p * p * p * p;
  const float f = 2.0f * p - 2.0f;
  return 0.5f * f * f * f * f * f + 1.0f;
}

// Uses the sine's rise from -1 to 0 over its last quarter turn before zero, lifted by 1.
float Easings::SineEaseIn(float p) { return Sin((p - 1.0f) * HALFPI) + 1.0f; }

float Easings::SineEaseOut(float p) { return Sin(p * HALFPI); }

float Easings::SineEaseInOut(float p) { return 0.5f * (1.0f - Cos(p * PI)); }

// A quarter circle: p = 0.6 gives 1 - sqrt(0.64) = 0.2.
float Easings::CircularEaseIn(float p) { return 1.0f - Sqrt(1.0f - p * p); }

float Easings::CircularEaseOut(float p) { return Sqrt((2.0f - p) * p); }

float Easings::CircularEaseInOut(float p) {
  if (p < 0.5f) return 0.5f * (1.0f - Sqrt(1.0f - 4.0f * (p * p)));
  // The product under the root is 0 at p = 0.5 and 1 at p = 1, taking the result from 0.5 to 1.
  return 0.5f * (Sqrt(-(2.0f * p - 3.0f) * (2.0f * p - 1.0f)) + 1.0f);
}

// The power alone would give 2^-10, about 0.001, at p = 0, so the start is returned exactly.
float Easings::ExponentialEaseIn(float p) { return p == 0.0f ? p : Pow2(10.0f * (p - 1.0f)); }

// Likewise the end: the formula stops at about 0.999 for p = 1.
float Easings::ExponentialEaseOut(float p) { return p == 1.0f ? p : 1.0f - Pow2(-10.0f * p); }

float Easings::ExponentialEaseInOut(float p) {
  if (p == 0.0f || p == 1.0f) return p;
  if (p < 0.5f) return 0.5f * Pow2(20.0f * p - 10.0f);
  return -0.5f * Pow2(-20.0f * p + 10.0f) + 1.0f;
}

float Easings::ElasticEaseIn(float p) { return Sin(kElastic * p) * Pow2(10.0f * (p - 1.0f)); }

// Overshoots 1 before settling: at p = 2/13 the sine is 1 and the result about 1.34.
float Easings::ElasticEaseOut(float p) { return Sin(-kElastic * (p + 1.0f)) * Pow2(-10.0f * p) + 1.0f; }

float Easings::ElasticEaseInOut(float p) {
  if (p < 0.5f) return 0.5f * Sin(kElastic * (2.0f * p)) * Pow2(10.0f * (2.0f * p - 1.0f));
  // The Out curve evaluated at 2p - 1, then halved and raised by 0.5; the 2.0 inside the bracket
  // holds both offsets.
  return 0.5f * (Sin(-kElastic * (2.0f * p - 1.0f + 1.0f)) * Pow2(-10.0f * (2.0f * p - 1.0f)) + 2.0f);
}

// Dips below 0 before rising: p = 0.5 gives 0.125 - 0.5 = -0.375.
float Easings::BackEaseIn(float p) { return p * p * p - p * Sin(p * PI); }

// BackEaseIn mirrored in time and value, so it overshoots instead: p = 0.5 gives 1.375.
float Easings::BackEaseOut(float p) {
  const float f = 1.0f - p;
  return 1.0f - (f * f * f - f * Sin(f * PI));
}

float Easings::BackEaseInOut(float p) {
  if (p < 0.5f) {
    const float f = 2.0f * p;
    return 0.5f * (f * f * f - f * Sin(f * PI));
  }
  // f falls from 1 to 0 over this half; p = 0.75 gives f = 0.5 and a result of 1.1875.
  const float f = 1.0f - (2.0f * p - 1.0f);
  return 0.5f * (1.0f - (f * f * f - f * Sin(f * PI))) + 0.5f;
}

float Easings::BounceEaseIn(float p) { return 1.0f - BounceEaseOut(1.0f - p); }

// Four parabolas that meet at 1, at p = 4/11, 8/11 and 0.9. Between those points the value dips to
// about 0.7, 0.91 and 0.973, so changing one coefficient or limit alone opens a jump.
float Easings::BounceEaseOut(float p) {
  if (p < 0.36363637f) return 121.0f * p * p / 16.0f;
  if (p < 0.72727275f) return 9.075f * p * p - 9.9f * p + 3.4f;
  if (p < 0.9f) return 12.066482f * p * p - 19.635458f * p + 8.898061f;
  return 10.8f * p * p - 20.52f * p + 10.72f;
}

// The first half is BounceEaseIn at double speed and half height, the second BounceEaseOut
// likewise, raised by 0.5.
float Easings::BounceEaseInOut(float p) {
  if (p < 0.5f) return 0.5f * (1.0f - BounceEaseOut(1.0f - 2.0f * p));
  return 0.5f * BounceEaseOut(p * 2.0f - 1.0f) + 0.5f;
}
