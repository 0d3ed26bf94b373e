// Where and how large a window opens: as asked, or where it was last left.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <vector>

#include "engine/window/WindowConfig.h"

namespace engine {

// Desktop pixels.
struct WindowPlacement {
  bool centred = true;  // the system centres the window; `position` is unused
  glm::ivec2 position{0};
  glm::ivec2 size{0};
  glm::ivec2 minimumSize{0};  // the config's minimum, never more than the size it asks for
};

// The config's size, centred, unless a place is remembered and `displays` (x, y, width,
// height) lists some: its size is kept (grown to the minimum, cut down to the display it lands
// on), and its position too when some display still shows the middle of the window's top edge,
// where it is grabbed; a window cut down to its display is moved wholly onto it. Otherwise it
// is centred, which puts it on the first display. The minimum never exceeds the size. Any
// values are taken: a settings file may hold the ends of int, negative or zero sizes.
WindowPlacement PlaceWindow(const WindowConfig& config, const std::optional<glm::ivec4>& remembered,
                            const std::vector<glm::ivec4>& displays);

}  // namespace engine
