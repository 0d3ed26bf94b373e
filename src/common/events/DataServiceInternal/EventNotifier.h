// The event notifier of namespace DataServiceInternal.
#pragma once

#include "common/events/DataServiceInternal/IEventNotifier.h"

namespace DataServiceInternal {

using EventNotifier = BasicEventNotifier<NotifierKind>;

}  // namespace DataServiceInternal
