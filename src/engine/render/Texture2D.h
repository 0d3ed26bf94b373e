// A texture whose pixels live in memory: filled by code or read back from the active target.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// Pixels are 8-bit RGBA, rows from the bottom up (pixel (0, 0) is the bottom-left). Changes
// reach the GPU copy after Apply().
class Texture2D : public Texture {
 public:
  Texture2D(int width, int height, bool mipmaps = false);

  bool mipmaps() const { return mipmaps_; }
  bool isRenderTexture() const override { return false; }

  glm::u8vec4 GetPixel(int x, int y) const;  // outside the texture: clamped to its edge
  void SetPixel(int x, int y, glm::u8vec4 color);
  const std::vector<glm::u8vec4>& GetPixels32() const { return pixels_; }
  // Throws unless the list holds width × height pixels.
  void SetPixels32(std::vector<glm::u8vec4> pixels);
  void Apply() { ++version_; }

  // Copies the rectangle (x, y, width, height) of the active render target, or of the window's
  // picture when none is active, to (destX, destY). The window's picture can be read from the
  // render phase to the end of the frame (end-of-frame routines); it is gone once shown. Parts
  // outside either picture are left as they were; with nothing drawn (headless) the pixels stay
  // unchanged.
  void ReadPixels(const glm::ivec4& rect, int destX, int destY);

  // The picture as a PNG file's bytes, top row first as PNG wants.
  std::vector<uint8_t> EncodeToPNG() const;

  uint64_t version() const { return version_; }

 private:
  bool mipmaps_;
  std::vector<glm::u8vec4> pixels_;
  uint64_t version_ = 1;
};

}  // namespace engine
