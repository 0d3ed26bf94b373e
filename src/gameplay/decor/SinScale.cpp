/*
 * Adds one sine offset to all three components, read before the phase advances, so the first frame
 * shows the starting scale.
 */
#include "gameplay/decor/SinScale.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SinScale::OnCreated() { originScale = transform().localScale(); }

void SinScale::OnFrame() {
  transform().SetLocalScale(originScale + glm::vec3(phase.Sine() * delta));
  phase.Advance(angleSpeed * engine::Time::deltaTime());
}
