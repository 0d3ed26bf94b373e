#include "engine/platform/SettingsFile.h"

#include <climits>
#include <cmath>
#include <optional>
#include <nlohmann/json.hpp>

namespace engine::detail {
namespace {

using Json = nlohmann::json;

constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kStringSection = "string";

}  // namespace

bool ParseSettings(const std::string& text, SettingValues& out, std::vector<std::string>& unread) {
  out.clear();
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  // Reads one section, value by value: a value that does not read is named and left out.
  auto section = [&](const char* name, auto read) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (!it->is_object()) {
      unread.emplace_back(name);
      return;
    }
    for (auto& [k, v] : it->items()) {
      std::optional<SettingValue> value = read(v);
      if (value) {
        out[k] = std::move(*value);
      } else {
        unread.push_back(std::string(name) + "." + k);
      }
    }
  };
  section(kIntSection, [](const Json& v) -> std::optional<SettingValue> {
    if (!v.is_number_integer()) return std::nullopt;
    // An unsigned value above the signed range would wrap on the way to long long.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX)) {
      return std::nullopt;
    }
    const auto n = v.get<long long>();
    if (n < INT_MIN || n > INT_MAX) return std::nullopt;
    return static_cast<int>(n);
  });
  section(kFloatSection, [](const Json& v) -> std::optional<SettingValue> {
    if (!v.is_number()) return std::nullopt;
    // Beyond a float's range it would read back as infinity, which the next save writes as
    // null, and the value would then be lost.
    const auto f = static_cast<float>(v.get<double>());
    if (!std::isfinite(f)) return std::nullopt;
    return f;
  });
  section(kStringSection, [](const Json& v) -> std::optional<SettingValue> {
    if (!v.is_string()) return std::nullopt;
    return v.get<std::string>();
  });
  return true;
}

bool ParseSettings(const std::string& text, SettingValues& out) {
  std::vector<std::string> unread;
  return ParseSettings(text, out, unread) && unread.empty();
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
