// Waiting for work done on other threads: steps the running engine with zero-length frames,
// so its dispatcher hands results over while no game time passes.
#pragma once

#include <chrono>
#include <functional>

namespace testsupport {

// Steps Engine::Current() with 0 s frames until `condition` holds or `timeout` of wall-clock
// time has passed; returns the condition. Bounded, for results that arrive from worker threads.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = std::chrono::seconds(10));

}  // namespace testsupport
