#include "engine/render/QuadBatch.h"

namespace engine {

void QuadBatch::AddRect(const glm::vec4& rect, const glm::vec4& color, const Texture* texture,
                        const glm::vec4& uvRect) {
  const glm::vec2 corners[4] = {
      {rect.x, rect.y}, {rect.x, rect.y + rect.w}, {rect.x + rect.z, rect.y + rect.w}, {rect.x + rect.z, rect.y}};
  AddQuad(corners, color, texture, uvRect);
}

void QuadBatch::AddQuad(const glm::vec2 (&corners)[4], const glm::vec4& color, const Texture* texture,
                        const glm::vec4& uvRect) {
  Quad q{{corners[0], corners[1], corners[2], corners[3]},
         {{uvRect.x, uvRect.y}, {uvRect.x, uvRect.w}, {uvRect.z, uvRect.w}, {uvRect.z, uvRect.y}},
         color,
         texture,
         clip_};
  quads_.push_back(q);
}

void QuadBatch::Clear() {
  quads_.clear();
  ClearClip();
}

}  // namespace engine
