// The text form of the settings file: {"int": {...}, "float": {...}, "string": {...}}.
#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine::detail {

using SettingValue = std::variant<int, float, std::string>;
using SettingValues = std::map<std::string, SettingValue>;

// Fills `out` from `text`; false, with `out` unspecified, for text that is not a settings file
// (not JSON, a section that is not an object, a value of the wrong kind or out of range).
bool ParseSettings(const std::string& text, SettingValues& out);

// Text that ParseSettings reads back as `values`.
std::string SerializeSettings(const SettingValues& values);

}  // namespace engine::detail
