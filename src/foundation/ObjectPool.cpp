/*
 * Passes the object's visibility on to its registered components, skipping destroyed ones.
 */
#include "foundation/ObjectPool.h"

void ObjectPool::SetIsVisible(bool visible) {
  isVisible = visible;
  for (const auto& h : restingWhileHidden) {
    if (engine::Component* c = h.get()) c->SetResting(!visible);
  }
}

void ObjectPool::RestWhileHidden(engine::Component& c) {
  restingWhileHidden.emplace_back(&c);
  // Applied at once, since SetIsVisible reaches `c` only on later calls.
  c.SetResting(!isVisible);
}
