#include "gameplay/decor/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotate::OnFrame() {
  if (x == 0 && y == 0 && z == 0) return;
  // As Transform::Rotate about the own axes, with the frame's turn kept while it stays.
  engine::Transform& t = transform();
  t.SetLocalRotation(t.localRotation() *
                     turn.Of(glm::vec3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)) *
                             engine::Time::deltaTime()));
}
