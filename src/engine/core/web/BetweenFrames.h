// The browser's stand-in for worker threads: background work queued to run on the one thread
// between frames.
#pragma once

#include <chrono>
#include <functional>

namespace engine::web {

// Main thread only. Tasks run in the order queued, each as background work
// (BackgroundWork::RunHere), so what they hand to the main thread goes through the dispatcher,
// as from a worker (the page's loop runs it right after the turn). A task that throws is logged
// and the rest still run. A task may queue more work; it runs in the same drain if the budget
// allows.
class BetweenFrames {
 public:
  static void Post(std::function<void()> task);
  static bool HasPending();
  // Runs queued tasks until none is left or `budget` has passed (at least one runs); returns
  // how many ran.
  static int Run(std::chrono::microseconds budget);
  // Runs everything queued, and what that queues in turn: for a caller that must wait for the
  // work, as a thread would be joined.
  static int RunAll();
};

}  // namespace engine::web
