#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/physics/AllPairsBroadphase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactTracker.h"
#include "engine/core/HookGuard.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/SceneObject.h"

namespace engine {

using detail::BodyProxy;
using detail::ColliderProxy;
using detail::ToBt;
using detail::ToGlm;

namespace {

constexpr float kMinHalfExtent = 0.005f;
constexpr float kMinMass = 1e-4f;
constexpr int kAllGroups = -1;

// Pairs are considered only when one side moves with a rigid body, and never within one body.
struct PairFilter : btOverlapFilterCallback {
  static BodyProxy* BodyOf(const btBroadphaseProxy* proxy) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == detail::kBodyObject) return static_cast<BodyProxy*>(object->getUserPointer());
    return static_cast<ColliderProxy*>(object->getUserPointer())->body;
  }
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    BodyProxy* a = BodyOf(p0);
    BodyProxy* b = BodyOf(p1);
    return (a || b) && a != b;
  }
};

btTransform Pose(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

// Where a collider's box sits in the world: the object's rotation, the box centre through its
// full transform (so scale moves an off-centre box), and the scaled half extents.
btTransform BoxPose(const Collider& c) {
  const Transform& t = c.transform();
  return Pose(t.TransformPoint(c.localCenter()), t.rotation());
}

// Where a frozen body stands in Bullet for its object's pose: Pose(position, rotation) * offset,
// with both bases kept while the rotation and the offset stay, so a body that only drives
// along costs the move of its origin. The same operations as the product, so the same bits.
btTransform Placed(BodyProxy& b, const glm::vec3& position, const glm::quat& rotation) {
  if (!b.placedValid || rotation != b.placedRotation) {
    b.rotationBasis = btMatrix3x3(ToBt(rotation));
    b.placedBasis = b.rotationBasis * b.offset.getBasis();
    b.placedRotation = rotation;
    b.placedValid = true;
  }
  return btTransform(b.placedBasis, btTransform(b.rotationBasis, ToBt(position))(b.offset.getOrigin()));
}

// Where a box's centre is in the world, as TransformPoint puts it. On a root object neither turned
// nor scaled (a coin) the world matrix is the identity and a move, whose product with the centre
// is the sum taken here; so the matrix is not built for every moved coin at every step.
glm::vec3 BoxCentre(const Transform& t, const glm::vec3& localCentre) {
  if (!t.parent() && t.localRotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f) && t.localScale() == glm::vec3(1.0f)) {
    return localCentre + t.localPosition();
  }
  return t.TransformPoint(localCentre);
}

btVector3 HalfExtents(const Collider& c) {
  glm::vec3 he = glm::max(glm::abs(c.localSize() * c.transform().lossyScale()) * 0.5f, glm::vec3(kMinHalfExtent));
  return ToBt(he);
}

// Bullet's world, with the bounding boxes of a step brought up to date only where something moved:
// a body the solver moves (its box also spans the motion Bullet predicts), a compound whose
// children may have moved, and any object whose pose or shape was set since its box was last
// made (Bullet counts those changes in the object's update revision). The rest keep their boxes.
class StepWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // An object that has just joined: its first box is made at the next step.
  static void Joined(btCollisionObject& object) { object.setUserIndex2(kNoRevision); }

  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* object = m_collisionObjects[i];
      const bool moving = !object->isStaticOrKinematicObject() && object->isActive();
      const bool compound = object->getCollisionShape()->isCompound();
      if (!moving && !compound && object->getUpdateRevisionInternal() == object->getUserIndex2()) continue;
      updateSingleAabb(object);
      object->setUserIndex2(object->getUpdateRevisionInternal());
    }
  }

 private:
  static constexpr int kNoRevision = -1;  // Bullet's revisions count up from 0
};

// A game has a few dozen boxes touching at once; the library's default pools (4096 contact
// manifolds and as many pair algorithms) would hold 4 MB from the start. Past these it takes
// more from the heap, so nothing is lost when a scene has more.
btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

