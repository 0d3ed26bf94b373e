// A UI ring that grows while it fades out, again and again (a "tap here" pulse).
#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

// Wants a UI image on its object (without one only the scale moves and nothing repeats); its
// rectangle is the object's transform.
class ScaleAndFade : public engine::Component {
 public:
  float effectTime = 0.5f;   // seconds for one grow-and-fade
  float delayTime = 0.25f;   // pause before the next one
  float scaleFactor = 2.2f;  // final scale relative to the start scale
  bool repeat = true;
  bool playOnStart = true;

  void OnFirstFrame() override;
  // Restarts from the start scale at full alpha; a pass or pause still running is dropped.
  void Play();

 private:
  void OnComplete();

  engine::Handle<engine::RectTransform> rect;
  glm::vec3 originalScale{1.0f};
  engine::Handle<engine::Image> image;
  engine::TweenHandle scaling;
  engine::TweenHandle fading;
  engine::TweenHandle pause;
};
