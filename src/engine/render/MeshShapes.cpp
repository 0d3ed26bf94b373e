// The procedural shapes of Mesh. Every builder states only which way a triangle should face and
// lets Builder::Tri order its corners, so no shape can come out inside-out.
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Collects a shape's vertices in parallel lists, with triangles as indices into them. Add the
// vertices first, then join them with Tri or Quad. Finish moves the lists out, so a builder makes
// one mesh.
struct Builder {
  std::vector<glm::vec3> pos;
  std::vector<glm::vec3> nrm;
  std::vector<glm::vec2> uv;
  std::vector<uint32_t> tri;

  uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& t) {
    pos.push_back(p);
    nrm.push_back(n);
    uv.push_back(t);
    return static_cast<uint32_t>(pos.size() - 1);
  }

  // One triangle whose front faces toward `facing`; degenerate ones are left out.
  void Tri(uint32_t a, uint32_t b, uint32_t c, const glm::vec3& facing) {
    // The cross product is twice the triangle's area long, and points out of the front face when
    // a, b, c run clockwise in this left-handed space. A squared length below 1e-12 means an area
    // below 0.0000005.
    glm::vec3 n = glm::cross(pos[b] - pos[a], pos[c] - pos[a]);
    if (glm::dot(n, n) < 1e-12f) return;
    // Swapping two corners reverses the winding, so callers may pass them in either direction.
    if (glm::dot(n, facing) < 0) std::swap(b, c);
    tri.insert(tri.end(), {a, b, c});
  }

  // A quad a-b-c-d given in order around its edge.
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const glm::vec3& facing) {
    // Split along the diagonal a-c, so the corners must follow the edge; a crossed order would
    // give overlapping triangles.
    Tri(a, b, c, facing);
    Tri(a, c, d, facing);
  }

  glm::vec3 Centroid(uint32_t a, uint32_t b, uint32_t c) const { return (pos[a] + pos[b] + pos[c]) / 3.0f; }

  std::shared_ptr<Mesh> Finish() {
    auto m = std::make_shared<Mesh>();
    // Vertices go in before triangles, because SetTriangles checks each index against them.
    m->SetVertices(std::move(pos));
    m->SetNormals(std::move(nrm));
    m->SetUV(std::move(uv));
    m->SetTriangles(std::move(tri));
    return m;
  }
};

int AtLeast(int value, int minimum) { return value < minimum ? minimum : value; }

}  // namespace

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size) {
  Builder b;
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    // Each face gets four vertices of its own, 24 in total, because the faces meeting at a corner
    // need different normals to keep the edges sharp.
    for (float sign : {1.0f, -1.0f}) {
      glm::vec3 n = axes[axis] * sign;
      glm::vec3 u = axes[(axis + 1) % 3];
      glm::vec3 v = axes[(axis + 2) % 3];
      // Multiplying by an axis keeps one half extent: for size (2, 4, 6) the +y face has its
      // centre at (0, 2, 0), du = (0, 0, 3) and dv = (1, 0, 0).
      glm::vec3 c = n * h;
      glm::vec3 du = u * h;
      glm::vec3 dv = v * h;
      uint32_t i0 = b.Vertex(c - du - dv, n, {0, 0});
      uint32_t i1 = b.Vertex(c + du - dv, n, {1, 0});
      uint32_t i2 = b.Vertex(c + du + dv, n, {1, 1});
      uint32_t i3 = b.Vertex(c - du + dv, n, {0, 1});
      b.Quad(i0, i1, i2, i3, n);
    }
  }
  return b.Finish();
}

