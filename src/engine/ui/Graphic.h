// Base of everything the UI draws: a colour with alpha and whether it takes pointer events.
#pragma once

#include <glm/glm.hpp>

#include "engine/tween/AlphaGraphic.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class QuadBatch;
class RectTransform;

// Needs a RectTransform on its object (added when missing). A graphic that is a raycast target
// and is hit by the pointer takes the pointer events for its object and its parents and stops
// them from reaching what lies under it, whether or not anything handles them.
class Graphic : public Component, public AlphaGraphic {
 public:
  glm::vec4 color() const { return color_; }
  void SetColor(const glm::vec4& c) { color_ = c; }
  // The alpha alone, for fades and alpha tweens.
  float alpha() const override { return color_.a; }
  void SetAlpha(float a) override { color_.a = a; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool r) { raycastTarget_ = r; }

  RectTransform* rectTransform() const;

  // Appends this graphic's quads in window pixels. `localToWorld` is its object's transform
  // matrix (the caller has it at hand); canvasScale is the canvas's scale factor (texts pick
  // their atlas size by it).
  virtual void Populate(QuadBatch& batch, const glm::mat4& localToWorld, float canvasScale) const = 0;

  void OnCreated() override;

 private:
  mutable Handle<RectTransform> rect_;
  glm::vec4 color_{1.0f, 1.0f, 1.0f, 1.0f};
  bool raycastTarget_ = true;
};

}  // namespace engine
