#include "engine/platform/SettingsFile.h"

#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine::detail {
namespace {

using Json = nlohmann::json;

constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kStringSection = "string";

}  // namespace

bool ParseSettings(const std::string& text, SettingValues& out) {
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  if (auto it = j.find(kIntSection); it != j.end()) {
    if (!it->is_object()) return false;
    for (auto& [k, v] : it->items()) {
      if (!v.is_number_integer()) return false;
      // An unsigned value above the signed range would wrap on the way to long long.
      if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX))
        return false;
      const auto n = v.get<long long>();
      if (n < INT_MIN || n > INT_MAX) return false;
      out[k] = static_cast<int>(n);
    }
  }
  if (auto it = j.find(kFloatSection); it != j.end()) {
    if (!it->is_object()) return false;
    for (auto& [k, v] : it->items()) {
      if (!v.is_number()) return false;
      // Beyond a float's range it would read back as infinity, which the next save writes as
      // null, and the whole file would then be lost as corrupt.
      const auto f = static_cast<float>(v.get<double>());
      if (!std::isfinite(f)) return false;
      out[k] = f;
    }
  }
  if (auto it = j.find(kStringSection); it != j.end()) {
    if (!it->is_object()) return false;
    for (auto& [k, v] : it->items()) {
      if (!v.is_string()) return false;
      out[k] = v.get<std::string>();
    }
  }
  return true;
}

std::string SerializeSettings(const SettingValues& values) {
  Json j = {{kIntSection, Json::object()}, {kFloatSection, Json::object()}, {kStringSection, Json::object()}};
  for (auto& [k, v] : values) {
    if (auto* i = std::get_if<int>(&v)) {
      j[kIntSection][k] = *i;
    } else if (auto* f = std::get_if<float>(&v)) {
      j[kFloatSection][k] = static_cast<double>(*f);
    } else {
      j[kStringSection][k] = std::get<std::string>(v);
    }
  }
  return j.dump(2) + "\n";
}

}  // namespace engine::detail
