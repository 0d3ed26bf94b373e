// A mesh's box as a camera sees it, bend included: what the renderer culls by.
#pragma once

#include <glm/glm.hpp>

namespace engine {

// An upright box in camera space (+z ahead of the camera).
struct ViewBox {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  // Around the object-space box `min`..`max` once `modelView` has placed it.
  static ViewBox Around(const glm::mat4& modelView, const glm::vec3& min, const glm::vec3& max);
  // Grown to hold every point the bend `qoffset` moves it to (see Material::kBendDistance): each
  // moves by qoffset.xyz times a factor between the bend's factors at the near and far sides.
  ViewBox Bent(const glm::vec4& qoffset) const;
  // False only when all of it lies outside one side of what `projection` shows.
  bool Visible(const glm::mat4& projection) const;
};

}  // namespace engine
