// Ties an action to the end of a component's scene object: the one way to reach MonoEventHandler.
#pragma once

#include <functional>

#include "engine/core/Component.h"

class MonoEventHandler;

class MonoEventHandlerExt {
 public:
  // Queues `action` to run when `mono`'s scene object is destroyed, on that object's one
  // handler (added on first use). If `mono` is already destroyed, its object is gone and the
  // action runs at once. A null `mono` is a programming error and throws.
  static void QueueOnDestroy(engine::Component* mono, std::function<void()> action);

 private:
  static MonoEventHandler* GetHandler(engine::Component* mono);
};
