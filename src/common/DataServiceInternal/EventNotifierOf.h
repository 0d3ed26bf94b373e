// Process-wide instances of the event notifier of namespace DataServiceInternal, one per type argument.
#pragma once

#include <memory>

#include "common/DataServiceInternal/EventNotifier.h"

namespace DataServiceInternal {

// T only tells instances apart. Made on first use and kept for the life of the process.
template <class T>
class EventNotifierOf : public EventNotifier {
 public:
  static IEventNotifier& Instance() {
    if (!instance) instance = std::make_unique<EventNotifierOf<T>>();
    return *instance;
  }

 private:
  static inline std::unique_ptr<IEventNotifier> instance;
};

}  // namespace DataServiceInternal
