// Process-wide instances of the event notifier of namespace Common, one per type argument.
#pragma once

#include "common/events/Common/EventNotifier.h"

namespace Common {

template <class T>
using EventNotifierOf = BasicEventNotifierOf<NotifierKind, T>;

}  // namespace Common