struct PhysicsWorld::Impl {
  // Declared before the world, so they outlive it.
  btDefaultCollisionConfiguration config{PoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  detail::AllPairsBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  btEmptyShape emptyShape;  // the shape of a body without solid colliders
  StepWorld world{&dispatcher, &broadphase, &solver, &config};
  detail::ContactTracker contacts;
  std::vector<std::unique_ptr<ColliderProxy>> colliders;  // every collider met, enabled or not
  std::vector<std::unique_ptr<BodyProxy>> bodies;
  std::vector<ColliderProxy*> enabledColliders;
  std::vector<BodyProxy*> enabledBodies;
  uint64_t nextSerial = 1;

  Impl() {
    world.setGravity(btVector3(0, -9.81f, 0));
    world.getPairCache()->setOverlapFilterCallback(&filter);
    // A scene's worth up front, so switching a pooled object on in play never grows the lists.
    enabledColliders.reserve(256);
    enabledBodies.reserve(256);
  }
  ~Impl() {
    for (auto& c : colliders) {
      if (c->standalone) world.removeCollisionObject(&c->object);
      c->collider->proxy_ = nullptr;
    }
    for (auto& b : bodies) {
      if (b->inWorld) world.removeRigidBody(b->body.get());
      b->rigidbody->proxy_ = nullptr;
    }
  }

  BodyProxy* BodyFor(const Collider& c) const;
  void Attach(ColliderProxy* p, BodyProxy* body);
  void Detach(ColliderProxy* p);
  void AddStandalone(ColliderProxy* p);
  void RemoveStandalone(ColliderProxy* p);
  void RebuildBody(BodyProxy* b);
  void RebindAll();
  void SyncIn();
  void SyncOut();
  void WakeTouched();
  void Dispatch(const std::vector<detail::ContactBegin>& begun);
  static bool InWorld(const Collider& c);
  static btVector3 VelocityAt(const Collider& c, const btVector3& point);
  static void Deliver(Collider& self, Collider& other, bool trigger, const btVector3& point, const btVector3& normal);
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(impl_->world.getGravity()); }
void PhysicsWorld::SetGravity(const glm::vec3& gravity) { impl_->world.setGravity(ToBt(gravity)); }
int PhysicsWorld::contactCount() const { return impl_->contacts.touchingCount(); }

void PhysicsWorld::FixedStep(float fixedDelta) {
  Impl& m = *impl_;
  m.SyncIn();
  if (m.world.getNonStaticRigidBodies().size() == 0) {
    // Nothing is simulated, only placed: the contacts are all a step has to find.
    m.world.getDispatchInfo().m_timeStep = fixedDelta;
    m.world.performDiscreteCollisionDetection();
  } else {
    m.world.stepSimulation(fixedDelta, 0, fixedDelta);
  }
  m.WakeTouched();
  m.SyncOut();
  m.Dispatch(m.contacts.Update(m.dispatcher));
}

// ---- colliders -----------------------------------------------------------------------------

void PhysicsWorld::Enable(Collider& collider) {
  Impl& m = *impl_;
  ColliderProxy* p = collider.proxy_;
  if (!p) {
    auto owned = std::make_unique<ColliderProxy>();
    p = owned.get();
    p->collider = &collider;
    p->object.setUserPointer(p);
    p->object.setUserIndex(detail::kColliderObject);
    m.colliders.push_back(std::move(owned));
    collider.proxy_ = p;
  }
  if (p->enabled) return;
  p->enabled = true;
  p->serial = m.nextSerial++;  // a fresh serial: contacts of a returning collider are new
  m.enabledColliders.push_back(p);
  m.Attach(p, m.BodyFor(collider));
}

void PhysicsWorld::Disable(Collider& collider) {
  Impl& m = *impl_;
  ColliderProxy* p = collider.proxy_;
  if (!p || !p->enabled) return;
  m.contacts.Forget(p->serial);
  m.Detach(p);
  p->enabled = false;
  std::erase(m.enabledColliders, p);
}

void PhysicsWorld::Forget(Collider& collider) {
  Disable(collider);
  ColliderProxy* p = collider.proxy_;
  if (!p) return;
  collider.proxy_ = nullptr;
  std::erase_if(impl_->colliders, [p](const auto& owned) { return owned.get() == p; });
}

void PhysicsWorld::Rebuild(Collider& collider) {
  ColliderProxy* p = collider.proxy_;
  if (!p || !p->enabled) return;
  BodyProxy* body = p->body;
  impl_->Detach(p);
  impl_->Attach(p, body);
}

BodyProxy* PhysicsWorld::Impl::BodyFor(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent()) {
    for (const auto& component : t->sceneObject().components()) {
      auto* rb = dynamic_cast<Rigidbody*>(component.get());
      if (rb && rb->IsAlive() && rb->proxy_ && rb->proxy_->enabled) return rb->proxy_;
    }
  }
  return nullptr;
}

