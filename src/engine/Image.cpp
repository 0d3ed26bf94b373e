#include "engine/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/UiDrawList.h"

namespace engine {
namespace {

constexpr int kCornerSegments = 8;

}  // namespace

void Image::Populate(UiDrawList& list, float /*canvasScale*/) const {
  const RectTransform* rt = rectTransform();
  if (!rt || color().a <= 0.0f) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  glm::mat4 m = transform().localToWorldMatrix();
  auto toWorld = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0, 1)); };
  list.SetTexture({});
  float radius = std::min({cornerRadius_, r.width * 0.5f, r.height * 0.5f});
  if (radius <= 0.5f) {
    glm::vec2 c[4] = {toWorld(r.x, r.y), toWorld(r.x, r.y + r.height), toWorld(r.x + r.width, r.y + r.height),
                      toWorld(r.x + r.width, r.y)};
    list.AddQuad(c, {0, 0}, {1, 1}, color());
    return;
  }
  // Four quarter circles, counter-clockwise from the lower-right corner.
  glm::vec2 points[4 * (kCornerSegments + 1)];
  const glm::vec2 centres[4] = {{r.x + r.width - radius, r.y + radius},
                                {r.x + r.width - radius, r.y + r.height - radius},
                                {r.x + radius, r.y + r.height - radius},
                                {r.x + radius, r.y + radius}};
  int n = 0;
  for (int corner = 0; corner < 4; ++corner) {
    for (int s = 0; s <= kCornerSegments; ++s) {
      float a = (static_cast<float>(corner) - 1.0f + static_cast<float>(s) / kCornerSegments) * 1.5707964f;
      points[n++] = toWorld(centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a));
    }
  }
  list.AddConvex(points, n, color());
}

}  // namespace engine
