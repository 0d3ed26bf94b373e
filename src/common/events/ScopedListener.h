// Owning one subscription of the global event notifier kind for a scope.
#pragma once

#include <functional>
#include <memory>

#include "common/events/EventListener.h"
#include "common/events/IEventNotifier.h"

// Removes its listener when it goes out of scope, is reset, or is assigned another; a moved-from
// scope owns nothing, so a listener is removed at most once. It does not keep the listener alive:
// the notifier owns that, and a listener the notifier has already let go of is not removed
// again. Main thread only, like the notifiers.
class ScopedListener {
 public:
  using Remover = std::function<void(const std::shared_ptr<EventListener>&)>;

  ScopedListener() = default;
  // `remove` takes the listener off whatever it was registered with. It must not throw: it may
  // run from the destructor.
  ScopedListener(const std::shared_ptr<EventListener>& listener, Remover remove);
  // For a notifier that outlives this scope.
  ScopedListener(const std::shared_ptr<EventListener>& listener, IEventNotifier& notifier);
  ScopedListener(const ScopedListener&) = delete;
  ScopedListener& operator=(const ScopedListener&) = delete;
  ScopedListener(ScopedListener&& other) noexcept;
  // Removes the listener held so far, then takes the other's.
  ScopedListener& operator=(ScopedListener&& other) noexcept;
  ~ScopedListener();

  // Removes the listener now, if it is still registered; afterwards this owns nothing.
  void Reset();
  // The listener while it is still registered, else null.
  std::shared_ptr<EventListener> Get() const { return listener.lock(); }
  explicit operator bool() const { return !listener.expired(); }

 private:
  std::weak_ptr<EventListener> listener;
  Remover remove;
};
