/*
 * Rejects sizes that are not positive before a derived class sets up its own members, and releases
 * the GPU slot on destruction.
 */
#include "engine/render/Texture.h"

#include <stdexcept>
#include <string>

namespace engine {

Texture::Texture(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("A texture needs a positive size, not " + std::to_string(width) + " x " +
                                std::to_string(height));
  }
}

Texture::~Texture() { detail::ReleaseGpuSlot(gpu_); }

}  // namespace engine
