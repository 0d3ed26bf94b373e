#include "gameplay/decor/SinePhase.h"

#include <cmath>

float SinePhase::Sine() {
  if (!kept_) {
    sin_ = std::sin(angle_);
    cos_ = std::cos(angle_);
    kept_ = true;
  }
  return sin_;
}

void SinePhase::Advance(float step) {
  angle_ += step;
  if (angle_ > kRound) {
    angle_ -= kRound;
    kept_ = false;  // taken afresh at the next read
    return;
  }
  if (!kept_) return;
  if (step != step_) {
    step_ = step;
    stepSin_ = std::sin(step);
    stepCos_ = std::cos(step);
  }
  const float s = sin_ * stepCos_ + cos_ * stepSin_;
  cos_ = cos_ * stepCos_ - sin_ * stepSin_;
  sin_ = s;
}
