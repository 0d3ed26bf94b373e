// The keyed publish-and-subscribe interface of namespace DataServiceInternal.
#pragma once

#include "common/DataServiceInternal/EventListener.h"

namespace DataServiceInternal {

using IEventNotifier = BasicIEventNotifier<NotifierKind>;

}  // namespace DataServiceInternal
