/*
 * Alternates engine frames with short sleeps until a condition holds or time runs out.
 */
#include "WorkerPump.h"

#include <thread>

#include "engine/core/Engine.h"

namespace testsupport {

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  engine::Engine& e = engine::Engine::Current();
  // Tested before the deadline, so a condition already true steps no frame.
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    e.Frame(0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testsupport
