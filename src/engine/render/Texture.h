// Base of every picture a material can sample: a CPU-side texture or a render target.
#pragma once

#include "engine/render/gl/GpuSlot.h"

namespace engine {

// Shared through std::shared_ptr. The GPU copy is made on first use by the drawing backend.
class Texture {
 public:
  enum class Filter { Point, Bilinear };

  Texture(int width, int height);
  virtual ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  Filter filterMode() const { return filter_; }
  void SetFilterMode(Filter filter) { filter_ = filter; }
  virtual bool isRenderTexture() const = 0;

  detail::GpuSlot& gpu() const { return gpu_; }

 private:
  int width_;
  int height_;
  Filter filter_ = Filter::Bilinear;
  mutable detail::GpuSlot gpu_;
};

}  // namespace engine
