/*
 * Renames a damaged file or folder beside itself, under a name stamped with the UTC time.
 */
#include "engine/platform/FileAside.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

}  // namespace

std::optional<std::string> SetFileAside(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const std::string base = path + ".corrupt-" + UtcStamp();
  std::string aside = base;
  // The stamp counts whole seconds, so a second file set aside from one path within the same
  // second gets "-2".
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
  // Sets or clears ec itself, so an error left by the probing does not count.
  fs::rename(path, aside, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  return aside;
}

}  // namespace engine
