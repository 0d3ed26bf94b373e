// A sine pulse of the local scale around the scale the object was created with.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "gameplay/decor/SinePhase.h"

class SinScale : public engine::Component {
 public:
  float delta = 0.1f;            // largest change of each scale component
  float angleSpeed = 7.853982f;  // radians per second

  void OnCreated() override;
  void OnFrame() override;

 private:
  glm::vec3 originScale{1.0f};
  SinePhase phase;
};
