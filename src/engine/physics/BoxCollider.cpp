#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = size;
  ShapeChanged();
}

// In the box's own unscaled frame, so a non-uniformly scaled box is measured in world units.
glm::vec3 BoxCollider::ClosestPoint(const glm::vec3& world) const {
  const Transform& t = transform();
  const glm::vec3 centre = t.TransformPoint(center_);
  const glm::quat rotation = t.rotation();
  const glm::vec3 half = glm::abs(size_ * t.lossyScale()) * 0.5f;
  const glm::vec3 local = glm::inverse(rotation) * (world - centre);
  return centre + rotation * glm::clamp(local, -half, half);
}

}  // namespace engine
