#include "engine/platform/WorkerPool.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Two services may drain at once; more threads would only sit waiting.
constexpr int kSharedThreads = 2;
// The pool whose thread this is, so tasks may still submit follow-up work while it drains.
thread_local const WorkerPool* t_pool = nullptr;
}  // namespace

WorkerPool::WorkerPool(int threadCount) {
  if (threadCount < 1) throw std::invalid_argument("WorkerPool needs at least one thread");
  threads_.reserve(static_cast<size_t>(threadCount));
  for (int i = 0; i < threadCount; ++i) threads_.emplace_back([this] { WorkLoop(); });
}

WorkerPool::~WorkerPool() { Shutdown(); }

WorkerPool& WorkerPool::Shared() {
  static WorkerPool pool(kSharedThreads);
  return pool;
}

void WorkerPool::Submit(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_ && t_pool != this) {
      throw std::logic_error("WorkerPool::Submit after Shutdown; submit work before shutting down");
    }
    tasks_.push_back(std::move(task));
    BackgroundWork::Begin();
  }
  wake_.notify_one();
}

void WorkerPool::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) {
    if (t.joinable()) t.join();
  }
}

void WorkerPool::WorkLoop() {
  t_pool = this;
  for (;;) {
    std::function<void()> task;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      if (tasks_.empty()) return;  // stopping, and nothing left to run
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    if (task) {
      try {
        task();
      } catch (const std::exception& e) {
        Log::Error(std::string("Worker task failed: ") + e.what());
      } catch (...) {
        Log::Error("Worker task failed with an unknown error");
      }
    }
    BackgroundWork::End();
  }
}

}  // namespace engine
