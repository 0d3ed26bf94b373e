// Sideways motion and yaw of the car while it steers, scaled by its speed.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Transform;
class SceneObject;
}  // namespace engine

// Defaults are the class's; the car template may tune them. left wins when both are set, and a
// reversal drops the sideways speed to 0. Left alone, it turns once per frame on whatever left,
// right and speedFactor hold. Driven (the car), it turns only when its driver calls Turn, right
// after setting them, so the frame that reads the input moves the car whatever order the two
// components run in.
class CarTurn : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> rotateTransform;  // the part that yaws (the body)
  bool left = false;
  bool right = false;
  float turnAcceleration = 10.0f;  // units/s² at speed factor 1
  float maxTurnSpeed = 5.0f;       // units/s at speed factor 1
  float maxX = 2.5f;               // world x stays within ±maxX
  float maxRotation = 8.0f;        // yaw held while steering, degrees
  float rotateSpeed = 60.0f;       // degrees/s at speed factor 1
  float speedFactor = 1.0f;

  float TurnSpeed() const { return turnSpeed; }
  float Rotate() const { return rotate; }

  // From now on only `driver` turns it (nullptr: it turns itself again); a destroyed driver
  // hands the frames back to it.
  void SetDriver(engine::Component* by) {
    if (driver.get() != by) driver = by;
  }
  // One frame of turning on the current left, right and speedFactor.
  void Turn();

  void OnFrame() override;

 private:
  engine::Handle<engine::Component> driver;
  float turnSpeed = 0.0f;
  float rotate = 0.0f;
  // The body's rotation last written for the yaw `settledRotate`, and whether writing it again
  // would change nothing.
  bool settled = false;
  float settledRotate = 0.0f;
  glm::quat settledRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
