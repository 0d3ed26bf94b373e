// A UI rectangle filled with a colour or a sprite tinted by it, optionally with rounded corners.
#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// Fills its RectTransform's rectangle, stretching the sprite over it when one is set.
// cornerRadius (reference pixels) rounds the corners of a plain colour fill, clamped to half
// the shorter side; a sprite is drawn square.
class Image : public Graphic {
 public:
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  float cornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float r) { cornerRadius_ = r < 0 ? 0 : r; }

  void Populate(QuadBatch& batch, const glm::mat4& localToWorld, float canvasScale) const override;

 private:
  std::shared_ptr<Sprite> sprite_;
  float cornerRadius_ = 0.0f;
};

}  // namespace engine
