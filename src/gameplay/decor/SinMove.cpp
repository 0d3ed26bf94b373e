#include "gameplay/decor/SinMove.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SinMove::OnCreated() { originPosition = transform().localPosition(); }

void SinMove::OnFrame() {
  transform().SetLocalPosition(originPosition + std::sin(angle) * maxMove);
  angle += angleSpeed * engine::Time::deltaTime();
  if (angle > round) angle -= round;
}
