// A UI rectangle filled with a colour, optionally with rounded corners.
#pragma once

#include "engine/Graphic.h"

namespace engine {

// Fills its RectTransform's rectangle. cornerRadius (reference pixels) rounds the corners,
// clamped to half the shorter side.
class Image : public Graphic {
 public:
  float cornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float r) { cornerRadius_ = r < 0 ? 0 : r; }

  void Populate(QuadBatch& batch, float canvasScale) const override;

 private:
  float cornerRadius_ = 0.0f;
};

}  // namespace engine
