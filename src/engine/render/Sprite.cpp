/*
 * Builds validated sprites and converts their pixel rectangles to texture coordinates. Create
 * checks everything uvRect relies on: a texture that exists and a rectangle within it.
 */
#include "engine/render/Sprite.h"

#include <stdexcept>

#include "engine/render/Texture2D.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const glm::vec4& rect,
                                       const glm::vec2& pivot, float pixelsPerUnit) {
  if (!texture) throw std::invalid_argument("Sprite::Create needs a texture");
  // Touching the edge is allowed: in a 64-pixel-wide texture, x = 32 with width 32 passes and
  // width 33 throws.
  if (rect.x < 0 || rect.y < 0 || rect.z <= 0 || rect.w <= 0 || rect.x + rect.z > texture->width() ||
      rect.y + rect.w > texture->height()) {
    throw std::out_of_range("Sprite::Create: the rectangle must lie inside the texture");
  }
  // std::make_shared cannot reach the private constructor.
  std::shared_ptr<Sprite> s(new Sprite());
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  s->pixelsPerUnit_ = pixelsPerUnit;
  return s;
}

glm::vec4 Sprite::uvRect() const {
  glm::vec2 size(texture_->width(), texture_->height());
  // In a 64 x 64 texture, the rectangle (16, 0, 32, 64) gives (0.25, 0, 0.75, 1).
  return {rect_.x / size.x, rect_.y / size.y, (rect_.x + rect_.z) / size.x, (rect_.y + rect_.w) / size.y};
}

}  // namespace engine
