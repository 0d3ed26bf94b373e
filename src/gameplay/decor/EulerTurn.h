// The quaternion of a turn given in Euler degrees, built again only when the turn changes.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// For spins that turn by the same angles every frame (a fixed rate over a fixed frame time): the
// same quaternion Transform::EulerToQuat gives, without its three sines and cosines each frame.
class EulerTurn {
 public:
  const glm::quat& Of(const glm::vec3& degrees);

 private:
  glm::vec3 degrees_{0.0f};
  glm::quat turn_{1.0f, 0.0f, 0.0f, 0.0f};  // EulerToQuat of no turn, exactly
};
