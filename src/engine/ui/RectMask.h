// Clips what its object's descendants draw, and where they can be touched, to its rectangle.
#pragma once

#include "engine/core/Component.h"

namespace engine {

// The clip is the axis-aligned window box around the rectangle; nested masks intersect.
class RectMask : public Component {};

}  // namespace engine
