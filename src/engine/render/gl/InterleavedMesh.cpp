#include "engine/render/gl/InterleavedMesh.h"

#include <array>
#include <cstring>

#include "engine/render/Mesh.h"

namespace engine::detail {
namespace {

using Record = std::array<float, InterleavedMesh::kFloats>;

// Where a record's place (position, floats 0-2) and uv (6-7) lie; a flat mesh's corners may share
// a record when these agree, whatever their normals and colours.
constexpr size_t kUv = 6;

uint64_t Hash(const float* words, size_t count, uint64_t h = 1469598103934665603ull) {
  for (size_t i = 0; i < count; ++i) {  // FNV-1a over the words
    uint32_t bits = 0;
    std::memcpy(&bits, &words[i], sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  }
  return h;
}

bool SamePlace(const float* a, const float* b) {
  return std::memcmp(a, b, 3 * sizeof(float)) == 0 && std::memcmp(a + kUv, b + kUv, 2 * sizeof(float)) == 0;
}

uint64_t PlaceHash(const float* r) { return Hash(r + kUv, 2, Hash(r, 3)); }

// An open-addressed table of record numbers plus one (0: free), at most half full.
class RecordTable {
 public:
  explicit RecordTable(size_t records) {
    size_t slots = 16;
    while (slots < 2 * records) slots *= 2;
    table_.assign(slots, 0);
  }
  // The slot holding a record `alike` calls the same as `r`, or the free slot where it would go.
  template <class Alike>
  uint32_t& Find(uint64_t hash, const std::vector<float>& records, const float* r, Alike alike) {
    size_t slot = static_cast<size_t>(hash) & (table_.size() - 1);
    while (table_[slot] != 0 && !alike(&records[(table_[slot] - 1) * InterleavedMesh::kFloats], r)) {
      slot = (slot + 1) & (table_.size() - 1);
    }
    return table_[slot];
  }

 private:
  std::vector<uint32_t> table_;
};

bool SameRecord(const float* a, const float* b) { return std::memcmp(a, b, sizeof(Record)) == 0; }

// Normal (floats 3-5) and colour (8-11) bit for bit.
bool SameLook(const Record& a, const Record& b) {
  return std::memcmp(&a[3], &b[3], 3 * sizeof(float)) == 0 && std::memcmp(&a[8], &b[8], 4 * sizeof(float)) == 0;
}

}  // namespace

InterleavedMesh InterleavedMesh::From(const Mesh& mesh) {
  const auto& p = mesh.vertices();
  const auto& n = mesh.normals();
  const auto& t = mesh.uv();
  const auto& c = mesh.colors();
  const auto& triangles = mesh.triangles();
  auto record = [&](uint32_t corner) {
    const glm::vec3 normal = corner < n.size() ? n[corner] : glm::vec3(0.0f);
    const glm::vec2 uv = corner < t.size() ? t[corner] : glm::vec2(0.0f);
    const glm::vec4 color = corner < c.size() ? c[corner] : glm::vec4(1.0f);
    const glm::vec3& q = p[corner];
    return Record{q.x, q.y, q.z, normal.x, normal.y, normal.z, uv.x, uv.y, color.r, color.g, color.b, color.a};
  };
  InterleavedMesh out;
  for (size_t i = 0; out.flat && i + 2 < triangles.size(); i += 3) {
    const Record a = record(triangles[i]);
    out.flat = SameLook(a, record(triangles[i + 1])) && SameLook(a, record(triangles[i + 2]));
  }
  out.vertices.reserve(p.size() * kFloats);
  out.indices.reserve(triangles.size());
  // Records numbered as the triangles first use them, so neighbouring triangles stay near.
  auto add = [&out](const Record& r) {
    out.vertices.insert(out.vertices.end(), r.begin(), r.end());
    return static_cast<uint32_t>(out.vertexCount());
  };
  RecordTable whole(p.size());
  if (!out.flat) {
    // Corners alike in every float share a record, so no two the shader could tell apart merge.
    for (uint32_t corner : triangles) {
      const Record r = record(corner);
      uint32_t& slot = whole.Find(Hash(r.data(), kFloats), out.vertices, r.data(), SameRecord);
      if (slot == 0) slot = add(r);
      out.indices.push_back(slot - 1);
    }
    return out;
  }
  // Flat, the shader takes a triangle's colour, lit, from its last corner alone, so only that one
  // must carry the triangle's normal and colour; its other corners may be any record at their
  // place (position and uv). The corners keep their order: turning a triangle would change how
  // the rasteriser rounds it.
  RecordTable places(p.size());
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const Record r[3] = {record(triangles[i]), record(triangles[i + 1]), record(triangles[i + 2])};
    for (int k = 0; k < 3; ++k) {
      uint32_t& place = places.Find(PlaceHash(r[k].data()), out.vertices, r[k].data(), SamePlace);
      if (k < 2 && place != 0) {
        out.indices.push_back(place - 1);
        continue;
      }
      uint32_t& same = whole.Find(Hash(r[k].data(), kFloats), out.vertices, r[k].data(), SameRecord);
      if (same == 0) same = add(r[k]);
      if (place == 0) place = same;
      out.indices.push_back(same - 1);
    }
  }
  return out;
}

}  // namespace engine::detail
