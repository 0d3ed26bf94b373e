#include "engine/window/WindowPlacement.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {
namespace {

bool Shows(const glm::ivec4& display, glm::ivec2 point) {
  return point.x >= display.x && point.x < display.x + display.z && point.y >= display.y &&
         point.y < display.y + display.w;
}

}  // namespace

WindowPlacement PlaceWindow(const WindowConfig& config, const std::optional<glm::ivec4>& remembered,
                            const std::vector<glm::ivec4>& displays) {
  WindowPlacement place;
  place.minimumSize = {std::min(config.minWidth, config.width), std::min(config.minHeight, config.height)};
  place.size = {config.width, config.height};
  if (!remembered || remembered->z <= 0 || remembered->w <= 0) return place;
  place.size = glm::max(glm::ivec2(remembered->z, remembered->w), place.minimumSize);
  const glm::ivec2 grip{remembered->x + place.size.x / 2, remembered->y + 8};
  if (std::any_of(displays.begin(), displays.end(), [&](const glm::ivec4& d) { return Shows(d, grip); })) {
    place.centred = false;
    place.position = {remembered->x, remembered->y};
  }
  return place;
}

}  // namespace engine
