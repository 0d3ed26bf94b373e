// A UI event with listeners, such as a button's click: listeners run in the order added.
#pragma once

#include "engine/core/Event.h"

namespace engine {

using UiEvent = Event<>;

}  // namespace engine
