// The engine's physics module: steps Bullet once per fixed step and reports contacts that begin.
#pragma once

#include <glm/glm.hpp>
#include <memory>

#include "engine/core/EngineModule.h"

namespace engine {

class Collider;
class Rigidbody;

// Made on first use with Engine::GetOrAddModule<PhysicsWorld>() (rigid bodies and colliders do
// so when enabled). Each fixed step: bodies and colliders take their poses from their
// transforms, Bullet steps, released bodies write their transforms back, then every contact
// that began in this step is reported once to the live components of both objects (the
// collider's object, and the rigid body's object when that is another one): OnTriggerEntered
// when either side is a trigger, else OnCollisionEntered. A pair that separates and meets again
// is reported again. Hooks may switch colliders off or destroy objects; a pair whose collider is
// no longer in the world by its turn is skipped. No allocation per step once the set of
// colliders and contact pairs has been seen. Main thread only.
class PhysicsWorld final : public EngineModule {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& gravity);

  // Number of contact pairs touching after the last step (for tests and benchmarks).
  int contactCount() const;

  void FixedStep(float fixedDelta) override;

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  // Called by the components from their enable, disable and destroy hooks and setters.
  void Enable(Collider& collider);
  void Disable(Collider& collider);
  void Forget(Collider& collider);
  void Rebuild(Collider& collider);
  void Enable(Rigidbody& body);
  void Disable(Rigidbody& body);
  void Forget(Rigidbody& body);
  void Rebuild(Rigidbody& body);

  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