std::shared_ptr<Mesh> Mesh::Plane(const glm::vec2& size, int segmentsX, int segmentsZ) {
  Builder b;
  const int sx = AtLeast(segmentsX, 1);
  const int sz = AtLeast(segmentsZ, 1);
  // Vertices are laid row by row, one more than the segments each way, and neighbouring quads
  // share them.
  for (int j = 0; j <= sz; ++j) {
    for (int i = 0; i <= sx; ++i) {
      float u = static_cast<float>(i) / sx;
      float v = static_cast<float>(j) / sz;
      b.Vertex({(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y}, {0, 1, 0}, {u, v});
    }
  }
  // A row holds sx + 1 vertices: with sx = 2, at(1, 1) is 4.
  auto at = [&](int i, int j) { return static_cast<uint32_t>(j * (sx + 1) + i); };
  for (int j = 0; j < sz; ++j) {
    for (int i = 0; i < sx; ++i) b.Quad(at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), {0, 1, 0});
  }
  return b.Finish();
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
  Builder b;
  const int n = AtLeast(segments, 3);
  const float h = height * 0.5f;
  // Runs to n inclusive: the last column repeats the first position with u = 1, so the texture
  // does not run backwards across the final side.
  for (int k = 0; k <= n; ++k) {
    float a = glm::two_pi<float>() * k / n;
    glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
    float u = static_cast<float>(k) / n;
    b.Vertex(dir * radius + glm::vec3(0, -h, 0), dir, {u, 0});
    b.Vertex(dir * radius + glm::vec3(0, h, 0), dir, {u, 1});
  }
  for (int k = 0; k < n; ++k) {
    // Column k is the pair 2k (bottom) and 2k + 1 (top), so i, i + 1, i + 3, i + 2 walks around
    // the side's edge.
    uint32_t i = static_cast<uint32_t>(2 * k);
    float mid = glm::two_pi<float>() * (k + 0.5f) / n;
    b.Quad(i, i + 1, i + 3, i + 2, {std::cos(mid), 0.0f, std::sin(mid)});
  }
  // The caps have their own rim vertices, since their normals point along y while those of the
  // side point outward.
  for (float sign : {1.0f, -1.0f}) {
    glm::vec3 up(0, sign, 0);
    uint32_t centre = b.Vertex(up * h, up, {0.5f, 0.5f});
    uint32_t first = static_cast<uint32_t>(b.pos.size());
    for (int k = 0; k < n; ++k) {
      float a = glm::two_pi<float>() * k / n;
      b.Vertex({std::cos(a) * radius, sign * h, std::sin(a) * radius}, up,
               {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int k = 0; k < n; ++k) {
      // The modulo joins the last rim vertex to the first; a cap needs no doubled seam.
      b.Tri(centre, first + static_cast<uint32_t>(k), first + static_cast<uint32_t>((k + 1) % n), up);
    }
  }
  return b.Finish();
}

std::shared_ptr<Mesh> Mesh::Cone(float radius, float height, int segments) {
  Builder b;
  const int n = AtLeast(segments, 3);
  const float h = height * 0.5f;
  for (int k = 0; k < n; ++k) {
    float a0 = glm::two_pi<float>() * k / n;
    float a1 = glm::two_pi<float>() * (k + 1) / n;
    float am = (a0 + a1) * 0.5f;
    // Perpendicular to the slope: with radius 3 and height 4 the side runs along (-3, 4), and (4,
    // 3) / 5 gives the normal (0.8, 0.6).
    auto slant = [&](float a) { return glm::normalize(glm::vec3(std::cos(a) * height, radius, std::sin(a) * height)); };
    uint32_t p0 = b.Vertex({std::cos(a0) * radius, -h, std::sin(a0) * radius}, slant(a0), {float(k) / n, 0});
    uint32_t p1 = b.Vertex({std::cos(a1) * radius, -h, std::sin(a1) * radius}, slant(a1), {float(k + 1) / n, 0});
    // Each side has its own tip vertex, because a single shared one could hold only one normal;
    // this one faces the middle of its side.
    uint32_t tip = b.Vertex({0, h, 0}, slant(am), {(k + 0.5f) / n, 1});
    b.Tri(p0, p1, tip, slant(am));
  }
  glm::vec3 down(0, -1, 0);
  uint32_t centre = b.Vertex({0, -h, 0}, down, {0.5f, 0.5f});
  uint32_t first = static_cast<uint32_t>(b.pos.size());
  for (int k = 0; k < n; ++k) {
    float a = glm::two_pi<float>() * k / n;
    b.Vertex({std::cos(a) * radius, -h, std::sin(a) * radius}, down,
             {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  for (int k = 0; k < n; ++k) {
    b.Tri(centre, first + static_cast<uint32_t>(k), first + static_cast<uint32_t>((k + 1) % n), down);
  }
  return b.Finish();
}

namespace {

// Latitude rows from the north pole down to `lastPolar` (pi: a sphere, pi/2: a hemisphere).
std::shared_ptr<Mesh> SphereRows(float radius, int segments, int rings, float lastPolar, bool inward) {
  Builder b;
  const int n = AtLeast(segments, 3);
  const int r = AtLeast(rings, 1);
  for (int row = 0; row <= r; ++row) {
    float polar = lastPolar * row / r;
    for (int k = 0; k <= n; ++k) {
      float a = glm::two_pi<float>() * k / n;
      // The polar angle starts at +y, so row 0 is the pole, with n + 1 vertices at one point that
      // differ in u.
      glm::vec3 dir(std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a));
      b.Vertex(dir * radius, inward ? -dir : dir, {float(k) / n, 1.0f - float(row) / r});
    }
  }
  auto at = [&](int row, int k) { return static_cast<uint32_t>(row * (n + 1) + k); };
  const float side = inward ? -1.0f : 1.0f;
  for (int row = 0; row < r; ++row) {
    for (int k = 0; k < n; ++k) {
      uint32_t a = at(row, k), c = at(row + 1, k + 1);
      uint32_t bb = at(row, k + 1), d = at(row + 1, k);
      // The centre is the origin, so a triangle's centroid points outward, and `side` turns it
      // around for a shape seen from inside. In row 0, a and bb coincide, so this triangle has no
      // area and Tri drops it.
      b.Tri(a, bb, c, side * b.Centroid(a, bb, c));
      b.Tri(a, c, d, side * b.Centroid(a, c, d));
    }
  }
  return b.Finish();
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  // At least two rings, since with one both rows would be poles and enclose nothing.
  return SphereRows(radius, segments, AtLeast(rings, 2), glm::pi<float>(), false);
}

std::shared_ptr<Mesh> Mesh::Dome(float radius, int segments, int rings) {
  // One ring is enough here: its lower row is the full base circle. The base is left open.
  return SphereRows(radius, segments, rings, glm::half_pi<float>(), true);
}

}  // namespace engine
