/*
 * Keeps the last turn by exact comparison of its angles, so a NaN rebuilds it on every call.
 */
#include "gameplay/decor/EulerTurn.h"

#include "engine/core/Transform.h"

const glm::quat& EulerTurn::Of(const glm::vec3& degrees) {
  if (!(degrees == degrees_)) {
    degrees_ = degrees;
    turn_ = engine::Transform::EulerToQuat(degrees);
  }
  return turn_;
}
