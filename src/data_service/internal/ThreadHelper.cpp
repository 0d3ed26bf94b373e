#include "data_service/internal/ThreadHelper.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/WorkerPool.h"

namespace DataServiceInternal {
namespace {

// The number of the dispatcher set up on the running engine, 0 for none.
std::atomic<uint64_t> g_liveDispatcher{0};
std::atomic<uint64_t> g_lastDispatcher{0};

// The engine always runs its main-thread queue once per frame; this module marks that the data
// service has asked for it, and goes with the engine, so actions from a worker that outlives
// the engine are dropped instead of reaching the next one.
class DispatcherMarker : public engine::EngineModule {
 public:
  DispatcherMarker() : number_(++g_lastDispatcher) { g_liveDispatcher = number_; }
  ~DispatcherMarker() override {
    uint64_t mine = number_;
    g_liveDispatcher.compare_exchange_strong(mine, 0);
  }

 private:
  uint64_t number_;
};

void RunGuarded(const std::function<void()>& action, const ThreadHelper::ErrorHandler& onException) {
  try {
    action();
  } catch (...) {
    auto error = std::current_exception();
    if (onException) {
      onException(error);
    } else {
      engine::Log::Error(ThreadHelper::Describe(error));
    }
  }
}

}  // namespace

void ThreadHelper::Run(std::function<void()> action, ErrorHandler onException) {
  if (!action) return;
  engine::WorkerPool::Shared().Submit(
      [action = std::move(action), onException = std::move(onException)] { RunGuarded(action, onException); });
}

void ThreadHelper::RunOnMainThread(std::function<void()> action) {
  if (!action || g_liveDispatcher == 0) return;
  if (engine::Log::IsMainThread()) {
    RunGuarded(action, {});
  } else {
    engine::MainThread::Post(std::move(action));
  }
}

void ThreadHelper::RunOnMainThreadFor(uint64_t dispatcher, std::function<void()> action) {
  if (!action || dispatcher == 0 || g_liveDispatcher != dispatcher) return;
  if (engine::Log::IsMainThread()) {
    RunGuarded(action, {});
  } else {
    // The engine may be replaced between the post and the dispatch.
    engine::MainThread::Post([dispatcher, action = std::move(action)] {
      if (g_liveDispatcher == dispatcher) RunGuarded(action, {});
    });
  }
}

void ThreadHelper::SetupMainThreadDispatcher() { engine::Engine::Current().GetOrAddModule<DispatcherMarker>(); }

bool ThreadHelper::IsMainThreadDispatcherSetUp() { return g_liveDispatcher != 0; }

uint64_t ThreadHelper::CurrentDispatcher() {
  if (!engine::Engine::HasCurrent()) return 0;
  // At most one engine runs at a time, so a live dispatcher is the running engine's.
  if (g_liveDispatcher == 0) SetupMainThreadDispatcher();
  return g_liveDispatcher;
}

std::string ThreadHelper::Describe(const std::exception_ptr& error) {
  if (!error) return "no error";
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace DataServiceInternal
