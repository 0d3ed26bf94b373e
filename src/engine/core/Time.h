// Frame time of the running engine: scaled and real, the time scale and the frame count.
#pragma once

#include <cstdint>

namespace engine {

// Static view of Engine::Current()'s clock. Scaled frame time is capped at maxFrameTime (1/3 s)
// before scaling; real frame time is not capped. Inside fixed-step hooks deltaTime() is the
// fixed step.
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static double time();  // scaled seconds since start
  static double realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float scale);
  static int64_t frameCount();
  static float fixedDeltaTime();
  static float maxFrameTime();
};

namespace detail {
// Slack for comparing sums of frame times with a step or a wait's end, so a wait of a whole
// number of frames ends in its last one.
inline constexpr double kTimeEpsilon = 1e-6;
}  // namespace detail

}  // namespace engine
