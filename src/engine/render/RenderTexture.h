// An off-screen picture a camera draws into, with its own depth buffer.
#pragma once

#include <memory>

#include "engine/render/Texture.h"

namespace engine {

// Colour is 8 bits per channel with alpha. The active render target is what
// Texture2D::ReadPixels reads; none (the default) means the window's picture.
class RenderTexture : public Texture {
 public:
  RenderTexture(int width, int height, int depthBits = 24);

  int depthBits() const { return depthBits_; }
  bool isRenderTexture() const override { return true; }

  static const std::shared_ptr<RenderTexture>& active();
  static void SetActive(std::shared_ptr<RenderTexture> target);

 private:
  int depthBits_;
};

}  // namespace engine
