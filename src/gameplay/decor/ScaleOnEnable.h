// A short pop of the scale whenever the object is shown.
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

class ScaleOnEnable : public engine::Component {
 public:
  float effectTime = 0.2f;   // seconds for each half of the pop
  float scaleFactor = 1.2f;  // peak scale relative to the start scale

  void OnCreated() override;
  // Each time: from the start scale up to the peak (sine in), then back (sine out).
  void OnEnabled() override;

 private:
  glm::vec3 originalScale{1.0f};
  engine::TweenHandle grow;
  engine::TweenHandle shrink;
};
