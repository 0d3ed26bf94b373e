// Frame time of the running engine: scaled and real, the time scale and the frame count.
#pragma once

#include <cstdint>

#include "engine/core/Engine.h"

namespace engine {

// Static view of Engine::Current()'s clock. Scaled frame time is capped at maxFrameTime (1/3 s)
// before scaling; real frame time is not capped. Inside fixed-step hooks deltaTime() is the
// fixed step. Inline: components read the clock many times a frame.
class Time {
 public:
  static float deltaTime() { return Engine::Current().deltaTime(); }
  static float unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
  // Scaled seconds since start.
  static double time() { return Engine::Current().time(); }
  static double realtimeSinceStartup() { return Engine::Current().realTime(); }
  static float timeScale() { return Engine::Current().timeScale(); }
  static void SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
  static int64_t frameCount() { return Engine::Current().frameCount(); }
  static float fixedDeltaTime() { return Engine::Current().config().fixedDeltaTime; }
  static float maxFrameTime() { return Engine::Current().config().maxFrameTime; }
};

namespace detail {
// Slack for comparing sums of frame times with a step or a wait's end, so a wait of a whole
// number of frames ends in its last one.
inline constexpr double kTimeEpsilon = 1e-6;
}  // namespace detail

}  // namespace engine
