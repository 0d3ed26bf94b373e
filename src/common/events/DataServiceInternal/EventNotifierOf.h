// Process-wide instances of the event notifier of namespace DataServiceInternal, one per type argument.
#pragma once

#include "common/events/DataServiceInternal/EventNotifier.h"

namespace DataServiceInternal {

template <class T>
using EventNotifierOf = BasicEventNotifierOf<NotifierKind, T>;

}  // namespace DataServiceInternal
