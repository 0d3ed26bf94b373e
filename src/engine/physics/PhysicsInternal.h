// Bullet's side of rigid bodies and colliders, shared by the physics sources of the engine.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

namespace engine {
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

inline btVector3 ToBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// What a Bullet object's user pointer points at, told apart by its user index.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2 };

struct BodyProxy;

// One collider as Bullet sees it: its box, and a collision object of its own used when it stands
// alone (a trigger, or a collider without a rigid body); a solid collider of a body is instead a
// child of the body's compound shape. Lives from its first enabling to its destruction.
struct ColliderProxy {
  Collider* collider = nullptr;
  uint64_t serial = 0;  // registration order; contacts are reported in this order
  BodyProxy* body = nullptr;
  std::unique_ptr<btBoxShape> shape;
  btVector3 halfExtents{0, 0, 0};
  btCollisionObject object;
  btTransform childPose = btTransform::getIdentity();  // relative to the body, as a child
  // What the pose was last read from (see SyncIn): the change stamp of the collider's
  // transform, its shape's version, its object's scale; none until read.
  bool synced = false;
  uint64_t syncedStamp = 0;
  uint64_t syncedShape = 0;
  glm::vec3 syncedScale{0.0f};
  // A free-standing box's rotation and its basis, kept while it does not turn.
  bool basisValid = false;
  glm::quat basisRotation{1.0f, 0.0f, 0.0f, 0.0f};
  btMatrix3x3 basis = btMatrix3x3::getIdentity();
  bool enabled = false;     // registered with the world
  bool standalone = false;  // `object` is in the Bullet world
  bool trigger = false;     // as built
};

// One rigid body: a Bullet body over a compound of its solid colliders. Lives from its first
// enabling to its destruction.
struct BodyProxy {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  std::vector<ColliderProxy*> solids;   // compound child i is solids[i]
  std::vector<ColliderProxy*> members;  // every collider attached, solid or trigger
  bool enabled = false;
  bool inWorld = false;
  bool frozen = true;                               // as built
  btTransform offset = btTransform::getIdentity();  // of the Bullet body from the object, when frozen
  glm::vec3 syncedPosition{0.0f};                   // the transform's pose when last read or written
  glm::quat syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  uint64_t syncedStamp = 0;  // the transform's change stamp then; 0: read it
  // The bases of a frozen body's placement (see Placed), kept while its rotation and offset stay.
  bool placedValid = false;
  glm::quat placedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  btMatrix3x3 rotationBasis = btMatrix3x3::getIdentity();
  btMatrix3x3 placedBasis = btMatrix3x3::getIdentity();
};

}  // namespace engine::detail
