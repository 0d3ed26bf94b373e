// A small fixed pool of worker threads that run submitted tasks once each.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Thread-safe. Tasks start in submission order but run concurrently, so no order between them
// is promised. A task that throws is logged and the pool carries on. Shutdown (or destruction)
// lets the queued tasks finish, including tasks they submit in turn, then joins every thread.
class WorkerPool {
 public:
  explicit WorkerPool(int threadCount);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // The process's shared pool, started on first use, joined when the process ends.
  static WorkerPool& Shared();

  // Throws std::logic_error once Shutdown has begun, unless called from one of its own tasks.
  void Submit(std::function<void()> task);
  // Idempotent; must not be called from one of the pool's own threads.
  void Shutdown();

  int threadCount() const { return static_cast<int>(threads_.size()); }

 private:
  void WorkLoop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> tasks_;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
};

}  // namespace engine
