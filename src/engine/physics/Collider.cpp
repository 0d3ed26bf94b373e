/*
 * Passes a collider's changes of state on to the physics world, using proxy_ to tell whether there
 * is anything there to update.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Collision.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

SceneObject& Collision::sceneObject() const { return collider->sceneObject(); }

Collider::~Collider() = default;

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  // Without a proxy only the flag is stored.
  if (proxy_) Engine::Current().GetOrAddModule<PhysicsWorld>().Rebuild(*this);
}

// Null both without a proxy and when the proxy has no body.
Rigidbody* Collider::attachedRigidbody() const { return proxy_ && proxy_->body ? proxy_->body->rigidbody : nullptr; }

void Collider::OnEnabled() { Engine::Current().GetOrAddModule<PhysicsWorld>().Enable(*this); }

void Collider::OnDisabled() {
  // No proxy means nothing to withdraw, so the module is not even requested.
  if (proxy_) Engine::Current().GetOrAddModule<PhysicsWorld>().Disable(*this);
}

void Collider::OnDestroyed() {
  if (proxy_) Engine::Current().GetOrAddModule<PhysicsWorld>().Forget(*this);
}

}  // namespace engine
