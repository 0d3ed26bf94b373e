#include "data_service/internal/ThreadHelper.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/platform/WorkerPool.h"

namespace DataServiceInternal {
namespace {

std::atomic<bool> g_dispatcherSetUp{false};

// The engine always runs its main-thread queue once per frame; this module marks that the data
// service has asked for it, and goes with the engine, so actions from a worker that outlives
// the engine are dropped instead of reaching the next one.
class DispatcherMarker : public engine::EngineModule {
 public:
  DispatcherMarker() { g_dispatcherSetUp = true; }
  ~DispatcherMarker() override { g_dispatcherSetUp = false; }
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
  if (!action || !g_dispatcherSetUp) return;
  if (engine::Log::IsMainThread()) {
    RunGuarded(action, {});
  } else {
    engine::MainThread::Post(std::move(action));
  }
}

void ThreadHelper::SetupMainThreadDispatcher() { engine::Engine::Current().GetOrAddModule<DispatcherMarker>(); }

bool ThreadHelper::IsMainThreadDispatcherSetUp() { return g_dispatcherSetUp; }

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
