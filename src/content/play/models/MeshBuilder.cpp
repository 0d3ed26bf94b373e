/*
 * Breaks simple solids into triangles and gathers them in arrays where positions, normals and
 * colours share one index per vertex. The shape methods end in Triangle, the one place that
 * applies the placement, drops degenerate triangles, fixes the winding and computes the normal.
 * Shapes may therefore list corners in either turning direction, provided the outward vector
 * points to the visible side. Append bypasses that path and copies data another builder has
 * already finished, and Build hands the arrays to a new mesh.
 */
#include "content/play/models/MeshBuilder.h"

#include <cmath>
#include <utility>

#include <glm/gtc/constants.hpp>

#include "engine/render/Mesh.h"

namespace content {
namespace {

// Two unit vectors square to `axis` and to each other.
void Basis(const glm::vec3& axis, glm::vec3& u, glm::vec3& v) {
  // A helper nearly parallel to the axis would make the cross product vanish, so a mostly vertical
  // axis takes x instead of y.
  glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  u = glm::normalize(glm::cross(axis, helper));
  // Already of unit length, provided the axis is, because u is a unit vector square to it.
  v = glm::cross(axis, u);
}

// Walks the rim of a disc of `radius` square to `axis` in `segments` steps, handing each step's
// two rim points as offsets from the disc's centre.
template <class Step>
void ForEachRimStep(const glm::vec3& axis, float radius, int segments, Step&& step) {
  glm::vec3 u, v;
  Basis(axis, u, v);
  const float angle = glm::two_pi<float>() / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {
    const float a0 = angle * static_cast<float>(i);
    const float a1 = a0 + angle;
    step((u * std::cos(a0) + v * std::sin(a0)) * radius, (u * std::cos(a1) + v * std::sin(a1)) * radius);
  }
}

}  // namespace

glm::vec3 MeshBuilder::Place(const glm::vec3& p) const { return glm::vec3(placement_ * glm::vec4(p, 1.0f)); }

void MeshBuilder::Triangle(const glm::vec3& a0, const glm::vec3& b0, const glm::vec3& c0, const glm::vec4& ca,
                           const glm::vec4& cb0, const glm::vec4& cc0, const glm::vec3& outward) {
  const glm::vec3 a = Place(a0);
  glm::vec3 b = Place(b0), c = Place(c0);
  glm::vec4 cb = cb0, cc = cc0;
  // The 3x3 part turns the direction without the placement's translation, which would skew it.
  const glm::vec3 out = glm::mat3(placement_) * outward;
  glm::vec3 n = glm::cross(b - a, c - a);
  const float length = glm::length(n);
  // A triangle with no area has no normal, and dividing by its length would spread NaN into the
  // mesh.
  if (length < 1e-9f) return;
  n /= length;
  if (glm::dot(n, out) < 0.0f) {
    // Exchanging two corners reverses the winding. Their colours move with them so that a gradient
    // stays on the right corners.
    std::swap(b, c);
    std::swap(cb, cc);
    n = -n;
  }
  // Each triangle gets three vertices of its own, even where corners coincide, since sharing them
  // would share normals and lose the flat shading.
  const auto first = static_cast<uint32_t>(positions_.size());
  positions_.insert(positions_.end(), {a, b, c});
  normals_.insert(normals_.end(), {n, n, n});
  colors_.insert(colors_.end(), {ca, cb, cc});
  triangles_.insert(triangles_.end(), {first, first + 1, first + 2});
}

void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const glm::vec3& outward, const glm::vec4& color) {
  // Split along the a-c diagonal, so the corners must follow the outline in order.
  Tri(a, b, c, outward, color);
  Tri(a, c, d, outward, color);
}

void MeshBuilder::Box(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color) {
  const glm::vec2 footprint(size.x, size.z);
  const glm::vec2 at(center.x, center.z);
  Frustum(at, footprint, center.y - size.y * 0.5f, at, footprint, center.y + size.y * 0.5f, color);
}

void MeshBuilder::Frustum(const glm::vec2& bottomCenter, const glm::vec2& bottomSize, float y0,
                          const glm::vec2& topCenter, const glm::vec2& topSize, float y1, const glm::vec4& color) {
  glm::vec3 corner[8];
  const glm::vec2 signs[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 b = bottomCenter + signs[i] * bottomSize * 0.5f;
    const glm::vec2 t = topCenter + signs[i] * topSize * 0.5f;
    // Corners 0 to 3 go round the bottom, and corner i + 4 lies above corner i. The y of a 2D size
    // or centre is the z of the solid.
    corner[i] = {b.x, y0, b.y};
    corner[i + 4] = {t.x, y1, t.y};
  }
  glm::vec3 middle(0.0f);
  for (const glm::vec3& c : corner) middle += c / 8.0f;
  auto face = [&](int a, int b, int c, int d) {
    const glm::vec3 centre = (corner[a] + corner[b] + corner[c] + corner[d]) * 0.25f;
    // On this convex solid, the direction from its middle to a face's centre points outward, which
    // spares each face a hand-written normal.
    Quad(corner[a], corner[b], corner[c], corner[d], centre - middle, color);
  };
  face(0, 1, 2, 3);  // bottom
  face(4, 5, 6, 7);  // top
  face(0, 1, 5, 4);  // back (-z)
  face(3, 2, 6, 7);  // front (+z)
  face(0, 3, 7, 4);  // left
  face(1, 2, 6, 5);  // right
}

