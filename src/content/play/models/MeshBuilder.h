// Gathers flat-shaded low-poly solids, each with its own vertex colour, into one mesh, so a
// look made of many parts costs one renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class Mesh;
}

namespace content {

class MeshBuilder {
 public:
  // Every shape added after this is placed by `placement` (identity to begin with).
  void SetPlacement(const glm::mat4& placement) { placement_ = placement; }
  void ResetPlacement() { placement_ = glm::mat4(1.0f); }

  // A box around `center`.
  void Box(const glm::vec3& center, const glm::vec3& size, const glm::vec4& color);
  // A six-sided solid from y0 to y1 whose bottom and top are rectangles centred on (x, z) of
  // `bottomCenter` and `topCenter`: tapered cabins, sloped bonnets, wedges.
  void Frustum(const glm::vec2& bottomCenter, const glm::vec2& bottomSize, float y0, const glm::vec2& topCenter,
               const glm::vec2& topSize, float y1, const glm::vec4& color);
  // A cylinder from `from` to `to`; the caps are polygons of `segments` sides.
  void Cylinder(const glm::vec3& from, const glm::vec3& to, float radius, int segments, const glm::vec4& color);
  // A cone with its base around `base` and its tip at `tip`.
  void Cone(const glm::vec3& base, const glm::vec3& tip, float radius, int segments, const glm::vec4& color);
  // A faceted ball (squashed or stretched by `radii`), for crowns, rocks and fire.
  void Ball(const glm::vec3& center, const glm::vec3& radii, int segments, const glm::vec4& color);
  // A flat rectangle facing up at height y, split along z so the bend stays smooth over it.
  void Strip(float x0, float x1, float z0, float z1, float y, const glm::vec4& color, int segmentsZ = 1);
  // A flat polygon facing +z (or -z) around `center`, given by points in its xy plane: emblems.
  void Fan(const glm::vec3& center, const std::vector<glm::vec2>& outline, bool facingForward, const glm::vec4& color);

  // One triangle with a colour at each corner (gradients), its front turned toward `outward`.
  void Triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& ca, const glm::vec4& cb,
                const glm::vec4& cc, const glm::vec3& outward);

  // Every triangle of `other` after those already here, moved by `offset` and otherwise as it
  // was built: parts that never move apart become one mesh, drawn by one renderer.
  void Append(const MeshBuilder& other, const glm::vec3& offset = glm::vec3(0.0f));

  bool empty() const { return positions_.empty(); }
  size_t triangleCount() const { return triangles_.size() / 3; }
  std::shared_ptr<engine::Mesh> Build() const;

 private:
  glm::vec3 Place(const glm::vec3& p) const;
  // One flat triangle, its front turned toward `outward`.
  void Tri(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& outward,
           const glm::vec4& color) {
    Triangle(a, b, c, color, color, color, outward);
  }
  void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d, const glm::vec3& outward,
            const glm::vec4& color);

  glm::mat4 placement_{1.0f};
  std::vector<glm::vec3> positions_;
  std::vector<glm::vec3> normals_;
  std::vector<glm::vec4> colors_;
  std::vector<uint32_t> triangles_;
};

}  // namespace content
