// A box-shaped collider: centre and size in the object's local space, scaled with the object.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  glm::vec3 center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  glm::vec3 size() const { return size_; }
  void SetSize(const glm::vec3& size);

  glm::vec3 ClosestPoint(const glm::vec3& world) const override;
  glm::vec3 localCenter() const override { return center_; }
  glm::vec3 localSize() const override { return size_; }

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

}  // namespace engine
