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
  static std::unordered_map<std::string, int, NameHash, std::equal_to<>> names;
  return names;
}

}  // namespace

int Material::PropertyToID(std::string_view name) {
  auto& names = Names();
  if (auto it = names.find(name); it != names.end()) return it->second;
  int id = static_cast<int>(names.size()) + 1;
  names.emplace(std::string(name), id);
  return id;
}

int Material::QOffsetID() {
  static const int id = PropertyToID("_QOffset");
  return id;
}

int Material::Find(int id) const {
  for (int i = 0; i < count_; ++i) {
    if (ids_[static_cast<size_t>(i)] == id) return i;
  }
  return -1;
}

void Material::SetVector(int id, const glm::vec4& value) {
  int i = Find(id);
  if (i < 0) {
    if (count_ == kMaxVectors) {
      throw std::length_error("A material holds at most " + std::to_string(kMaxVectors) +
                              " vector properties; reuse the names you have");
    }
    i = count_++;
    ids_[static_cast<size_t>(i)] = id;
  }
  values_[static_cast<size_t>(i)] = value;
}

glm::vec4 Material::GetVector(int id) const {
  int i = Find(id);
  return i < 0 ? glm::vec4(0.0f) : values_[static_cast<size_t>(i)];
}

}  // namespace engine
