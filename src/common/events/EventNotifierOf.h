// Process-wide instances of the global event notifier, one per type argument.
#pragma once

#include <memory>

#include "common/events/EventNotifier.h"

// T only tells instances apart. (The plain notifier holds the name EventNotifier, so the
// generic one cannot share it.) Made on first use and kept for the life of the process.
template <class T>
class EventNotifierOf : public EventNotifier {
 public:
  static IEventNotifier& Instance() {
    if (!_instance) _instance = std::make_unique<EventNotifierOf<T>>();
    return *_instance;
  }

 private:
  static inline std::unique_ptr<IEventNotifier> _instance;
};
