// A rectangle of a texture with a pivot: what UI images show.
#pragma once

#include <glm/glm.hpp>
#include <memory>

namespace engine {

class Texture2D;

// Immutable. The rectangle is in texture pixels (x, y, width, height, from the bottom-left);
// the pivot is normalised over the rectangle ((0.5, 0.5) is its centre).
class Sprite {
 public:
  // Throws on an empty texture or a rectangle outside it: programming errors.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const glm::vec4& rect,
                                        const glm::vec2& pivot = glm::vec2(0.5f), float pixelsPerUnit = 100.0f);

  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  const glm::vec4& rect() const { return rect_; }
  const glm::vec2& pivot() const { return pivot_; }
  glm::vec2 pivotPixels() const { return pivot_ * glm::vec2(rect_.z, rect_.w); }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // The rectangle in texture coordinates (u0, v0, u1, v1).
  glm::vec4 uvRect() const;

 private:
  Sprite() = default;
  std::shared_ptr<Texture2D> texture_;
  glm::vec4 rect_{0.0f};
  glm::vec2 pivot_{0.5f};
  float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