void PhysicsWorld::Impl::Attach(ColliderProxy* p, BodyProxy* body) {
  p->body = body;
  p->synced = false;  // placed anew: read at the next step
  p->trigger = p->collider->isTrigger();
  const btVector3 halfExtents = HalfExtents(*p->collider);
  if (!p->shape || halfExtents != p->halfExtents) {  // a collider switched on again keeps its box
    p->halfExtents = halfExtents;
    p->shape = std::make_unique<btBoxShape>(halfExtents);
  }
  if (body) body->members.push_back(p);
  if (body && !p->trigger) {
    body->solids.push_back(p);
    RebuildBody(body);
  } else {
    AddStandalone(p);
  }
}

void PhysicsWorld::Impl::Detach(ColliderProxy* p) {
  RemoveStandalone(p);
  if (BodyProxy* body = p->body) {
    std::erase(body->members, p);
    if (std::erase(body->solids, p) > 0) RebuildBody(body);
  }
  p->body = nullptr;
}

void PhysicsWorld::Impl::AddStandalone(ColliderProxy* p) {
  int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
  if (p->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  p->object.setCollisionFlags(flags);
  p->object.setCollisionShape(p->shape.get());
  p->object.setWorldTransform(BoxPose(*p->collider));
  p->object.forceActivationState(DISABLE_DEACTIVATION);
  world.addCollisionObject(&p->object, kAllGroups, kAllGroups);
  StepWorld::Joined(p->object);
  p->standalone = true;
}

void PhysicsWorld::Impl::RemoveStandalone(ColliderProxy* p) {
  if (!p->standalone) return;
  world.removeCollisionObject(&p->object);
  p->standalone = false;
}

// ---- bodies --------------------------------------------------------------------------------

void PhysicsWorld::Enable(Rigidbody& rigidbody) {
  Impl& m = *impl_;
  BodyProxy* b = rigidbody.proxy_;
  if (!b) {
    auto owned = std::make_unique<BodyProxy>();
    b = owned.get();
    b->rigidbody = &rigidbody;
    b->compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &m.emptyShape);
    info.m_angularDamping = 0.05f;
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b);
    b->body->setUserIndex(detail::kBodyObject);
    m.bodies.push_back(std::move(owned));
    rigidbody.proxy_ = b;
  }
  if (b->enabled) return;
  b->enabled = true;
  m.enabledBodies.push_back(b);
  m.RebuildBody(b);
  if (!b->frozen) {
    b->body->setLinearVelocity(ToBt(rigidbody.velocity_));
    b->body->setAngularVelocity(ToBt(rigidbody.angularVelocity_));
  }
  m.RebindAll();
}

void PhysicsWorld::Disable(Rigidbody& rigidbody) {
  Impl& m = *impl_;
  BodyProxy* b = rigidbody.proxy_;
  if (!b || !b->enabled) return;
  if (!b->frozen) {
    rigidbody.velocity_ = ToGlm(b->body->getLinearVelocity());
    rigidbody.angularVelocity_ = ToGlm(b->body->getAngularVelocity());
  }
  b->enabled = false;
  std::erase(m.enabledBodies, b);
  if (b->inWorld) m.world.removeRigidBody(b->body.get());
  b->inWorld = false;
  m.RebindAll();  // its colliders go to an outer body or stand alone
}

void PhysicsWorld::Forget(Rigidbody& rigidbody) {
  Disable(rigidbody);
  BodyProxy* b = rigidbody.proxy_;
  if (!b) return;
  rigidbody.proxy_ = nullptr;
  std::erase_if(impl_->bodies, [b](const auto& owned) { return owned.get() == b; });
}

