// Triangle geometry in an object's own space, with the procedural shapes the game is built from.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/gl/GpuSlot.h"

namespace engine {

// Front faces wind clockwise when seen from outside (from where their normal points), as in
// every left-handed scene: x right, y up, z forward. Optional lists (normals, uv, colours) are
// either empty or as long as the vertex list; missing colours are white. Shared by renderers
// through std::shared_ptr; changing a list re-uploads the mesh at its next draw.
class Mesh {
 public:
  Mesh() = default;
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  const std::vector<glm::vec3>& normals() const { return normals_; }
  const std::vector<glm::vec2>& uv() const { return uv_; }
  const std::vector<glm::vec4>& colors() const { return colors_; }
  const std::vector<uint32_t>& triangles() const { return triangles_; }

  void SetVertices(std::vector<glm::vec3> vertices);
  void SetNormals(std::vector<glm::vec3> normals);
  void SetUV(std::vector<glm::vec2> uv);
  void SetColors(std::vector<glm::vec4> colors);
  // Three indices per triangle; an index past the vertex list is a programming error and throws.
  void SetTriangles(std::vector<uint32_t> triangles);
  // Smooth normals from the triangles (area-weighted).
  void RecalculateNormals();
  // Paints the vertex colours from `bottom` at the lowest y to `top` at the highest (skies).
  void PaintVerticalGradient(const glm::vec4& bottom, const glm::vec4& top);

  // The box around the vertices (zero without any), kept as they are set: the renderer culls by it.
  const glm::vec3& boundsMin() const { return boundsMin_; }
  const glm::vec3& boundsMax() const { return boundsMax_; }
  uint64_t version() const { return version_; }
  detail::GpuSlot& gpu() const { return gpu_; }

  // Shapes, centred on the origin unless said otherwise; `segments` go around the y axis.
  static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));
  // In the xz plane facing +y, with a grid of quads so that bending stays smooth along it.
  static std::shared_ptr<Mesh> Plane(const glm::vec2& size, int segmentsX = 1, int segmentsZ = 1);
  static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 16);
  // Base at y = -height/2, tip at +height/2.
  static std::shared_ptr<Mesh> Cone(float radius, float height, int segments = 16);
  static std::shared_ptr<Mesh> Sphere(float radius, int segments = 16, int rings = 12);
  // The upper half of a sphere seen from inside, base at y = 0: a sky.
  static std::shared_ptr<Mesh> Dome(float radius, int segments = 24, int rings = 8);

 private:
  void Changed() { ++version_; }

  std::vector<glm::vec3> vertices_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec2> uv_;
  std::vector<glm::vec4> colors_;
  std::vector<uint32_t> triangles_;
  glm::vec3 boundsMin_{0.0f};
  glm::vec3 boundsMax_{0.0f};
  uint64_t version_ = 1;
  mutable detail::GpuSlot gpu_;
};

}  // namespace engine
