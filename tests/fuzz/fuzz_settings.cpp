// Feeds arbitrary text to the settings file reader. Nothing may crash; whatever it accepts, the
// writer writes as text that reads back as the same values and is itself a fixed point.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>

#include "engine/platform/SettingsFile.h"

using engine::detail::ParseSettings;
using engine::detail::SerializeSettings;
using engine::detail::SettingValues;

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s: %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  SettingValues values;
  if (!ParseSettings(text, values)) return 0;
  for (const auto& [key, value] : values) {
    if (auto* f = std::get_if<float>(&value); f && !std::isfinite(*f)) Fail("a value that is not finite read", key);
  }
  const std::string written = SerializeSettings(values);
  SettingValues again;
  if (!ParseSettings(written, again)) Fail("written settings do not read back", written);
  if (again != values) Fail("written settings read back as other values", written);
  if (SerializeSettings(again) != written) Fail("settings text changes on a second round", written);
  return 0;
}
