// The triangles one frame of UI draws, built on the CPU and handed to a renderer backend.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/RectTransform.h"

namespace engine {

class FontAtlas;

struct UiVertex {
  glm::vec2 position;  // window pixels, origin lower left
  glm::vec2 uv;
  glm::vec4 color;
};

// What a run of triangles samples: plain white (colour only), a font atlas (coverage in one
// channel), or a texture the renderer owns, by its backend id.
struct UiTexture {
  enum class Kind : uint8_t { White, Font, Texture };
  Kind kind = Kind::White;
  const FontAtlas* font = nullptr;
  uint32_t textureId = 0;
  friend bool operator==(const UiTexture&, const UiTexture&) = default;
};

// A run of indexed triangles with one texture and one clip rectangle (window pixels).
struct UiDrawCommand {
  UiTexture texture;
  bool clipped = false;
  Rect clip;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

// Filled in drawing order; consecutive triangles with the same texture and clip share a
// command. Cleared and refilled each frame; its buffers keep their capacity.
class UiDrawList {
 public:
  void Clear();
  void SetTexture(const UiTexture& texture) { texture_ = texture; }
  void SetClip(bool clipped, const Rect& clip = {}) {
    clipped_ = clipped;
    clip_ = clip;
  }
  // A quad from four corners in order lower-left, upper-left, upper-right, lower-right.
  void AddQuad(const glm::vec2 corners[4], const glm::vec2 uvMin, const glm::vec2 uvMax, const glm::vec4& color);
  // A convex polygon as a fan around its first point.
  void AddConvex(const glm::vec2* points, int count, const glm::vec4& color);

  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  const std::vector<UiDrawCommand>& commands() const { return commands_; }
  bool empty() const { return indices_.empty(); }

 private:
  UiDrawCommand& Current();

  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UiDrawCommand> commands_;
  UiTexture texture_;
  bool clipped_ = false;
  Rect clip_;
};

}  // namespace engine
