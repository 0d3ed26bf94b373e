// The vertex records a mesh is uploaded as: alike corners share one, every triangle keeps the
// corners it had, and a mesh is flat only when each triangle's corners agree in colour and normal.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/gl/InterleavedMesh.h"

using engine::Mesh;
using engine::detail::InterleavedMesh;

namespace {

// Two flat triangles over one quad, each corner given once per triangle as flat meshes do.
std::shared_ptr<Mesh> FlatQuad(const glm::vec4& secondColor) {
  auto m = std::make_shared<Mesh>();
  m->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {1, 0, 0}});
  m->SetNormals(std::vector<glm::vec3>(6, {0, 0, -1}));
  m->SetColors({{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, secondColor, secondColor, secondColor});
  m->SetTriangles({0, 1, 2, 3, 4, 5});
  return m;
}

// A flat quad whose first corner has another colour, or (`normal`) another normal.
std::shared_ptr<Mesh> OneCornerOff(bool normal) {
  auto m = FlatQuad({1, 0, 0, 1});
  if (normal) {
    std::vector<glm::vec3> n = m->normals();
    n[0] = {0, 0.6f, -0.8f};
    m->SetNormals(std::move(n));
  } else {
    std::vector<glm::vec4> c = m->colors();
    c[0] = {1, 0, 0, 0.5f};
    m->SetColors(std::move(c));
  }
  return m;
}

struct Case {
  const char* name;
  std::shared_ptr<Mesh> mesh;
  size_t records;
  bool flat;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Interleaving : public ::testing::TestWithParam<Case> {};

}  // namespace

TEST_P(Interleaving, SharesAlikeCornersAndKeepsEveryTriangleAsItWas) {
  const Mesh& mesh = *GetParam().mesh;
  const InterleavedMesh data = InterleavedMesh::From(mesh);
  EXPECT_EQ(data.vertexCount(), GetParam().records);
  EXPECT_EQ(data.flat, GetParam().flat);
  ASSERT_EQ(data.indices.size(), mesh.triangles().size());
  for (size_t i = 0; i < data.indices.size(); ++i) {
    const uint32_t corner = mesh.triangles()[i];
    ASSERT_LT(data.indices[i], data.vertexCount());
    const float* r = &data.vertices[data.indices[i] * InterleavedMesh::kFloats];
    const glm::vec3 p = mesh.vertices()[corner];
    const glm::vec4 c = mesh.colors().empty() ? glm::vec4(1.0f) : mesh.colors()[corner];
    EXPECT_EQ(glm::vec3(r[0], r[1], r[2]), p) << "corner " << i;
    EXPECT_EQ(glm::vec3(r[3], r[4], r[5]), mesh.normals()[corner]) << "corner " << i;
    EXPECT_EQ(glm::vec4(r[8], r[9], r[10], r[11]), c) << "corner " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Meshes, Interleaving,
                         ::testing::Values(Case{"OneColourQuadSharesItsDiagonal", FlatQuad({1, 0, 0, 1}), 4, true},
                                           Case{"TwoColourQuadKeepsBothCornersOfEach", FlatQuad({0, 1, 0, 1}), 6, true},
                                           // Already indexed, a corner once per face it has: each has its own normal.
                                           Case{"IndexedBoxKeepsACornerPerFace", Mesh::Box(glm::vec3(1.0f)), 24, true},
                                           Case{"ACornerOfAnotherColourIsNotFlat", OneCornerOff(false), 5, false},
                                           Case{"ACornerTurnedAnotherWayIsNotFlat", OneCornerOff(true), 5, false},
                                           // Smooth: a corner's normal points away from the centre.
                                           Case{"ASphereIsNotFlat", Mesh::Sphere(1.0f), 219, false}),
                         [](const auto& info) { return std::string(info.param.name); });
