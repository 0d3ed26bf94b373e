/*
 * Routes an action into the handler on the component's scene object or, when that component is
 * already destroyed, straight to a call.
 */
#include "foundation/MonoEventHandlerExt.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"
#include "foundation/MonoEventHandler.h"

void MonoEventHandlerExt::QueueOnDestroy(engine::Component* mono, std::function<void()> action) {
  if (!mono) throw std::invalid_argument("MonoEventHandlerExt::QueueOnDestroy needs a component");
  // Tested before GetHandler, which needs a live scene object; an empty action is skipped, since
  // calling one would throw.
  if (!mono->IsAlive()) {
    if (action) action();
    return;
  }
  GetHandler(mono)->QueueOnDestroy(std::move(action));
}

MonoEventHandler* MonoEventHandlerExt::GetHandler(engine::Component* mono) {
  engine::SceneObject& object = mono->sceneObject();
  if (auto* handler = object.GetComponent<MonoEventHandler>()) return handler;
  return object.AddComponent<MonoEventHandler>();
}
