/*
 * Stores a pose relative to the parent and works out the world pose on demand. Setters write local
 * values and call Invalidate(); the next read through World() runs UpdateWorld(), which climbs to
 * the nearest ancestor that is still up to date. World-space setters go the other way, undoing the
 * parent's pose to get the local value to store. The inverse matrix is cached apart from the rest
 * and built only when asked for.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

float NormalizeDegrees(float d) {
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // Adding 360 to a tiny negative angle can round to 360 itself: -0.000001 becomes 360, then 0
  // here, so the result stays below 360.
  if (d >= 359.9999f) d = 0.0f;
  return d;
}

}  // namespace

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
  glm::vec3 r = glm::radians(degrees);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor turns a vector first. QuatToEuler() reads the matrix of this very
  // product, so the two must change together.
  return qy * qx * qz;
}

// Pitch comes from an arcsine, so it lies within 90 degrees of level and angles may return in
// another form: (100, 0, 0) comes back as (80, 180, 180).
glm::vec3 Transform::QuatToEuler(const glm::quat& q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto at = [&](int row, int col) { return m[col][row]; };
  float x, y, z;
  float sx = -at(1, 2);
  // Within about 0.26 degrees of straight up or down, yaw and roll turn about the same axis. Roll
  // is set to 0 and yaw takes both: (90, 50, 20) gives (90, 30, 0).
  if (std::abs(sx) > 0.99999f) {
    x = std::copysign(glm::half_pi<float>(), sx);
    z = 0.0f;
    y = std::atan2(-at(2, 0), at(0, 0));
  } else {
    x = std::asin(std::clamp(sx, -1.0f, 1.0f));
    z = std::atan2(at(1, 0), at(1, 1));
    y = std::atan2(at(0, 2), at(2, 2));
  }
  glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
  return {NormalizeDegrees(d.x), NormalizeDegrees(d.y), NormalizeDegrees(d.z)};
}

// Local values stay, so the world pose changes unless the caller restores it, as SetParent() does.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  Invalidate();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // Read before detaching: with parent_ gone these would return the local values.
  glm::vec3 pos = position();
  glm::quat rot = rotation();
  glm::vec3 scale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  Invalidate();
  if (worldPositionStays) {
    SetPosition(pos);
    SetRotation(rot);
    glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // Divides by the size and puts the sign back: a world scale of 6 under a parent of -2 gives
    // -3. The floor avoids dividing by zero; a parent scale of 0 gives 0.
    localScale_ = scale / glm::max(glm::abs(ps), glm::vec3(1e-12f)) * glm::sign(ps);
    Invalidate();
  }
  // Called last, so the handler sees the new parent and the final pose.
  owner_.OnParentChanged();
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.push_back(this);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
  localRotation_ = EulerToQuat(d);
  Invalidate();
}

// Translation × rotation × scale, written out: the rotation's columns scaled, the position last.
glm::mat4 Transform::localMatrix() const {
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  return glm::mat4(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                   glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
}

void Transform::UpdateWorld() const {
  if (parent_) {
    // Refreshing the parent first means an up-to-date transform never sits below a stale one,
    // which MarkStale() relies on to stop early.
    const WorldPose& p = parent_->World();
    world_.matrix = p.matrix * localMatrix();
    world_.rotation = p.rotation * localRotation_;
    // Multiplied per axis, ignoring rotation, so only the matrix is exact when a turned child sits
    // under an uneven scale.
    world_.scale = p.scale * localScale_;
    world_.rigid = p.rigid && localScale_ == glm::vec3(1.0f);
  } else {
    world_.matrix = localMatrix();
    world_.rotation = localRotation_;
    world_.scale = localScale_;
    world_.rigid = localScale_ == glm::vec3(1.0f);
  }
  worldDirty_ = false;
  inverseDirty_ = true;
}

glm::mat4 Transform::worldToLocalMatrix() const {
  // Must precede the test below: refreshing a stale pose sets inverseDirty_.
  const WorldPose& w = World();
  if (inverseDirty_) {
    if (w.rigid) {
      // A rotation and a move: the inverse is the transposed rotation and the move undone.
      const glm::mat3 rt = glm::transpose(glm::mat3(w.matrix));
      world_.inverse = glm::mat4(glm::vec4(rt[0], 0.0f), glm::vec4(rt[1], 0.0f), glm::vec4(rt[2], 0.0f),
                                 glm::vec4(-(rt * glm::vec3(w.matrix[3])), 1.0f));
    } else {
      world_.inverse = glm::inverse(w.matrix);
    }
    inverseDirty_ = false;
  }
  return world_.inverse;
}

void Transform::SetPosition(const glm::vec3& world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Invalidate();
}

void Transform::SetRotation(const glm::quat& world) {
  localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * world : world;
  Invalidate();
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(EulerToQuat(d)); }

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

void Transform::TranslateAlongAxes(const glm::vec3& delta, Space space) {
  if (!parent_) {
    localPosition_ += space == Space::Self ? localRotation_ * delta : delta;
  } else if (ChainUnscaled()) {
    // Under rotations and moves alone the parent's space turns the way the world does: a move
    // along the own axes is the local rotation's, a world move the parent's rotation undone.
    localPosition_ += space == Space::Self ? localRotation_ * delta : glm::inverse(parent_->rotation()) * delta;
  } else {
    const glm::vec3 worldDelta = space == Space::Self ? rotation() * delta : delta;
    // The mat3 drops the parent's position, since a move has only direction and length: under an
    // unturned parent of scale 2, a world move of 4 adds 2.
    localPosition_ += glm::mat3(parent_->worldToLocalMatrix()) * worldDelta;
  }
  Invalidate();
}

bool Transform::ChainUnscaled() const {
  for (const Transform* p = parent_; p; p = p->parent_) {
    if (p->localScale_ != glm::vec3(1.0f)) return false;
  }
  return true;
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
  glm::quat r = EulerToQuat(eulerDegrees);
  if (space == Space::Self) {
    // A factor on the right turns about the object's own axes; on the left, as below, about the
    // world's.
    localRotation_ = localRotation_ * r;
    Invalidate();
  } else {
    SetRotation(r * rotation());
  }
}

}  // namespace engine
