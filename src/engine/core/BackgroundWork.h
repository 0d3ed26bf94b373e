// Work in flight on other threads whose results come back through the main-thread dispatcher.
#pragma once

#include <chrono>

namespace engine {

// Thread-safe. The worker pool and the file lane of web requests count every job from its
// hand-over until it has posted its results (or dropped them). A headless run waits on the
// count so that how fast those threads happen to be never decides in which frame a result
// arrives (see MainThread::SetLockstep).
class BackgroundWork {
 public:
  static void Begin();
  static void End();
  static int InFlight();
  // Blocks until nothing is in flight; false if `timeout` passed first.
  static bool WaitIdle(std::chrono::milliseconds timeout);
};

}  // namespace engine