void MeshBuilder::Cylinder(const glm::vec3& from, const glm::vec3& to, float radius, int segments,
                           const glm::vec4& color) {
  // The two ends must differ, or normalizing a zero vector leaves no usable axis.
  const glm::vec3 axis = glm::normalize(to - from);
  ForEachRimStep(axis, radius, segments, [&](const glm::vec3& r0, const glm::vec3& r1) {
    // The sum of two neighbouring rim offsets points through the middle of the facet between them,
    // so it serves as its outward direction.
    Quad(from + r0, from + r1, to + r1, to + r0, r0 + r1, color);
    Tri(from, from + r0, from + r1, -axis, color);
    Tri(to, to + r0, to + r1, axis, color);
  });
}

void MeshBuilder::Cone(const glm::vec3& base, const glm::vec3& tip, float radius, int segments,
                       const glm::vec4& color) {
  const glm::vec3 axis = glm::normalize(tip - base);
  ForEachRimStep(axis, radius, segments, [&](const glm::vec3& r0, const glm::vec3& r1) {
    Tri(base + r0, base + r1, tip, r0 + r1, color);
    Tri(base, base + r0, base + r1, -axis, color);
  });
}

void MeshBuilder::Ball(const glm::vec3& center, const glm::vec3& radii, int segments, const glm::vec4& color) {
  // Half as many rings as segments, rounded down: 7 segments give 3 rings. At least 2 are needed
  // so that the bottom and top rings are different ones.
  const int rings = segments / 2 < 2 ? 2 : segments / 2;
  auto point = [&](int ring, int seg) {
    const float lat = glm::pi<float>() * (static_cast<float>(ring) / static_cast<float>(rings) - 0.5f);
    const float lon = glm::two_pi<float>() * static_cast<float>(seg) / static_cast<float>(segments);
    return center + radii * glm::vec3(std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon));
  };
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const glm::vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
      const glm::vec3 out = (a + b + c + d) * 0.25f - center;
      if (r == 0) {
        // On the first ring a and b meet at the bottom pole, so one triangle fills the cell. On
        // the last ring c and d meet at the top pole in the same way.
        Tri(a, c, d, out, color);
      } else if (r == rings - 1) {
        Tri(a, b, c, out, color);
      } else {
        Quad(a, b, c, d, out, color);
      }
    }
  }
}

void MeshBuilder::Strip(float x0, float x1, float z0, float z1, float y, const glm::vec4& color, int segmentsZ) {
  const int n = segmentsZ < 1 ? 1 : segmentsZ;
  for (int i = 0; i < n; ++i) {
    const float za = z0 + (z1 - z0) * static_cast<float>(i) / static_cast<float>(n);
    // Computed from i + 1 exactly as the next step computes its za, so neighbouring pieces meet
    // without a gap. From 0 to 20 in 4 pieces, the first runs from 0 to 5.
    const float zb = z0 + (z1 - z0) * static_cast<float>(i + 1) / static_cast<float>(n);
    Quad({x0, y, za}, {x1, y, za}, {x1, y, zb}, {x0, y, zb}, {0, 1, 0}, color);
  }
}

void MeshBuilder::Fan(const glm::vec3& center, const std::vector<glm::vec2>& outline, bool facingForward,
                      const glm::vec4& color) {
  const glm::vec3 out(0.0f, 0.0f, facingForward ? 1.0f : -1.0f);
  for (size_t i = 0; i < outline.size(); ++i) {
    const glm::vec2 a = outline[i];
    // The remainder joins the last point back to the first, so the outline need not repeat it.
    // Each edge should be visible from the centre, or the triangles overlap.
    const glm::vec2 b = outline[(i + 1) % outline.size()];
    Tri(center, center + glm::vec3(a, 0.0f), center + glm::vec3(b, 0.0f), out, color);
  }
}

void MeshBuilder::Append(const MeshBuilder& other, const glm::vec3& offset) {
  // Taken before any position is added, because the other builder's indices count from zero: with
  // 30 vertices here, its index 2 becomes 32.
  const auto first = static_cast<uint32_t>(positions_.size());
  // This builder's placement is not applied. The offset is a pure shift, so the normals can be
  // copied unchanged.
  for (const glm::vec3& p : other.positions_) positions_.push_back(p + offset);
  normals_.insert(normals_.end(), other.normals_.begin(), other.normals_.end());
  colors_.insert(colors_.end(), other.colors_.begin(), other.colors_.end());
  for (uint32_t i : other.triangles_) triangles_.push_back(first + i);
}

// Leaves the builder as it was, so more shapes can be added and a further call makes a separate
// mesh.
std::shared_ptr<engine::Mesh> MeshBuilder::Build() const {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->SetVertices(positions_);
  mesh->SetNormals(normals_);
  mesh->SetColors(colors_);
  mesh->SetTriangles(triangles_);
  return mesh;
}

}  // namespace content
