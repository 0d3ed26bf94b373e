/*
 * Keeps a body's settings and relays changes to the physics world, which owns the Bullet body
 * behind proxy_. Setters store the value first and ask for a rebuild only once a proxy exists, so
 * settings made before enabling cost nothing more. Velocities have two homes: the Bullet body
 * while it is in the world, the fields here otherwise. The enable, disable and destroy hooks pass
 * the component to the matching PhysicsWorld calls.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <limits>

#include "engine/physics/Collider.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::ToBt;
using detail::ToGlm;

Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float mass) {
  mass_ = mass;
  if (proxy_) Engine::Current().GetOrAddModule<PhysicsWorld>().Rebuild(*this);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  if (useGravity_ == useGravity) return;
  useGravity_ = useGravity;
  if (proxy_) Engine::Current().GetOrAddModule<PhysicsWorld>().Rebuild(*this);
}

// Any real change, freezing or releasing, zeroes the stored velocities, so a speed stored earlier
// does not come back from these fields.
void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  if (constraints_ == constraints) return;
  constraints_ = constraints;
  velocity_ = glm::vec3(0.0f);
  angularVelocity_ = glm::vec3(0.0f);
  if (proxy_) Engine::Current().GetOrAddModule<PhysicsWorld>().Rebuild(*this);
}

glm::vec3 Rigidbody::velocity() const {
  if (isFrozen()) return glm::vec3(0.0f);
  return proxy_ && proxy_->inWorld ? ToGlm(proxy_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  if (isFrozen()) return;
  if (proxy_ && proxy_->inWorld) {
    proxy_->body->setLinearVelocity(ToBt(velocity));
    // Bullet does not wake a sleeping body when its velocity is set.
    proxy_->body->activate(true);
  } else {
    velocity_ = velocity;
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  if (isFrozen()) return glm::vec3(0.0f);
  return proxy_ && proxy_->inWorld ? ToGlm(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  if (isFrozen()) return;
  if (proxy_ && proxy_->inWorld) {
    proxy_->body->setAngularVelocity(ToBt(velocity));
    proxy_->body->activate(true);
  } else {
    angularVelocity_ = velocity;
  }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& centre, float radius, float upwardsModifier) {
  if (isFrozen() || !proxy_ || !proxy_->inWorld) return;
  btRigidBody& body = *proxy_->body;
  const glm::vec3 com = ToGlm(body.getCenterOfMassPosition());

  // The nearest point of the body to the blast, over its solid colliders.
  glm::vec3 point = com;
  // Infinity lets the first solid win; with no solids, point stays at the centre of mass.
  float best = std::numeric_limits<float>::infinity();
  for (const detail::ColliderProxy* p : proxy_->solids) {
    const glm::vec3 q = p->collider->ClosestPoint(centre);
    const float d = glm::length(q - centre);
    if (d < best) {
      best = d;
      point = q;
    }
  }
  const float distance = glm::length(point - centre);
  if (radius > 0 && distance >= radius) return;
  // With radius 10 and distance 4 the falloff is 0.6, so a force of 500 gives an impulse of 300.
  const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;

  const glm::vec3 lowered = centre - glm::vec3(0.0f, upwardsModifier, 0.0f);
  glm::vec3 direction = point - lowered;
  // Normalizing a near-zero vector would give NaN, so the centre of mass is tried next, then
  // straight up.
  if (glm::length(direction) < 1e-6f) direction = com - lowered;
  direction = glm::length(direction) < 1e-6f ? glm::vec3(0, 1, 0) : glm::normalize(direction);

  body.activate(true);
  // Bullet takes the point of application relative to the centre of mass.
  body.applyImpulse(ToBt(direction * (force * falloff)), ToBt(point - com));
}

void Rigidbody::OnEnabled() { Engine::Current().GetOrAddModule<PhysicsWorld>().Enable(*this); }

void Rigidbody::OnDisabled() {
  if (proxy_) Engine::Current().GetOrAddModule<PhysicsWorld>().Disable(*this);
}

void Rigidbody::OnDestroyed() {
  if (proxy_) Engine::Current().GetOrAddModule<PhysicsWorld>().Forget(*this);
}

}  // namespace engine
