/*
 * Offsets the stored scale equally on all axes by a sine, whose phase is wrapped to stay small.
 */
#include "gameplay/decor/SinScale.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SinScale::OnCreated() { originScale = transform().localScale(); }

void SinScale::OnFrame() {
  transform().SetLocalScale(originScale + glm::vec3(std::sin(angle) * delta));
  angle += angleSpeed * engine::Time::deltaTime();
  if (angle > round) angle -= round;
}
