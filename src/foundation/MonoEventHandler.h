// Component that runs queued clean-up actions when its scene object is destroyed.
#pragma once

#include <deque>
#include <functional>

#include "engine/core/Component.h"

// Reach it through MonoEventHandlerExt::QueueOnDestroy, which keeps one per scene object.
// When destroyed it runs the queue front to back, also actions queued meanwhile; empty ones
// are skipped, and one that throws is logged without stopping the rest. A handler whose
// object was never active gets no destroy hook from the engine; its actions then run in the
// next frame's dispatch, so clean-up is never lost. Main thread only.
class MonoEventHandler : public engine::Component {
 public:
  ~MonoEventHandler() override;

  void QueueOnDestroy(std::function<void()> action);

 private:
  void OnDestroyed() override;
  void RunQueue();

  std::deque<std::function<void()>> onDestroyQueue;
};
