// The main-thread dispatcher: any thread posts actions, the frame loop runs them in order.
#pragma once

#include <functional>

namespace engine {

// Thread-safe. Actions posted before a frame's dispatch phase run in that frame, in posting
// order; an action posted while they run waits for the next frame. An action that throws is
// logged and the rest still run.
class MainThread {
 public:
  static void Post(std::function<void()> action);
  static void RunPending();
  static bool HasPending();
  static void Clear();
};

}  // namespace engine
