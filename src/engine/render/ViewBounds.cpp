#include "engine/render/ViewBounds.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"

namespace engine {

ViewBox ViewBox::Around(const glm::mat4& modelView, const glm::vec3& min, const glm::vec3& max) {
  const glm::vec3 centre = (min + max) * 0.5f;
  const glm::vec3 half = (max - min) * 0.5f;
  const glm::vec3 c = glm::vec3(modelView * glm::vec4(centre, 1.0f));
  // The box's half size along each camera axis: its half sizes along the placed axes, projected.
  glm::vec3 h(0.0f);
  for (int axis = 0; axis < 3; ++axis) h += glm::abs(glm::vec3(modelView[axis])) * half[axis];
  return {c - h, c + h};
}

ViewBox ViewBox::Bent(const glm::vec4& qoffset) const {
  // The bend's factor grows with depth, so over the box it runs from its value at the near side
  // to its value at the far side: every point moves by the vector times a factor in between.
  auto factor = [](float depth) {
    const float d = std::max(depth, 0.0f) / Material::kBendDistance;
    return d * d;
  };
  const glm::vec3 nearest = glm::vec3(qoffset) * factor(min.z);
  const glm::vec3 farthest = glm::vec3(qoffset) * factor(max.z);
  return {min + glm::min(nearest, farthest), max + glm::max(nearest, farthest)};
}

bool ViewBox::Visible(const glm::mat4& projection) const {
  // Each side of the view is a plane in clip space (x = ±w, y = ±w, z = ±w): the box is out of
  // view when its eight corners are all beyond one of them.
  bool beyond[6] = {true, true, true, true, true, true};
  for (int i = 0; i < 8; ++i) {
    const glm::vec4 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z, 1.0f);
    const glm::vec4 p = projection * corner;
    beyond[0] = beyond[0] && p.x > p.w;
    beyond[1] = beyond[1] && p.x < -p.w;
    beyond[2] = beyond[2] && p.y > p.w;
    beyond[3] = beyond[3] && p.y < -p.w;
    beyond[4] = beyond[4] && p.z > p.w;
    beyond[5] = beyond[5] && p.z < -p.w;
  }
  return std::none_of(std::begin(beyond), std::end(beyond), [](bool b) { return b; });
}

}  // namespace engine
