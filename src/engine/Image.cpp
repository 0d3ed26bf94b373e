/*
 * Draws a filled rectangle as one quad, or as a fan of quads when its corners are rounded. Points
 * are worked out in the local rectangle and then taken through the object's world matrix, so
 * rotation and scale apply to the corners too.
 */
#include "engine/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/QuadBatch.h"

namespace engine {
namespace {

constexpr int kCornerSegments = 8;

}  // namespace

void Image::Populate(QuadBatch& batch, float /*canvasScale*/) const {
  const RectTransform* rt = rectTransform();
  if (!rt || color().a <= 0.0f) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  glm::mat4 m = transform().localToWorldMatrix();
  auto toWorld = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0, 1)); };
  // Limited so that opposite arcs cannot overlap: a 100 by 40 rectangle with cornerRadius 30 gets
  // 20, which makes its short ends half circles.
  float radius = std::min({cornerRadius_, r.width * 0.5f, r.height * 0.5f});
  if (radius <= 0.5f) {
    const glm::vec2 c[4] = {toWorld(r.x, r.y), toWorld(r.x, r.y + r.height),
                            toWorld(r.x + r.width, r.y + r.height), toWorld(r.x + r.width, r.y)};
    batch.AddQuad(c, color());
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
      // Each corner sweeps a quarter turn from (corner - 1) * 90 degrees: corner 0 runs from -90
      // to 0, and its middle step, s = 4, is at -45.
      float a = (static_cast<float>(corner) - 1.0f + static_cast<float>(s) / kCornerSegments) * 1.5707964f;
      points[n++] = toWorld(centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a));
    }
  }
  // A fan around the centre, two of its triangles per quad (the last may be a triangle).
  const glm::vec2 centre = toWorld(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  for (int i = 0; i < n; i += 2) {
    // The modulo closes the outline: of the 36 points, the last quad uses 34, 35 and 0.
    const glm::vec2 q[4] = {centre, points[i], points[(i + 1) % n], points[(i + 2) % n]};
    batch.AddQuad(q, color());
  }
}

}  // namespace engine
