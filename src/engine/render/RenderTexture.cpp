/*
 * Keeps one process-wide active render target in a function-local static, created on first use.
 */
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

std::shared_ptr<RenderTexture>& Active() {
  static std::shared_ptr<RenderTexture> active;
  return active;
}

}  // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits) : Texture(width, height), depthBits_(depthBits) {}

const std::shared_ptr<RenderTexture>& RenderTexture::active() { return Active(); }

// The slot shares ownership, so the target stays alive until another call replaces it.
void RenderTexture::SetActive(std::shared_ptr<RenderTexture> target) { Active() = std::move(target); }

}  // namespace engine
