// One subscription of the event notifier of namespace Common.
#pragma once

#include "common/events/BasicEventNotifier.h"

namespace Common {

struct NotifierKind;  // tells this kind's instantiations apart
using EventListener = BasicEventListener<NotifierKind>;

}  // namespace Common