void PhysicsWorld::Rebuild(Rigidbody& rigidbody) {
  BodyProxy* b = rigidbody.proxy_;
  if (b && b->enabled) impl_->RebuildBody(b);
}

void PhysicsWorld::Impl::RebindAll() {
  for (ColliderProxy* p : enabledColliders) {
    BodyProxy* body = BodyFor(*p->collider);
    if (body == p->body) continue;
    Detach(p);
    Attach(p, body);
  }
}

// Re-adds the body with its current children, mass and constraints. Bullet keeps its lists of
// moving bodies by flags, so the body leaves the world while they change.
void PhysicsWorld::Impl::RebuildBody(BodyProxy* b) {
  btRigidBody& body = *b->body;
  if (b->inWorld) world.removeRigidBody(&body);
  b->inWorld = false;
  if (!b->enabled) return;

  btCompoundShape& compound = *b->compound;
  while (compound.getNumChildShapes() > 0) compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
  const Rigidbody& rb = *b->rigidbody;
  const Transform& t = rb.transform();
  for (ColliderProxy* p : b->solids) {
    const Collider& c = *p->collider;
    if (&c.sceneObject() == &rb.sceneObject()) {
      p->childPose = btTransform(btQuaternion::getIdentity(), ToBt(c.localCenter() * t.lossyScale()));
    } else {
      p->childPose = Pose(t.position(), t.rotation()).inverse() * BoxPose(c);
    }
    compound.addChildShape(p->childPose, p->shape.get());
  }
  // One centred box on the body's own object, the usual case, is used as it is: box pairs are
  // cheaper than compound ones and need no allocation when they meet.
  // So is one box off the centre of a frozen body, whose placement then carries the offset: it
  // has no mass whose centre the offset would move.
  const bool wasFrozen = b->frozen;
  b->frozen = rb.isFrozen();
  btCollisionShape* shape = &compound;
  b->offset = btTransform::getIdentity();
  if (b->solids.empty()) {
    shape = &emptyShape;
  } else if (b->solids.size() == 1 && (b->frozen || b->solids[0]->childPose == btTransform::getIdentity())) {
    shape = b->solids[0]->shape.get();
    b->offset = b->solids[0]->childPose;
  }
  body.setCollisionShape(shape);

  if (b->frozen) {
    // A fixed body that moves by teleports rather than a kinematic one: Bullet would derive a
    // speed for a kinematic body every step, only for it to be zero (see SyncIn). Kept awake, so
    // its pairs with other fixed things are still tested.
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body.setMassProps(0, btVector3(0, 0, 0));
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    const float mass = std::max(rb.mass(), kMinMass);
    btVector3 inertia(mass / 6, mass / 6, mass / 6);  // a unit cube when there is no shape
    if (!b->solids.empty()) shape->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    if (wasFrozen) {  // released: it starts from rest, whatever it did as a kinematic body
      body.setLinearVelocity(btVector3(0, 0, 0));
      body.setAngularVelocity(btVector3(0, 0, 0));
    }
  }
  body.updateInertiaTensor();

  b->syncedPosition = t.position();
  b->syncedRotation = t.rotation();
  b->syncedStamp = 0;
  b->placedValid = false;
  const btTransform pose = Pose(b->syncedPosition, b->syncedRotation) * b->offset;
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  body.setInterpolationLinearVelocity(body.getLinearVelocity());
  body.setInterpolationAngularVelocity(body.getAngularVelocity());

  if (rb.useGravity()) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  // A frozen body without a solid box neither moves nor touches anything: it stays out of the
  // Bullet world (triggers on it stand alone there), so a pooled car parked with its box switched
  // off costs a step nothing.
  if (b->frozen && b->solids.empty()) return;
  world.addRigidBody(&body, kAllGroups, kAllGroups);
  StepWorld::Joined(body);
  b->inWorld = true;
  if (b->frozen) {
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.forceActivationState(ACTIVE_TAG);
    body.setDeactivationTime(0);
  }
}

