#include "foundation/MonoEventHandler.h"

#include <exception>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace {

void Invoke(const std::function<void()>& action) {
  if (!action) return;
  try {
    action();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("On-destroy action failed: ") + e.what());
  }
}

}  // namespace

MonoEventHandler::~MonoEventHandler() {
  if (onDestroyQueue.empty()) return;
  // Running them here, while the engine frees objects, could re-enter it; hand them over.
  auto left = std::make_shared<std::deque<std::function<void()>>>(std::move(onDestroyQueue));
  engine::MainThread::Post([left] {
    while (!left->empty()) {
      auto action = std::move(left->front());
      left->pop_front();
      Invoke(action);
    }
  });
}

void MonoEventHandler::QueueOnDestroy(std::function<void()> action) { onDestroyQueue.push_back(std::move(action)); }

void MonoEventHandler::OnDestroyed() { RunQueue(); }

void MonoEventHandler::RunQueue() {
  // The queue is tested again after every action: an action may queue another.
  while (!onDestroyQueue.empty()) {
    auto action = std::move(onDestroyQueue.front());
    onDestroyQueue.pop_front();
    Invoke(action);
  }
}
