// The keyed publish-and-subscribe interface of namespace Common.
#pragma once

#include "common/events/Common/EventListener.h"

namespace Common {

using IEventNotifier = BasicIEventNotifier<NotifierKind>;

}  // namespace Common
