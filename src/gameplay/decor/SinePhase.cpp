/*
 * Makes the costly sine and cosine calls that Sine and Advance need only now and then.
 */
#include "gameplay/decor/SinePhase.h"

#include <cmath>

void SinePhase::Take() {
  sin_ = std::sin(angle_);
  cos_ = std::cos(angle_);
  kept_ = true;
}

void SinePhase::TakeStep(float step) {
  step_ = step;
  stepSin_ = std::sin(step);
  stepCos_ = std::cos(step);
}
