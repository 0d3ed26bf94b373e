#include "engine/core/MainThread.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/BackgroundWork.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> pending;
  // Set with `pending` under the lock, read without it: most frames have nothing to run. In
  // lockstep a result posted before its work ended is seen, as the wait for the work orders them.
  std::atomic<bool> anyPending{false};
  std::vector<std::function<void()>> running;  // reused so steady dispatch does not allocate
};

Queue& Q() {
  static Queue q;
  return q;
}

std::atomic<bool> g_lockstep{false};
uint64_t g_handedOver = 0;  // main thread only
constexpr std::chrono::seconds kLockstepPatience{10};

}  // namespace

void MainThread::Post(std::function<void()> action) {
  if (!action) return;
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  q.pending.push_back(std::move(action));
  q.anyPending.store(true, std::memory_order_release);
}

void MainThread::SetLockstep(bool on) { g_lockstep = on; }

bool MainThread::lockstep() { return g_lockstep; }

void MainThread::RunPending() {
  if (g_lockstep && !BackgroundWork::WaitIdle(kLockstepPatience)) {
    Log::Warning("Lockstep: background work still running after " + std::to_string(kLockstepPatience.count()) +
                 " s; handing over what has arrived");
  }
  auto& q = Q();
  if (!q.anyPending.load(std::memory_order_acquire)) return;
  {
    std::lock_guard lock(q.mutex);
    if (q.pending.empty()) return;
    q.running.swap(q.pending);
    q.anyPending.store(false, std::memory_order_relaxed);
  }
  g_handedOver += q.running.size();
  for (auto& action : q.running) {
    try {
      action();
    } catch (const std::exception& e) {
      Log::Error(std::string("Main-thread action failed: ") + e.what());
    } catch (...) {
      Log::Error("Main-thread action failed with an unknown error");
    }
  }
  q.running.clear();
}

uint64_t MainThread::handedOver() { return g_handedOver; }

bool MainThread::HasPending() {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  return !q.pending.empty();
}

void MainThread::Clear() {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  q.pending.clear();
  q.anyPending.store(false, std::memory_order_relaxed);
}

}  // namespace engine
