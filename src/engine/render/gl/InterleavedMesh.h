// A mesh's lists as the GPU takes them: one interleaved record per distinct vertex.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Mesh;
}

namespace engine::detail {

// Records of position, normal, uv and colour (kFloats floats, missing lists filled with zero,
// and white for colour). Corners that are alike in every float share one record; in a flat mesh
// a triangle's first two corners take any record at their place, as only its last corner's
// colour and normal are seen: the driver shades each record once per draw, so fewer records is
// less vertex work, for the same picture.
struct InterleavedMesh {
  static constexpr size_t kFloats = 12;

  std::vector<float> vertices;
  std::vector<uint32_t> indices;  // the mesh's triangles, into `vertices`
  // Each triangle's three corners have the same colour and the same normal in the mesh (every
  // flat mesh of one colour a face), so its last corner's colour, lit, is the whole triangle's.
  bool flat = true;

  static InterleavedMesh From(const Mesh& mesh);
  size_t vertexCount() const { return vertices.size() / kFloats; }
};

}  // namespace engine::detail
