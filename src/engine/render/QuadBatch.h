// Screen-space quads drawn over the 3D picture, in the order they were added: the UI's canvas.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class Texture;

// Positions are window pixels, origin at the bottom-left. A quad samples its texture (none:
// plain colour) over its uv rectangle, tinted by its colour, blended by alpha. A clip rectangle,
// once set, applies to every quad added until it is cleared. Cleared by the renderer before each
// layer; keeps its capacity, so steady drawing does not allocate.
class QuadBatch {
 public:
  struct Quad {
    glm::vec2 corners[4];  // bottom-left, top-left, top-right, bottom-right
    glm::vec2 uv[4];
    glm::vec4 color;
    const Texture* texture;  // must outlive the frame's drawing
    glm::ivec4 clip;         // x, y, width, height; width < 0: none
  };

  // An upright rectangle (x, y, width, height); uvRect is (u0, v0, u1, v1).
  void AddRect(const glm::vec4& rect, const glm::vec4& color, const Texture* texture = nullptr,
               const glm::vec4& uvRect = glm::vec4(0, 0, 1, 1));
  // Any four corners (rotated or sheared UI), in the order of Quad::corners.
  void AddQuad(const glm::vec2 (&corners)[4], const glm::vec4& color, const Texture* texture = nullptr,
               const glm::vec4& uvRect = glm::vec4(0, 0, 1, 1));
  void SetClip(const glm::ivec4& rect) { clip_ = rect; }
  void ClearClip() { clip_ = glm::ivec4(0, 0, -1, -1); }

  const std::vector<Quad>& quads() const { return quads_; }
  void Clear();
  // `seed` mixed with every quad in order: equal batches give equal digests, and any change to a
  // corner, uv, colour, texture (its pixels too, after Texture2D::Apply) or clip almost surely
  // another.
  uint64_t Digest(uint64_t seed) const;

 private:
  std::vector<Quad> quads_;
  glm::ivec4 clip_{0, 0, -1, -1};
};

}  // namespace engine
