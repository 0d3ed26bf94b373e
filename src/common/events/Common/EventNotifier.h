// The event notifier of namespace Common.
#pragma once

#include "common/events/Common/IEventNotifier.h"

namespace Common {

using EventNotifier = BasicEventNotifier<NotifierKind>;

}  // namespace Common
