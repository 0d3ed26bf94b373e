// The root of a UI tree: scales the reference resolution to the window and orders drawing.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// Put on a root object with a RectTransform. Every frame the event system sizes it to the
// window: the scale factor is the largest that fits the whole reference resolution in the
// window, and the canvas rectangle is the window in reference pixels, so one side equals the
// reference and the other is at least as long. Objects under it are drawn in hierarchy order
// (children over their parent, later siblings over earlier ones); canvases with a higher
// sortingOrder are drawn over lower ones.
class Canvas : public Component {
 public:
  static constexpr glm::vec2 kReferenceResolution{1080.0f, 1920.0f};

  int sortingOrder = 0;

  float scaleFactor() const { return scaleFactor_; }
  RectTransform* rectTransform() const;
  // Fits the canvas to a window of this size in pixels.
  void FitToScreen(glm::vec2 screenSize);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  float scaleFactor_ = 1.0f;
  glm::vec2 fittedTo_{0.0f};
};

}  // namespace engine
