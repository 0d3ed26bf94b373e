// A rigid body: frozen, it follows its transform; released, the physics world moves it.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

namespace detail {
struct BodyProxy;
}

// Which motions of a rigid body are locked: none, or all six (position and rotation in x, y, z).
enum class RigidbodyConstraints { None, FreezeAll };

// The body's shape is made of the solid colliders on its object and its descendants (those that
// have no nearer Rigidbody). Frozen, it is fixed: each physics step it is placed where game
// code has put its transform, without speed (so it pushes released bodies it overlaps only
// apart), and it still takes part in contacts; its velocities read zero. Released, it is
// simulated and its transform is written back after every physics step; a transform moved by
// game code in between carries the body along with its velocity kept.
class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  float mass() const { return mass_; }
  // Kilograms; values at or below zero are raised to a small positive mass.
  void SetMass(float mass);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  bool isFrozen() const { return constraints_ == RigidbodyConstraints::FreezeAll; }

  // World units per second and radians per second; zero and not settable while frozen.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& velocity);

  // An impulse of `force` along the line from the explosion centre, lowered by
  // `upwardsModifier`, to the body's nearest collider point, where it is applied (so an
  // off-centre blast also spins the body). It falls off linearly to zero at `radius` from the
  // centre; a radius of 0 means no falloff. A frozen body ignores it.
  void AddExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier);

  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

 private:
  friend class PhysicsWorld;
  float mass_ = 1.0f;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  glm::vec3 velocity_{0.0f};  // kept until the body is in the world
  glm::vec3 angularVelocity_{0.0f};
  detail::BodyProxy* proxy_ = nullptr;  // owned by the physics world
};

}  // namespace engine
