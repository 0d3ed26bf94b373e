#include "engine/window/WindowPlacement.h"

#include <algorithm>
#include <cstdint>
#include <glm/common.hpp>

namespace engine {
namespace {

// 64-bit: a stored place may be anything a settings file holds, the ends of int included.
bool Shows(const glm::ivec4& display, int64_t x, int64_t y) {
  return x >= display.x && x < int64_t{display.x} + display.z && y >= display.y && y < int64_t{display.y} + display.w;
}

bool Usable(const glm::ivec4& display) { return display.z > 0 && display.w > 0; }

}  // namespace

WindowPlacement PlaceWindow(const WindowConfig& config, const std::optional<glm::ivec4>& remembered,
                            const std::vector<glm::ivec4>& displays) {
  WindowPlacement place;
  place.minimumSize = {std::min(config.minWidth, config.width), std::min(config.minHeight, config.height)};
  place.size = {config.width, config.height};
  if (!remembered || remembered->z <= 0 || remembered->w <= 0) return place;
  // Nothing to measure a remembered size against: it may be one no display can hold.
  if (std::none_of(displays.begin(), displays.end(), Usable)) return place;
  const glm::ivec2 wanted = glm::max(glm::ivec2(remembered->z, remembered->w), place.minimumSize);
  for (const glm::ivec4& d : displays) {
    if (!Usable(d)) continue;
    const glm::ivec2 size = glm::min(wanted, glm::ivec2(d.z, d.w));
    if (!Shows(d, int64_t{remembered->x} + size.x / 2, int64_t{remembered->y} + 8)) continue;
    place.centred = false;
    place.size = size;
    place.position = {remembered->x, remembered->y};
    // Cut down to its display, it is moved wholly onto it, as it could not have been left.
    if (size != wanted)
      place.position = glm::clamp(place.position, glm::ivec2(d), glm::ivec2(d) + glm::ivec2(d.z, d.w) - size);
    place.minimumSize = glm::min(place.minimumSize, size);
    return place;
  }
  // Centred, which puts it on the first display: it has to fit there.
  const glm::ivec4 first = *std::find_if(displays.begin(), displays.end(), Usable);
  place.size = glm::min(wanted, glm::ivec2(first.z, first.w));
  place.minimumSize = glm::min(place.minimumSize, place.size);
  return place;
}

}  // namespace engine