// ---- the step ------------------------------------------------------------------------------

// Poses from transforms: frozen bodies and free-standing colliders always, released bodies only
// when game code moved them since the last write-back. Every such move is a teleport: a frozen
// body gains no speed from it (game code moves it once per frame, so the speed Bullet would
// derive per step would jump between zero and several times the real one) and pushes what it
// overlaps only apart; a released body keeps its velocity. What has not changed since it was
// last read (the transforms' change stamps, the shape's version) is passed over.
void PhysicsWorld::Impl::SyncIn() {
  for (BodyProxy* b : enabledBodies) {
    if (!b->inWorld) continue;  // placed when it joins
    const Transform& t = b->rigidbody->transform();
    const uint64_t stamp = t.changeStamp();
    if (stamp == b->syncedStamp) continue;
    b->syncedStamp = stamp;
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    if (b->frozen) {
      if (position == b->syncedPosition && rotation == b->syncedRotation) continue;
      const btTransform pose = Placed(*b, position, rotation);
      b->body->setWorldTransform(pose);
      b->body->setInterpolationWorldTransform(pose);
    } else if (position != b->syncedPosition || rotation != b->syncedRotation) {
      const btTransform pose = Pose(position, rotation);
      b->body->setWorldTransform(pose);
      b->body->setInterpolationWorldTransform(pose);
      b->body->activate(true);
    }
    b->syncedPosition = position;
    b->syncedRotation = rotation;
  }
  for (ColliderProxy* p : enabledColliders) {
    const Collider& c = *p->collider;
    const Transform& t = c.transform();
    BodyProxy* b = p->body;
    const uint64_t shape = c.shapeVersion_;
    // A solid box on its body's own object keeps its place on the body while its shape and the
    // object's scale stay; any other box moves with its object (its body, if any, is above it,
    // so the object's stamp has the body's moves too).
    const bool onBody = b && !p->standalone && &c.sceneObject() == &b->rigidbody->sceneObject();
    const uint64_t stamp = onBody ? 0 : t.changeStamp();
    const glm::vec3 scale = onBody ? t.lossyScale() : glm::vec3(0.0f);
    if (p->synced && stamp == p->syncedStamp && shape == p->syncedShape && scale == p->syncedScale) continue;
    // Whichever way it goes on, the world has it as it is now.
    p->synced = true;
    p->syncedStamp = stamp;
    p->syncedShape = shape;
    p->syncedScale = scale;
    const btVector3 halfExtents = HalfExtents(c);
    if (halfExtents != p->halfExtents) {  // scaled or resized: a new box
      std::unique_ptr<btBoxShape> old = std::move(p->shape);
      p->halfExtents = halfExtents;
      p->shape = std::make_unique<btBoxShape>(halfExtents);
      if (p->standalone) {
        p->object.setCollisionShape(p->shape.get());
      } else {
        RebuildBody(b);  // also places the child
        continue;
      }
    }
    if (p->standalone) {
      // As BoxPose, with the rotation's basis kept while the rotation stays.
      const glm::quat rotation = t.rotation();
      if (!p->basisValid || rotation != p->basisRotation) {
        p->basis = btMatrix3x3(ToBt(rotation));
        p->basisRotation = rotation;
        p->basisValid = true;
      }
      p->object.setWorldTransform(btTransform(p->basis, ToBt(BoxCentre(t, c.localCenter()))));
      continue;
    }
    // A child box moves when its centre or its object moves relative to the body.
    const Transform& bt = b->rigidbody->transform();
    btTransform pose;
    if (&c.sceneObject() == &b->rigidbody->sceneObject()) {
      pose = btTransform(btQuaternion::getIdentity(), ToBt(c.localCenter() * bt.lossyScale()));
    } else {
      pose = Pose(b->syncedPosition, b->syncedRotation).inverse() * BoxPose(c);
    }
    if (!(pose == p->childPose)) {
      if (b->frozen && b->body->getCollisionShape() == p->shape.get()) {
        p->childPose = b->offset = pose;  // the lone box of a frozen body: placed anew
        b->placedValid = false;
        const btTransform placed = Placed(*b, b->syncedPosition, b->syncedRotation);
        b->body->setWorldTransform(placed);
        b->body->setInterpolationWorldTransform(placed);
        continue;
      }
      if (b->body->getCollisionShape() != b->compound.get()) {
        RebuildBody(b);  // a single box moved off the centre: now it needs the compound
        continue;
      }
      p->childPose = pose;
      const auto index = std::find(b->solids.begin(), b->solids.end(), p) - b->solids.begin();
      b->compound->updateChildTransform(static_cast<int>(index), pose, true);
    }
  }
}

