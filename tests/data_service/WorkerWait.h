// Waiting for worker threads from a test: step the engine, giving the worker time between frames.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/Engine.h"

namespace storetest {

// Headless frames take no real time, so each frame that finds `condition` false lets the worker
// run for a millisecond. Bounded: about ten seconds, enough under the thread sanitizer.
inline bool StepUntilWorker(engine::Engine& engine, const std::function<bool()>& condition, int maxFrames = 10000) {
  return engine.RunUntil(
      [&] {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return false;
      },
      maxFrames, 1.0f / 30.0f);
}

}  // namespace storetest
