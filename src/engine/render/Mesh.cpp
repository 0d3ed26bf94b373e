/*
 * Stores a mesh's vertex and index lists and derives bounds, smooth normals and gradient colours
 * from them. Each setter takes over its list, then bumps the version to mark the data as changed.
 * Vertices go in first, since the triangle check, the normals and the gradient all read them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine {

Mesh::~Mesh() { detail::ReleaseGpuSlot(gpu_); }

void Mesh::SetVertices(std::vector<glm::vec3> vertices) {
  vertices_ = std::move(vertices);
  // An empty list leaves both bounds at zero instead of the inverted float limits the loop starts
  // from.
  boundsMin_ = boundsMax_ = glm::vec3(0.0f);
  if (!vertices_.empty()) {
    boundsMin_ = glm::vec3(std::numeric_limits<float>::max());
    boundsMax_ = glm::vec3(std::numeric_limits<float>::lowest());
    for (const auto& v : vertices_) {
      boundsMin_ = glm::min(boundsMin_, v);
      boundsMax_ = glm::max(boundsMax_, v);
    }
  }
  Changed();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
  normals_ = std::move(normals);
  Changed();
}

void Mesh::SetUV(std::vector<glm::vec2> uv) {
  uv_ = std::move(uv);
  Changed();
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
  colors_ = std::move(colors);
  Changed();
}

void Mesh::SetTriangles(std::vector<uint32_t> triangles) {
  // Both checks run before the member is touched, so a throw leaves the old triangles and version
  // in place.
  if (triangles.size() % 3 != 0) throw std::invalid_argument("Mesh triangles need three indices each");
  for (uint32_t i : triangles) {
    if (i >= vertices_.size()) {
      throw std::out_of_range("Mesh triangle index " + std::to_string(i) + " is past the " +
                              std::to_string(vertices_.size()) + " vertices; set the vertices first");
    }
  }
  triangles_ = std::move(triangles);
  Changed();
}

void Mesh::RecalculateNormals() {
  std::vector<glm::vec3> n(vertices_.size(), glm::vec3(0.0f));
  for (size_t t = 0; t + 2 < triangles_.size(); t += 3) {
    const glm::vec3& a = vertices_[triangles_[t]];
    const glm::vec3& b = vertices_[triangles_[t + 1]];
    const glm::vec3& c = vertices_[triangles_[t + 2]];
    // The cross product is as long as twice the triangle's area, so adding it unnormalised weights
    // larger faces more.
    glm::vec3 face = glm::cross(b - a, c - a);  // outward for clockwise front faces
    for (size_t k = 0; k < 3; ++k) n[triangles_[t + k]] += face;
  }
  for (auto& v : n) {
    float len = glm::length(v);
    // A vertex in no triangle, or whose faces cancel out, has no direction: it points up rather
    // than dividing by zero.
    v = len > 0 ? v / len : glm::vec3(0, 1, 0);
  }
  SetNormals(std::move(n));
}

void Mesh::PaintVerticalGradient(const glm::vec4& bottom, const glm::vec4& top) {
  float lo = boundsMin().y;
  float hi = boundsMax().y;
  std::vector<glm::vec4> c(vertices_.size());
  for (size_t i = 0; i < vertices_.size(); ++i) {
    // With lo 2 and hi 6, a vertex at y 3 gets t = 0.25; a flat mesh is all bottom colour.
    float t = hi > lo ? (vertices_[i].y - lo) / (hi - lo) : 0.0f;
    c[i] = glm::mix(bottom, top, t);
  }
  SetColors(std::move(c));
}

}  // namespace engine
