/*
 * Interns property names to ids shared by the whole process, and stores a material's vectors in
 * its own small arrays, found by linear search. The bend vector has a fixed id and a field of its
 * own, so it never enters those arrays. AddVector expects an id not yet set, which SetVector
 * checks first.
 */
#include "engine/render/Material.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::unordered_map<std::string, int, NameHash, std::equal_to<>>& Names() {
  static std::unordered_map<std::string, int, NameHash, std::equal_to<>> names{{"_QOffset", 1}};
  return names;
}

}  // namespace

int Material::PropertyToID(std::string_view name) {
  if (name == "_QOffset") return kQOffsetID;  // the one every bent material has: no table needed
  auto& names = Names();
  if (auto it = names.find(name); it != names.end()) return it->second;
  // Names are never removed, so the size gives unique ids: the table starts with one entry and the
  // first new name gets 2.
  int id = static_cast<int>(names.size()) + 1;
  names.emplace(std::string(name), id);
  return id;
}

int Material::Find(int id) const {
  for (int i = 0; i < count_; ++i) {
    if (ids_[static_cast<size_t>(i)] == id) return i;
  }
  return -1;
}

void Material::AddVector(int id, const glm::vec4& value) {
  // Seven array entries plus a set bend make eight, so the next new property throws.
  if (count_ + (hasQOffset_ ? 1 : 0) == kMaxVectors) {
    throw std::length_error("A material holds at most " + std::to_string(kMaxVectors) +
                            " vector properties; reuse the names you have");
  }
  if (id == kQOffsetID) {
    qoffset_ = value;
    hasQOffset_ = true;
    return;
  }
  const auto i = static_cast<size_t>(count_++);
  ids_[i] = id;
  values_[i] = value;
}

glm::vec4 Material::GetVector(int id) const {
  if (id == kQOffsetID) return qoffset_;  // zero until set, as any unset property
  int i = Find(id);
  return i < 0 ? glm::vec4(0.0f) : values_[static_cast<size_t>(i)];
}

}  // namespace engine
