#include "gameplay/car/CarTurn.h"

#include <algorithm>
#include <cstring>

#include "common/util/CommonUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {
bool SameBits(const glm::quat& a, const glm::quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

void CarTurn::OnFrame() {
  if (!driver) Turn();
}

void CarTurn::Turn() {
  float targetSpeed = 0.0f;
  float targetRotate = 0.0f;
  if (left) {
    if (turnSpeed > 0.0f) turnSpeed = 0.0f;
    targetSpeed = -maxTurnSpeed;
    targetRotate = -maxRotation;
  } else if (right) {
    if (turnSpeed < 0.0f) turnSpeed = 0.0f;
    targetSpeed = maxTurnSpeed;
    targetRotate = maxRotation;
  }
  CommonUtil::Follow(turnSpeed, targetSpeed * speedFactor, speedFactor * turnAcceleration);
  if (turnSpeed != 0.0f) {
    glm::vec3 p = transform().position();
    p.x = std::clamp(p.x + turnSpeed * engine::Time::deltaTime(), -maxX, maxX);
    transform().SetPosition(p);
  }
  CommonUtil::Follow(rotate, targetRotate, rotateSpeed * speedFactor);
  if (engine::SceneObject* body = rotateTransform.get()) {
    engine::Transform& t = body->transform();
    // Once the rotation rebuilt from its own Euler angles comes back bit for bit, it comes back
    // so every frame the yaw stays: nothing to read back or write until the yaw or the rotation
    // changes.
    if (settled && rotate == settledRotate && SameBits(t.localRotation(), settledRotation)) return;
    const glm::quat before = t.localRotation();
    const glm::vec3 e = t.localEulerAngles();
    t.SetLocalEulerAngles({e.x, rotate, e.z});
    settledRotation = t.localRotation();
    settledRotate = rotate;
    settled = SameBits(settledRotation, before);
  }
}
