// Ease curves of the engine's tweens, in their standard forms.
#pragma once

namespace engine {

// Each maps the progress t in [0, 1] to the eased progress; every curve starts at 0 and ends
// at exactly 1 (elastic and back curves overshoot on the way).
enum class Ease {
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
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  OutElastic,
  OutBounce,
};

float EaseValue(Ease ease, float t);

}  // namespace engine
