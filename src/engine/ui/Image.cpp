#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Transform.h"
#include "engine/render/QuadBatch.h"

namespace engine {
namespace {

constexpr int kCornerSegments = 8;

// cos and sin of the steps of a quarter circle, from 0 to 90 degrees.
struct QuarterCircle {
  glm::vec2 p[kCornerSegments + 1];
  QuarterCircle() {
    for (int s = 0; s <= kCornerSegments; ++s) {
      float a = static_cast<float>(s) / kCornerSegments * 1.5707964f;
      p[s] = {std::cos(a), std::sin(a)};
    }
  }
};
const QuarterCircle kQuarter;

}  // namespace

void Image::Populate(QuadBatch& batch, const glm::mat4& m, float /*canvasScale*/) const {
  const RectTransform* rt = rectTransform();
  if (!rt || color().a <= 0.0f) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  auto toWorld = [&](float x, float y) { return glm::vec2(m * glm::vec4(x, y, 0, 1)); };
  float radius = std::min({cornerRadius_, r.width * 0.5f, r.height * 0.5f});
  if (radius <= 0.5f || sprite_) {
    const glm::vec2 c[4] = {toWorld(r.x, r.y), toWorld(r.x, r.y + r.height), toWorld(r.x + r.width, r.y + r.height),
                            toWorld(r.x + r.width, r.y)};
    if (sprite_) {
      batch.AddQuad(c, color(), sprite_->texture().get(), sprite_->uvRect());
    } else {
      batch.AddQuad(c, color());
    }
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
      // Corner k turns the quarter by (k - 1) × 90 degrees: (x, y) -> (y, -x), (x, y), (-y, x), (-x, -y).
      glm::vec2 u = kQuarter.p[s];
      glm::vec2 d = corner == 0 ? glm::vec2(u.y, -u.x) : corner == 1 ? u : corner == 2 ? glm::vec2(-u.y, u.x) : -u;
      points[n++] = toWorld(centres[corner].x + radius * d.x, centres[corner].y + radius * d.y);
    }
  }
  // A fan around the centre, two of its triangles per quad (the last may be a triangle).
  const glm::vec2 centre = toWorld(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  for (int i = 0; i < n; i += 2) {
    const glm::vec2 q[4] = {centre, points[i], points[(i + 1) % n], points[(i + 2) % n]};
    batch.AddQuad(q, color());
  }
}

}  // namespace engine
