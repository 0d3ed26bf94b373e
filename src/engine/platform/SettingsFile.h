// The text form of the settings file: {"int": {...}, "float": {...}, "string": {...}}.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine::detail {

using SettingValue = std::variant<int, float, std::string>;
using SettingValues = std::map<std::string, SettingValue>;

// Fills `out` with every value of `text` that reads, and `unread` with the name of each part that
// does not: "section" for a section that is not an object, "section.key" for a value of the
// wrong kind or out of range. False, with `out` empty, for text that is no JSON object at all.
bool ParseSettings(const std::string& text, SettingValues& out, std::vector<std::string>& unread);
// The same, false unless every part reads.
bool ParseSettings(const std::string& text, SettingValues& out);

// Text that ParseSettings reads back as `values`.
std::string SerializeSettings(const SettingValues& values);

}  // namespace engine::detail
