// Work in flight on other threads whose results come back through the main-thread dispatcher.
#pragma once

#include <chrono>
#include <functional>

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

  // Runs `task` here as background work, for a platform without threads (the browser runs the
  // pool's tasks on its one thread between frames): while it runs, this thread does not count
  // as the main thread (Log::IsMainThread), so its results go through the dispatcher as a
  // worker's would, and arrive in a later frame. Nested calls are fine.
  static void RunHere(const std::function<void()>& task);
  // True inside RunHere on this thread.
  static bool RunningHere();
};

}  // namespace engine
