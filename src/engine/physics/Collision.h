// What a component is told about a collision that has just begun.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

// Valid only during the OnCollisionEntered call that receives it; keep a Handle to the collider
// to refer to the other object later.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the rigid body the other collider belongs to, if any
  glm::vec3 point{0.0f};             // deepest contact point, world space
  glm::vec3 normal{0.0f};            // unit normal pointing from the other collider toward this one
  glm::vec3 relativeVelocity{0.0f};  // the other side's velocity minus this side's, at the point

  // The other collider's scene object.
  SceneObject& sceneObject() const;
};

}  // namespace engine
