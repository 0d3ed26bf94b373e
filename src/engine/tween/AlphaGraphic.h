// Seam through which tweens fade a UI graphic (images, texts) without knowing its kind.
#pragma once

namespace engine {

// Implemented by UI graphics that are also engine objects (components), so a fade can tell
// when its graphic is gone. The alpha is the opacity of the graphic's colour, 0 to 1.
class AlphaGraphic {
 public:
  virtual ~AlphaGraphic() = default;
  virtual float alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace engine
