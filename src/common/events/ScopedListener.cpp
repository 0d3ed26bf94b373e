#include "common/events/ScopedListener.h"

#include <utility>

ScopedListener::ScopedListener(const std::shared_ptr<EventListener>& listener, Remover remove)
    : listener(listener), remove(std::move(remove)) {}

ScopedListener::ScopedListener(const std::shared_ptr<EventListener>& listener, IEventNotifier& notifier)
    : ScopedListener(listener, [&notifier](const std::shared_ptr<EventListener>& l) { notifier.Remove(l); }) {}

ScopedListener::ScopedListener(ScopedListener&& other) noexcept
    : listener(std::exchange(other.listener, {})), remove(std::exchange(other.remove, {})) {}

ScopedListener& ScopedListener::operator=(ScopedListener&& other) noexcept {
  if (this != &other) {
    Reset();
    listener = std::exchange(other.listener, {});
    remove = std::exchange(other.remove, {});
  }
  return *this;
}

ScopedListener::~ScopedListener() { Reset(); }

// Cleared before the removal runs: removing the listener may drop the last owner of this scope
// (a scope held by the listener's own callback), and a removal that reaches back here finds
// nothing left to do.
void ScopedListener::Reset() {
  std::shared_ptr<EventListener> held = std::exchange(listener, {}).lock();
  Remover removeHeld = std::exchange(remove, {});
  if (held && removeHeld) removeHeld(held);
}
