// One task started away from the frame: a thread of its own on the desktop, between frames in
// the browser.
#pragma once

#include <functional>
#include <future>

namespace engine {

// Starts `task` and returns its future; waiting on the future waits for the task. On the
// desktop it runs at once on a thread of its own (std::async); in the browser it runs on the
// main thread between frames, or when the future is waited on, whichever comes first (there
// the future never reports ready without a wait).
std::future<void> LaunchTask(std::function<void()> task);

}  // namespace engine
