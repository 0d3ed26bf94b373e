#include "app/bot/Steering.h"

#include <cmath>

namespace bot {

namespace {
constexpr float kDeadBand = 0.12f;  // near enough to the lane's centre
}  // namespace

int SteerCommand(float x, float sideways, float target, float accel, float lag) {
  const float error = target - x;
  const int toward = error > 0 ? 1 : -1;
  const float speedToward = sideways * static_cast<float>(toward);
  if (std::fabs(error) < kDeadBand) return 0;
  if (speedToward < 0) return toward;  // sliding away: a reversal drops that speed at once
  // Coasting from here stops this far on; let go once that, plus what the lag adds, reaches.
  const float coast = accel > 0 ? speedToward * speedToward / (2.0f * accel) : 0.0f;
  return coast + speedToward * lag >= std::fabs(error) ? 0 : toward;
}

}  // namespace bot
