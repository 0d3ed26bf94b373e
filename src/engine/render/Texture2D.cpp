#include "engine/render/Texture2D.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/render/Png.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/RenderBackend.h"

namespace engine {

Texture2D::Texture2D(int width, int height, bool mipmaps)
    : Texture(width, height), mipmaps_(mipmaps), pixels_(static_cast<size_t>(width) * height, glm::u8vec4(0)) {}

glm::u8vec4 Texture2D::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width() - 1);
  y = std::clamp(y, 0, height() - 1);
  return pixels_[static_cast<size_t>(y) * width() + x];
}

void Texture2D::SetPixel(int x, int y, glm::u8vec4 color) {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return;
  pixels_[static_cast<size_t>(y) * width() + x] = color;
}

void Texture2D::SetPixels32(std::vector<glm::u8vec4> pixels) {
  if (pixels.size() != pixels_.size()) {
    throw std::invalid_argument("Texture2D::SetPixels32 needs width x height pixels");
  }
  pixels_ = std::move(pixels);
}

void Texture2D::ReadPixels(const glm::ivec4& rect, int destX, int destY) {
  if (!Engine::HasCurrent()) return;
  Renderer& renderer = Renderer::Get();
  const RenderTexture* source = RenderTexture::active().get();
  glm::ivec2 sourceSize = source ? glm::ivec2(source->width(), source->height()) : renderer.screenSize();
  // Clip the rectangle to the source picture and to this texture, moving the destination along.
  int x0 = std::max({rect.x, 0, rect.x - destX});
  int y0 = std::max({rect.y, 0, rect.y - destY});
  int x1 = std::min({rect.x + rect.z, sourceSize.x, rect.x + (width() - destX)});
  int y1 = std::min({rect.y + rect.w, sourceSize.y, rect.y + (height() - destY)});
  if (x1 <= x0 || y1 <= y0) return;
  const int w = x1 - x0;
  const int h = y1 - y0;
  std::vector<glm::u8vec4> read(static_cast<size_t>(w) * h);
  if (!renderer.backend().ReadPixels(source, {x0, y0, w, h}, read.data())) return;
  const int dx = destX + (x0 - rect.x);
  const int dy = destY + (y0 - rect.y);
  for (int row = 0; row < h; ++row) {
    std::copy_n(read.begin() + static_cast<ptrdiff_t>(row) * w, w,
                pixels_.begin() + static_cast<ptrdiff_t>(dy + row) * width() + dx);
  }
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const { return Png::Encode(width(), height(), pixels_.data()); }

}  // namespace engine
