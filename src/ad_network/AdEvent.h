// An ad's event: listeners called in the order added, on the main thread.
#pragma once

#include "engine/core/Event.h"

namespace ad_network {

template <class... Args>
using AdEvent = engine::Event<Args...>;

}  // namespace ad_network
