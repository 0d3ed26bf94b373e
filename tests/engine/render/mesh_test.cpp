// The procedural shapes: every triangle faces the way the shape is seen from, and the lists fit.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "engine/render/Mesh.h"

using engine::Mesh;

namespace {

// One case of the parameterised test. The mesh is held as a builder rather than a finished object,
// so it is made inside the test body and not while the cases are being registered.
struct Shape {
  std::string name;
  std::function<std::shared_ptr<Mesh>()> make;
  // Must lie strictly behind the plane of each face (in front of it for an inward shape), or the
  // sign test below says nothing about winding. A flat plane has no inside, so its case uses a
  // point one unit below it.
  glm::vec3 centre;  // a point the faces look away from (or toward, for the dome)
  bool inward;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of Shape;
// without it a failure prints the raw bytes of the struct.
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class Shapes : public ::testing::TestWithParam<Shape> {};

}  // namespace

TEST_P(Shapes, FaceTheWayTheyAreSeenAndHaveMatchingLists) {
  auto mesh = GetParam().make();
  const auto& v = mesh->vertices();
  const auto& t = mesh->triangles();
  // An empty list would skip the loop and pass without checking a triangle.
  ASSERT_FALSE(t.empty());
  ASSERT_EQ(t.size() % 3, 0u);
  EXPECT_EQ(mesh->normals().size(), v.size());
  EXPECT_EQ(mesh->uv().size(), v.size());
  for (size_t i = 0; i < t.size(); i += 3) {
    // These three are assertions, not expectations: the test must stop before an index past the
    // end is used to read v below.
    ASSERT_LT(t[i], v.size());
    ASSERT_LT(t[i + 1], v.size());
    ASSERT_LT(t[i + 2], v.size());
    glm::vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
    // Clockwise front faces in a left-handed scene: this cross product points out of the front.
    glm::vec3 front = glm::cross(b - a, c - a);
    // From the centre to the middle of the triangle. For the box of depth 3, a triangle on the
    // near side has its middle at z = -1.5, so this points toward -z, as its front must.
    glm::vec3 away = (a + b + c) / 3.0f - GetParam().centre;
    if (GetParam().inward) away = -away;
    // Strictly greater, so a triangle with no area, whose cross product is zero, fails as well.
    EXPECT_GT(glm::dot(front, away), 0.0f) << GetParam().name << " triangle " << i / 3;
    EXPECT_GT(glm::dot(front, mesh->normals()[t[i]]), 0.0f) << GetParam().name << " normal of triangle " << i / 3;
  }
}

INSTANTIATE_TEST_SUITE_P(Builders, Shapes,
                         ::testing::Values(Shape{"Box",
                                                 [] {
                                                   return Mesh::Box({1, 2, 3});
                                                 },
                                                 {0, 0, 0},
                                                 false},
                                           Shape{"Cylinder", [] { return Mesh::Cylinder(1, 2, 12); }, {0, 0, 0}, false},
                                           Shape{"Cone", [] { return Mesh::Cone(1, 2, 12); }, {0, -0.5f, 0}, false},
                                           Shape{"Sphere", [] { return Mesh::Sphere(2, 12, 8); }, {0, 0, 0}, false},
                                           Shape{"Dome", [] { return Mesh::Dome(50, 12, 4); }, {0, 0, 0}, true},
                                           Shape{"Plane",
                                                 [] {
                                                   return Mesh::Plane({4, 10}, 2, 5);
                                                 },
                                                 {0, -1, 0},
                                                 false}),
                         [](const auto& info) { return info.param.name; });

TEST(MeshShapes, SizesAndGridsAreAsAsked) {
  auto box = Mesh::Box({1, 2, 3});
  EXPECT_EQ(box->boundsMin(), glm::vec3(-0.5f, -1, -1.5f));
  EXPECT_EQ(box->boundsMax(), glm::vec3(0.5f, 1, 1.5f));
  auto plane = Mesh::Plane({4, 10}, 2, 5);
  // Two cells across and five along need 3 by 6 grid points, 18 vertices in all.
  EXPECT_EQ(plane->vertices().size(), 3u * 6u);  // a grid keeps bending smooth along the road
  // Ten cells of two triangles each, three indices to a triangle: 60.
  EXPECT_EQ(plane->triangles().size(), 2u * 5u * 6u);
  auto dome = Mesh::Dome(50);
  EXPECT_NEAR(dome->boundsMin().y, 0.0f, 1e-4f);
  EXPECT_NEAR(dome->boundsMax().y, 50.0f, 1e-4f);
}

TEST(MeshShapes, EditsCheckIndicesAndRecalculatedNormalsFaceTheFront) {
  Mesh m;
  m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  // Three vertices make 2 the last valid index.
  EXPECT_THROW(m.SetTriangles({0, 1, 3}), std::out_of_range);
  EXPECT_THROW(m.SetTriangles({0, 1}), std::invalid_argument);
  // Read after the two rejected lists, so the rise checked below belongs to the accepted one.
  const uint64_t before = m.version();
  m.SetTriangles({0, 1, 2});
  EXPECT_GT(m.version(), before);  // the next draw uploads it again
  m.RecalculateNormals();
  // By hand: (0,1,0) cross (1,0,0) is (0,0,-1).
  EXPECT_EQ(m.normals()[0], glm::vec3(0, 0, -1));  // toward a viewer looking along +z
  m.PaintVerticalGradient({0, 0, 0, 1}, {1, 1, 1, 1});
  EXPECT_EQ(m.colors()[0], glm::vec4(0, 0, 0, 1));
  EXPECT_EQ(m.colors()[1], glm::vec4(1, 1, 1, 1));
}
