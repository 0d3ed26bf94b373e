// The browser's worker pool: no threads (a page without cross-origin isolation has none), so
// tasks queue to run on the main thread between frames (BetweenFrames), in submission order.
#include "engine/platform/WorkerPool.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"
#include "engine/core/web/BetweenFrames.h"

namespace engine {

WorkerPool::WorkerPool(int threadCount) {
  if (threadCount < 1) throw std::invalid_argument("WorkerPool needs at least one thread");
}

WorkerPool::~WorkerPool() { Shutdown(); }

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool(1);
  return pool;
}

void WorkerPool::Submit(std::function<void()> task) {
  if (stopping_ && !BackgroundWork::RunningHere()) {
    throw std::logic_error("WorkerPool::Submit after Shutdown; submit work before shutting down");
  }
  BackgroundWork::Begin();
  web::BetweenFrames::Post([task = std::move(task)] {
    try {
      if (task) task();
    } catch (const std::exception& e) {
      Log::Error(std::string("Worker task failed: ") + e.what());
    } catch (...) {
      Log::Error("Worker task failed with an unknown error");
    }
    BackgroundWork::End();
  });
}

// What is queued runs now, as joining the threads would wait for it.
void WorkerPool::Shutdown() {
  if (stopping_) return;
  stopping_ = true;
  web::BetweenFrames::RunAll();
}

void WorkerPool::WorkLoop() {}

}  // namespace engine
