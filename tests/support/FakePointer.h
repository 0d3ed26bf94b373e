// A pointer the tests move by hand: presses, moves and releases reach the UI on the next frame.
#pragma once

#include <glm/glm.hpp>

#include "engine/EventSystem.h"

namespace testsupport {

// Installs itself as the event system's pointer source of the current engine. Positions are
// window pixels, origin lower left (headless: the 1080 × 1920 reference, scale 1).
class FakePointer {
 public:
  FakePointer();
  void Press(glm::vec2 position);
  void MoveTo(glm::vec2 position);
  void Release();
  // Press and release in the same frame.
  void Tap(glm::vec2 position);

 private:
  engine::PointerState state_;
};

}  // namespace testsupport
