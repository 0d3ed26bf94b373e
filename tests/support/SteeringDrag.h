// A finger steering the car the way a player does: a held drag over the play area, moved
// sideways a stroke each frame while steering and lifted otherwise. Near either side of the
// screen it lifts and grips again in the middle, so it never runs out of room.
#pragma once

#include <glm/glm.hpp>

#include "FakePointer.h"

namespace testsupport {

class SteeringDrag {
 public:
  // `stroke` is how far the finger moves in one frame, in reference pixels.
  explicit SteeringDrag(float stroke) : stroke_(stroke) {}

  // -1 steer left, +1 right, 0 let go; one call per frame, before the frame is stepped.
  void Frame(int direction);

 private:
  FakePointer finger_;
  float stroke_;
  glm::vec2 at_{540.0f, 1100.0f};
  bool down_ = false;
};

}  // namespace testsupport