// Bullet wakes what a moving kinematic body touches, but not what a fixed one does: a resting
// released body that a frozen body runs into wakes here, to be pushed from the next step.
void PhysicsWorld::Impl::WakeTouched() {
  const int n = dispatcher.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    if (manifold->getNumContacts() == 0) continue;
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    for (int side = 0; side < 2; ++side, std::swap(a, b)) {
      if (a->isStaticOrKinematicObject() || a->isActive() || !a->hasContactResponse()) continue;
      if (b->getUserIndex() == detail::kBodyObject && static_cast<const BodyProxy*>(b->getUserPointer())->frozen) {
        const_cast<btCollisionObject*>(a)->activate(true);
      }
    }
  }
}

void PhysicsWorld::Impl::SyncOut() {
  for (BodyProxy* b : enabledBodies) {
    if (b->frozen || !b->body->isActive()) continue;
    Transform& t = b->rigidbody->transform();
    const btTransform& pose = b->body->getWorldTransform();
    t.SetPosition(ToGlm(pose.getOrigin()));
    t.SetRotation(ToGlm(pose.getRotation()));
    b->syncedPosition = t.position();
    b->syncedRotation = t.rotation();
    b->syncedStamp = t.changeStamp();
  }
}

// ---- contact hooks -------------------------------------------------------------------------

bool PhysicsWorld::Impl::InWorld(const Collider& c) { return c.IsAlive() && c.proxy_ && c.proxy_->enabled; }

btVector3 PhysicsWorld::Impl::VelocityAt(const Collider& c, const btVector3& point) {
  const BodyProxy* b = c.proxy_ ? c.proxy_->body : nullptr;
  if (!b) return btVector3(0, 0, 0);
  return b->body->getVelocityInLocalPoint(point - b->body->getCenterOfMassPosition());
}

// The live components of the collider's object, and of its body's object when that differs.
void PhysicsWorld::Impl::Deliver(Collider& self, Collider& other, bool trigger, const btVector3& point,
                                 const btVector3& normal) {
  Collision collision;
  if (!trigger) {
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.point = ToGlm(point);
    collision.normal = ToGlm(normal);
    collision.relativeVelocity = ToGlm(VelocityAt(other, point) - VelocityAt(self, point));
  }
  SceneObject* targets[2] = {&self.sceneObject(), nullptr};
  if (Rigidbody* rb = self.attachedRigidbody(); rb && &rb->sceneObject() != targets[0]) targets[1] = &rb->sceneObject();
  for (SceneObject* o : targets) {
    if (!o) continue;
    // Index loop: hooks may add components.
    for (size_t i = 0; i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
      if (trigger) {
        GuardHook(c, "OnTriggerEntered", [&] { c->OnTriggerEntered(other); });
      } else {
        GuardHook(c, "OnCollisionEntered", [&] { c->OnCollisionEntered(collision); });
      }
    }
  }
}

// The colliders stay in memory until the end of the frame even when a hook destroys them, so a
// pair is checked before its turn; once its first side has been told, the other side is told too.
void PhysicsWorld::Impl::Dispatch(const std::vector<detail::ContactBegin>& begun) {
  for (const detail::ContactBegin& contact : begun) {
    if (!InWorld(*contact.a) || !InWorld(*contact.b)) continue;
    const bool trigger = contact.a->isTrigger() || contact.b->isTrigger();
    Deliver(*contact.a, *contact.b, trigger, contact.point, contact.normalOnB);
    Deliver(*contact.b, *contact.a, trigger, contact.point, -contact.normalOnB);
  }
}

}  // namespace engine
