// The vertex records a mesh is uploaded as: alike corners share one, and a flat mesh's first two
// corners of a triangle share one by place alone, its last corner carrying its colour and
// normal; every triangle keeps its corners' places and order. A mesh is flat only when each
// triangle's corners agree in colour and normal.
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

// A box as the model builders make them: no uvs, so a corner is one place whatever the face.
std::shared_ptr<Mesh> BoxWithoutUvs() {
  auto m = Mesh::Box(glm::vec3(1.0f));
  m->SetUV({});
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

TEST_P(Interleaving, SharesCornersAndKeepsWhatEveryTriangleShows) {
  const Mesh& mesh = *GetParam().mesh;
  const InterleavedMesh data = InterleavedMesh::From(mesh);
  EXPECT_EQ(data.vertexCount(), GetParam().records);
  EXPECT_EQ(data.flat, GetParam().flat);
  ASSERT_EQ(data.indices.size(), mesh.triangles().size());
  auto at = [&](size_t i) {
    EXPECT_LT(data.indices[i], data.vertexCount());
    return &data.vertices[data.indices[i] * InterleavedMesh::kFloats];
  };
  auto place = [](const float* r) { return glm::vec3(r[0], r[1], r[2]); };
  for (size_t t = 0; t < data.indices.size(); t += 3) {
    SCOPED_TRACE("triangle " + std::to_string(t / 3));
    for (size_t k = 0; k < 3; ++k) {
      const uint32_t corner = mesh.triangles()[t + k];
      const float* r = at(t + k);
      // Its corners where they were and in their order, so the rasteriser rounds it as before.
      EXPECT_EQ(place(r), mesh.vertices()[corner]) << "corner " << k;
      // Flat, only the last corner's colour and normal are seen.
      if (data.flat && k < 2) continue;
      const glm::vec4 c = mesh.colors().empty() ? glm::vec4(1.0f) : mesh.colors()[corner];
      EXPECT_EQ(glm::vec3(r[3], r[4], r[5]), mesh.normals()[corner]) << "corner " << k;
      EXPECT_EQ(glm::vec4(r[8], r[9], r[10], r[11]), c) << "corner " << k;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Meshes, Interleaving,
                         ::testing::Values(Case{"OneColourQuadSharesItsDiagonal", FlatQuad({1, 0, 0, 1}), 4, true},
                                           // The second triangle's last corner is the one the first lacks.
                                           Case{"TwoColourQuadSharesItsDiagonalToo", FlatQuad({0, 1, 0, 1}), 4, true},
                                           // Already indexed, a corner once per face it has: shared across
                                           // faces only where the uv agrees too, and each face's triangles
                                           // end at a record of its own.
                                           Case{"IndexedBoxSharesCornersOfTheSameUv", Mesh::Box(glm::vec3(1.0f)), 22, true},
                                           Case{"BoxWithoutUvsSharesCornersAcrossFaces", BoxWithoutUvs(), 16, true},
                                           Case{"ACornerOfAnotherColourIsNotFlat", OneCornerOff(false), 5, false},
                                           Case{"ACornerTurnedAnotherWayIsNotFlat", OneCornerOff(true), 5, false},
                                           // Smooth: a corner's normal points away from the centre.
                                           Case{"ASphereIsNotFlat", Mesh::Sphere(1.0f), 219, false}),
                         [](const auto& info) { return std::string(info.param.name); });
