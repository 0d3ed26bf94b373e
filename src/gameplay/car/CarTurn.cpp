#include "gameplay/car/CarTurn.h"

#include <algorithm>

#include "common/util/CommonUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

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
    const glm::vec3 e = body->transform().localEulerAngles();
    body->transform().SetLocalEulerAngles({e.x, rotate, e.z});
  }
}
