// Base of the shapes that take part in contacts: solid or trigger, on or off.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderProxy;
}

// A collider belongs to the nearest enabled Rigidbody on its own object or an ancestor; without
// one it is a static or kinematic shape that follows its transform. A trigger reports contacts
// but never pushes or is pushed. A disabled collider (or one on an inactive object) is out of
// every contact at once. Contacts are reported only when at least one side has a rigid body.
class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // The rigid body this collider moves with; nullptr for a free-standing collider.
  Rigidbody* attachedRigidbody() const;

  // The point of this collider's shape nearest to a world point (the point itself when inside).
  virtual glm::vec3 ClosestPoint(const glm::vec3& world) const = 0;

  // The shape in the local space of this object, before its scale: a box for now. Read every
  // physics step, so a change takes effect at the next one.
  virtual glm::vec3 localCenter() const = 0;
  virtual glm::vec3 localSize() const = 0;

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 protected:
  // A subclass whose shape (localCenter, localSize) changes calls this, so the physics world
  // reads the shape again at its next step; a collider whose shape and transform stand still
  // is not read.
  void ShapeChanged() { ++shapeVersion_; }

 private:
  friend class PhysicsWorld;
  uint64_t shapeVersion_ = 0;
  bool isTrigger_ = false;
  detail::ColliderProxy* proxy_ = nullptr;  // owned by the physics world
};

}  // namespace engine
