/*
 * Keeps a texture's pixels as one block of bytes in its own format and converts to and from RGBA
 * where callers want colours. At and Put hold the per-pixel layout; raw loads and the RGBA32
 * read-back copy bytes past them, so they depend on the same layout. No writer here changes the
 * version, so a batch of edits reaches the GPU copy only once Apply is called.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/platform/Png.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderBackend.h"

namespace engine {

Texture2D::Texture2D(int width, int height, bool mipmaps) : Texture2D(width, height, TextureFormat::RGBA32, mipmaps) {}

// Offset of column 0 in the row just past the top is the whole size in bytes: 4 x 2 pixels of
// RGBA32 give 2 * 4 * 4 = 32. It reads format_, which therefore has to stay declared before data_.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipmaps)
    : Texture(width, height), format_(format), mipmaps_(mipmaps), data_(Offset(0, height), 0) {}

glm::u8vec4 Texture2D::At(size_t offset) const {
  if (format_ == TextureFormat::Alpha8) return {255, 255, 255, data_[offset]};
  return {data_[offset], data_[offset + 1], data_[offset + 2], data_[offset + 3]};
}

void Texture2D::Put(size_t offset, glm::u8vec4 color) {
  if (format_ == TextureFormat::Alpha8) {
    data_[offset] = color.a;
    return;
  }
  std::copy_n(&color.r, 4, data_.begin() + static_cast<ptrdiff_t>(offset));
}

glm::u8vec4 Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width() - 1);
  y = std::clamp(y, 0, height() - 1);
  return At(Offset(x, y));
}

void Texture2D::SetPixel(int x, int y, glm::u8vec4 color) {
  // Writes outside are dropped, not clamped as GetPixel does, so drawing over the edge does not
  // smear it.
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  Put(Offset(x, y), color);
}

std::vector<glm::u8vec4> Texture2D::GetPixels32() const {
  std::vector<glm::u8vec4> pixels(static_cast<size_t>(width()) * height());
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = At(i * bytesPerPixel());
  return pixels;
}

void Texture2D::SetPixels32(std::vector<glm::u8vec4> pixels) {
  if (pixels.size() != static_cast<size_t>(width()) * height()) {
    throw std::invalid_argument("Texture2D::SetPixels32 needs width x height pixels");
  }
  for (size_t i = 0; i < pixels.size(); ++i) Put(i * bytesPerPixel(), pixels[i]);
}

void Texture2D::LoadRawTextureData(std::vector<uint8_t> data) {
  if (data.size() != data_.size()) {
    throw std::invalid_argument("Texture2D::LoadRawTextureData needs width x height pixels of the texture's format");
  }
  data_ = std::move(data);
}

void Texture2D::ReadPixels(const glm::ivec4& rect, int destX, int destY) {
  if (!Engine::HasCurrent()) return;
  Renderer& renderer = Renderer::Get();
  const RenderTexture* source = RenderTexture::active().get();
  glm::ivec2 sourceSize = source ? glm::ivec2(source->width(), source->height()) : renderer.screenSize();
  // Clip the rectangle to the source picture and to this texture, moving the destination along.
  int x0 = std::max({rect.x, 0, rect.x - destX});
  // The third term skips rows that would land below this texture: with rect.y 10 and destY -3, y0
  // is 13 and dy below comes out as 0.
  int y0 = std::max({rect.y, 0, rect.y - destY});
  int x1 = std::min({rect.x + rect.z, sourceSize.x, rect.x + (width() - destX)});
  int y1 = std::min({rect.y + rect.w, sourceSize.y, rect.y + (height() - destY)});
  if (x1 <= x0 || y1 <= y0) return;
  const int w = x1 - x0;
  const int h = y1 - y0;
  // The backend delivers RGBA whatever this texture's format, so the picture lands here first; a
  // failed read leaves data_ untouched.
  std::vector<glm::u8vec4> read(static_cast<size_t>(w) * h);
  if (!renderer.backend().ReadPixels(source, {x0, y0, w, h}, read.data())) return;
  const int dx = destX + (x0 - rect.x);
  const int dy = destY + (y0 - rect.y);
  for (int row = 0; row < h; ++row) {
    const glm::u8vec4* from = &read[static_cast<size_t>(row) * w];
    if (format_ == TextureFormat::RGBA32) {
      std::memcpy(&data_[Offset(dx, dy + row)], from, static_cast<size_t>(w) * sizeof(glm::u8vec4));
      continue;
    }
    for (int col = 0; col < w; ++col) Put(Offset(dx + col, dy + row), from[col]);
  }
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
  const std::vector<glm::u8vec4> pixels = GetPixels32();
  return Png::Encode(width(), height(), pixels.data());
}

}  // namespace engine
