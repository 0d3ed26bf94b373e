// One subscription of the event notifier of namespace DataServiceInternal.
#pragma once

#include "common/events/BasicEventNotifier.h"

namespace DataServiceInternal {

struct NotifierKind;  // tells this kind's instantiations apart
using EventListener = BasicEventListener<NotifierKind>;

}  // namespace DataServiceInternal
