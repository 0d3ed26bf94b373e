// The easing curves of RunInfo's interpolations, in single precision.
#pragma once

// The classic easing equations, in this project's own forms: the back curves have no
// overshoot constant (p³ − p·sin(p·π)) and the elastic curves use the factor 13·π/2. Each takes
// the progress p (normally 0 to 1) and returns the eased value.
class Easings {
 public:
  Easings() = delete;

  static constexpr float PI = 3.1415927f;
  static constexpr float HALFPI = 1.5707964f;

  enum class Functions : int {
    Linear = 0,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    SineIn,
    SineOut,
    SineInOut,
    CircIn,
    CircOut,
    CircInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
  };

  // The curve `function` at p; Linear and any value outside 1 to 30 give p unchanged.
  static float Interpolate(float p, Functions function);

  static float Linear(float p);
  static float QuadraticEaseIn(float p);
  static float QuadraticEaseOut(float p);
  static float QuadraticEaseInOut(float p);
  static float CubicEaseIn(float p);
  static float CubicEaseOut(float p);
  static float CubicEaseInOut(float p);
  static float QuarticEaseIn(float p);
  static float QuarticEaseOut(float p);
  static float QuarticEaseInOut(float p);
  static float QuinticEaseIn(float p);
  static float QuinticEaseOut(float p);
  static float QuinticEaseInOut(float p);
  static float SineEaseIn(float p);
  static float SineEaseOut(float p);
  static float SineEaseInOut(float p);
  static float CircularEaseIn(float p);
  static float CircularEaseOut(float p);
  static float CircularEaseInOut(float p);
  static float ExponentialEaseIn(float p);
  static float ExponentialEaseOut(float p);
  static float ExponentialEaseInOut(float p);
  static float ElasticEaseIn(float p);
  static float ElasticEaseOut(float p);
  static float ElasticEaseInOut(float p);
  static float BackEaseIn(float p);
  static float BackEaseOut(float p);
  static float BackEaseInOut(float p);
  static float BounceEaseIn(float p);
  static float BounceEaseOut(float p);
  static float BounceEaseInOut(float p);
};
