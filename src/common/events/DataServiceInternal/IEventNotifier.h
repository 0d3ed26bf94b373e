// The keyed publish-and-subscribe interface of namespace DataServiceInternal.
#pragma once

#include "common/events/DataServiceInternal/EventListener.h"

namespace DataServiceInternal {

using IEventNotifier = BasicIEventNotifier<NotifierKind>;

}  // namespace DataServiceInternal
