#include "engine/render/gl/InterleavedMesh.h"

#include <array>
#include <cstring>

#include "engine/render/Mesh.h"

namespace engine::detail {
namespace {

using Record = std::array<float, InterleavedMesh::kFloats>;

uint64_t Hash(const Record& r) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a over the record's words
  for (float f : r) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  }
  return h;
}

}  // namespace

InterleavedMesh InterleavedMesh::From(const Mesh& mesh) {
  const auto& p = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& t = mesh.uv();
  const auto& c = mesh.colors();
  InterleavedMesh out;
  out.vertices.reserve(p.size() * kFloats);
  out.indices.reserve(mesh.triangles().size());
  // An open-addressed table of record numbers plus one (0: free), at most half full; records
  // are alike when bit for bit the same, so no two corners the shader could tell apart merge.
  size_t slots = 16;
  while (slots < 2 * p.size()) slots *= 2;
  std::vector<uint32_t> table(slots, 0);
  // Records numbered as the triangles first use them, so neighbouring triangles stay near.
  std::vector<uint32_t> id(p.size(), UINT32_MAX);
  for (uint32_t corner : mesh.triangles()) {
    if (id[corner] == UINT32_MAX) {
      const glm::vec3 normal = corner < n.size() ? n[corner] : glm::vec3(0.0f);
      const glm::vec2 uv = corner < t.size() ? t[corner] : glm::vec2(0.0f);
      const glm::vec4 color = corner < c.size() ? c[corner] : glm::vec4(1.0f);
      const glm::vec3& q = p[corner];
      const Record r{q.x, q.y, q.z, normal.x, normal.y, normal.z, uv.x, uv.y, color.r, color.g, color.b, color.a};
      size_t slot = static_cast<size_t>(Hash(r)) & (slots - 1);
      while (table[slot] != 0 && std::memcmp(&out.vertices[(table[slot] - 1) * kFloats], r.data(), sizeof r) != 0) {
        slot = (slot + 1) & (slots - 1);
      }
      if (table[slot] == 0) {
        out.vertices.insert(out.vertices.end(), r.begin(), r.end());
        table[slot] = static_cast<uint32_t>(out.vertexCount());
      }
      id[corner] = table[slot] - 1;
    }
    out.indices.push_back(id[corner]);
  }
  for (size_t i = 0; out.flat && i + 2 < out.indices.size(); i += 3) {
    const float* a = &out.vertices[out.indices[i] * kFloats];
    for (size_t k = 1; k < 3 && out.flat; ++k) {
      const float* b = &out.vertices[out.indices[i + k] * kFloats];
      // The normal (floats 3-5) and the colour (8-11), bit for bit.
      out.flat = std::memcmp(a + 3, b + 3, 3 * sizeof(float)) == 0 && std::memcmp(a + 8, b + 8, 4 * sizeof(float)) == 0;
    }
  }
  return out;
}

}  // namespace engine::detail
