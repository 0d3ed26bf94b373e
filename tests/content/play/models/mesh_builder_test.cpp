// The round solids of the procedural looks: closed, faced outward, and as large as asked, on
// any axis (the basis around the axis changes near the vertical).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "content/play/models/MeshBuilder.h"
#include "engine/render/Mesh.h"

namespace {

enum class Round { Cylinder, Cone };

struct RoundCase {
  const char* name;
  Round shape;
  glm::vec3 from;
  glm::vec3 to;
  float radius;
  int segments;
  size_t triangles;
};

const RoundCase kRoundCases[] = {
    {"a wheel along x", Round::Cylinder, {-0.3f, 0, 0}, {0.3f, 0, 0}, 0.4f, 12, 48},
    {"a trunk up y", Round::Cylinder, {1, 0, 2}, {1, 1.5f, 2}, 0.18f, 6, 24},
    {"a coin along z", Round::Cylinder, {0, 0, -0.05f}, {0, 0, 0.05f}, 0.5f, 20, 80},
    {"a leaning pole", Round::Cylinder, {0, 0, 0}, {1, 2, -1}, 0.1f, 7, 28},
    {"a tree top up y", Round::Cone, {0, 1, 0}, {0, 3.6f, 0}, 1.3f, 7, 14},
    {"a nose along z", Round::Cone, {0, 0, 1}, {0, 0, 1.42f}, 0.2f, 10, 20},
    {"a flame down -z", Round::Cone, {0, 0, 0}, {0, 0, -0.9f}, 0.15f, 8, 16},
    {"a leaning spike", Round::Cone, {0.5f, 0, 0}, {-1, 1, 1}, 0.3f, 5, 10},
};

TEST(MeshBuilderTest, RoundSolidsAreClosedFacedOutwardAndOfTheirSize) {
  for (const RoundCase& c : kRoundCases) {
    SCOPED_TRACE(c.name);
    content::MeshBuilder b;
    if (c.shape == Round::Cylinder) {
      b.Cylinder(c.from, c.to, c.radius, c.segments, glm::vec4(1));
    } else {
      b.Cone(c.from, c.to, c.radius, c.segments, glm::vec4(1));
    }
    ASSERT_EQ(b.triangleCount(), c.triangles);
    const auto mesh = b.Build();
    const auto& p = mesh->vertices();
    const auto& n = mesh->normals();
    const auto& tri = mesh->triangles();
    const glm::vec3 axis = glm::normalize(c.to - c.from);
    const float height = glm::length(c.to - c.from);
    const glm::vec3 inside = (c.from + c.to) * 0.5f;  // on the axis, so inside either solid
    glm::vec3 areaSum(0.0f);
    float widest = 0.0f;
    for (size_t i = 0; i < tri.size(); i += 3) {
      const glm::vec3 a = p[tri[i]], bb = p[tri[i + 1]], cc = p[tri[i + 2]];
      const glm::vec3 face = glm::cross(bb - a, cc - a);
      ASSERT_GT(glm::length(face), 0.0f);
      // The stored normal is the face's own (flat shading) and points away from the inside.
      EXPECT_NEAR(glm::dot(glm::normalize(face), n[tri[i]]), 1.0f, 1e-4f);
      EXPECT_GT(glm::dot(n[tri[i]], (a + bb + cc) / 3.0f - inside), 0.0f);
      areaSum += face;
      for (const glm::vec3& v : {a, bb, cc}) {
        const glm::vec3 d = v - c.from;
        const float along = glm::dot(d, axis);
        EXPECT_GE(along, -1e-4f);
        EXPECT_LE(along, height + 1e-4f);
        widest = std::max(widest, glm::length(d - along * axis));
      }
    }
    // A closed surface's area vectors cancel out.
    EXPECT_NEAR(glm::length(areaSum), 0.0f, 1e-4f);
    EXPECT_NEAR(widest, c.radius, 1e-4f);
  }
}

}  // namespace
