/*
 * Collects UI triangles into shared vertex and index buffers, split into commands wherever the
 * texture or clip changes. The Add methods get their command from Current, append vertices and
 * indices, then raise its indexCount.
 */
#include "engine/UiDrawList.h"

namespace engine {

void UiDrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  texture_ = {};
  clipped_ = false;
}

UiDrawCommand& UiDrawList::Current() {
  if (!commands_.empty()) {
    UiDrawCommand& last = commands_.back();
    // The rectangles are compared only when clipping is on; a leftover clip_ does not split
    // unclipped runs.
    bool sameClip = last.clipped == clipped_ &&
                    (!clipped_ || (last.clip.x == clip_.x && last.clip.y == clip_.y &&
                                   last.clip.width == clip_.width && last.clip.height == clip_.height));
    if (last.texture == texture_ && sameClip) return last;
  }
  UiDrawCommand c;
  c.texture = texture_;
  c.clipped = clipped_;
  c.clip = clip_;
  // The run starts at the present end of indices_, so Current must be called before the caller
  // appends any.
  c.firstIndex = static_cast<uint32_t>(indices_.size());
  commands_.push_back(c);
  return commands_.back();
}

void UiDrawList::AddQuad(const glm::vec2 corners[4], const glm::vec2 uvMin, const glm::vec2 uvMax,
                         const glm::vec4& color) {
  UiDrawCommand& cmd = Current();
  auto base = static_cast<uint32_t>(vertices_.size());
  // The lower corners take uvMax.y and the upper ones uvMin.y, so v grows downwards on screen.
  vertices_.push_back({corners[0], {uvMin.x, uvMax.y}, color});
  vertices_.push_back({corners[1], {uvMin.x, uvMin.y}, color});
  vertices_.push_back({corners[2], {uvMax.x, uvMin.y}, color});
  vertices_.push_back({corners[3], {uvMax.x, uvMax.y}, color});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  cmd.indexCount += 6;
}

void UiDrawList::AddConvex(const glm::vec2* points, int count, const glm::vec4& color) {
  // Returns before Current, so that a degenerate polygon leaves no empty command behind.
  if (count < 3) return;
  UiDrawCommand& cmd = Current();
  auto base = static_cast<uint32_t>(vertices_.size());
  for (int i = 0; i < count; ++i) vertices_.push_back({points[i], {0, 0}, color});
  for (int i = 1; i + 1 < count; ++i) {
    indices_.push_back(base);
    indices_.push_back(base + static_cast<uint32_t>(i));
    indices_.push_back(base + static_cast<uint32_t>(i) + 1);
  }
  // A fan of count points has count - 2 triangles: 5 points give 3 triangles and 9 indices.
  cmd.indexCount += static_cast<uint32_t>((count - 2) * 3);
}

}  // namespace engine
