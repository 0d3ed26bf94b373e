// A texture whose pixels live in memory: filled by code or read back from the active target.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// How a texture's pixels are stored, here and on the GPU. Alpha8 keeps one byte, the alpha, and
// reads as white with that alpha: a quarter of the memory for coverage masks such as glyphs.
enum class TextureFormat { RGBA32, Alpha8 };

// Pixels are 8-bit RGBA (or alpha alone), rows from the bottom up (pixel (0, 0) is the
// bottom-left). Changes reach the GPU copy after Apply().
class Texture2D : public Texture {
 public:
  Texture2D(int width, int height, bool mipmaps = false);
  Texture2D(int width, int height, TextureFormat format, bool mipmaps = false);

  TextureFormat format() const { return format_; }
  bool mipmaps() const { return mipmaps_; }
  bool isRenderTexture() const override { return false; }

  glm::u8vec4 GetPixel(int x, int y) const;  // outside the texture: clamped to its edge
  // Alpha8 keeps only the colour's alpha.
  void SetPixel(int x, int y, glm::u8vec4 color);
  // A copy of every pixel as RGBA.
  std::vector<glm::u8vec4> GetPixels32() const;
  // Throws unless the list holds width × height pixels. Alpha8 keeps only their alpha.
  void SetPixels32(std::vector<glm::u8vec4> pixels);
  // The stored bytes, as the format lays them out: 4 a pixel for RGBA32, 1 for Alpha8.
  std::span<const uint8_t> GetRawTextureData() const { return data_; }
  // Takes the stored bytes whole; throws unless they are width × height pixels of the format.
  void LoadRawTextureData(std::vector<uint8_t> data);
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
  size_t bytesPerPixel() const { return format_ == TextureFormat::Alpha8 ? 1 : 4; }
  size_t Offset(int x, int y) const { return (static_cast<size_t>(y) * width() + x) * bytesPerPixel(); }
  glm::u8vec4 At(size_t offset) const;
  void Put(size_t offset, glm::u8vec4 color);

  TextureFormat format_;
  bool mipmaps_;
  std::vector<uint8_t> data_;
  uint64_t version_ = 1;
};

}  // namespace engine
