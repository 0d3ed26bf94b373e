// Position, rotation and scale of a scene object, relative to its parent.
#pragma once

#include <glm/glm.hpp>
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace engine {

class SceneObject;

enum class Space { Self, World };

// Local values are stored; world values are derived through the parent chain on request and
// kept until this transform or one above it changes (a change marks every transform below).
// Euler angles are in degrees, applied as roll (z), then pitch (x), then yaw (y).
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& sceneObject() const { return owner_; }

  Transform* parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
  int GetSiblingIndex() const;
  void SetAsLastSibling();
  Transform* root();

  glm::vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Invalidate();
  }
  glm::quat localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& q) {
    localRotation_ = q;
    Invalidate();
  }
  glm::vec3 localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Invalidate();
  }
  glm::vec3 localEulerAngles() const;
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const { return parent_ ? glm::vec3(World().matrix[3]) : localPosition_; }
  void SetPosition(const glm::vec3& world);
  glm::quat rotation() const { return parent_ ? World().rotation : localRotation_; }
  void SetRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const { return parent_ ? World().scale : localScale_; }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const { return World().matrix; }
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

  // Moves along the object's own axes (Self) or the world axes. A root moved along the world's
  // axes or its own unturned ones, as everything on the road is every frame, takes the move as
  // it is (what turning it by no rotation gives), here inline.
  void Translate(const glm::vec3& delta, Space space = Space::Self) {
    if (!parent_ && (space == Space::World || localRotation_ == glm::quat(1.0f, 0.0f, 0.0f, 0.0f))) {
      localPosition_ += delta;
      Invalidate();
      return;
    }
    TranslateAlongAxes(delta, space);
  }
  // Rotates by Euler degrees about the object's own axes (Self) or the world axes.
  void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);

  static glm::quat EulerToQuat(const glm::vec3& degrees);
  static glm::vec3 QuatToEuler(const glm::quat& q);

  // Rises whenever this transform or one above it is set, moved or given another parent; never
  // 0. The numbers come from one counter shared by every transform, so a value equal to one
  // read before means nothing that places this object has changed since: a reader keeping its
  // own copy of a pose (the physics world) skips the objects that stood still.
  uint64_t changeStamp() const {
    uint64_t stamp = changed_;
    for (const Transform* p = parent_; p; p = p->parent_) stamp = p->changed_ > stamp ? p->changed_ : stamp;
    return stamp;
  }

 private:
  friend class SceneObject;
  friend class Engine;
  void DetachFromParent();
  void TranslateAlongAxes(const glm::vec3& delta, Space space);

  // World values, built from the parent's on first use after a change.
  struct WorldPose {
    glm::mat4 matrix{1.0f};
    glm::mat4 inverse{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    bool rigid = true;  // every scale up the chain is 1: the inverse is the transposed rotation
  };
  const WorldPose& World() const {
    if (worldDirty_) UpdateWorld();
    return world_;
  }
  void UpdateWorld() const;
  // No scale above this transform: the parent's world matrix is a rotation and a move.
  bool ChainUnscaled() const;
  // Every change of this transform: a new stamp, and the world values below marked stale.
  void Invalidate() {
    changed_ = ++lastChange_;
    MarkStale();
  }
  // Marks this transform and everything below it. A marked transform has only marked ones below,
  // so the walk stops at the first already marked.
  void MarkStale() {
    if (worldDirty_) return;
    worldDirty_ = inverseDirty_ = true;
    for (Transform* child : children_) child->MarkStale();
  }

  SceneObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable WorldPose world_;
  mutable bool worldDirty_ = true;
  mutable bool inverseDirty_ = true;
  static inline uint64_t lastChange_ = 0;  // the latest stamp given; main thread only
  uint64_t changed_ = ++lastChange_;
};

}  // namespace engine
