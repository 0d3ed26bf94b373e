/*
 * Picks a free time-stamped name, renames the main file to it, then moves the SQLite companions
 * under that same name.
 */
#include "game/data/MoveAside.h"

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

}  // namespace

std::optional<fs::path> MoveCorruptFileAside(const fs::path& file) {
  std::error_code ec;
  const std::string base = file.string() + ".corrupt-" + UtcStamp();
  fs::path aside = base;
  // A rename onto an existing file would silently replace it, so a taken name gets "-2", then
  // "-3". Links are not followed, so a dangling one also counts as taken.
  for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
  fs::rename(file, aside, ec);
  if (ec) {
    engine::Log::Error("Cannot move " + file.string() + " aside: " + ec.message());
    return std::nullopt;
  }
  // Runs only after the main file has moved, so a failed rename leaves the companions beside it.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const fs::path companion = file.string() + suffix;
    if (!fs::exists(fs::symlink_status(companion, ec))) continue;
    fs::rename(companion, aside.string() + suffix, ec);
    if (ec) engine::Log::Error("Cannot move " + companion.string() + " aside: " + ec.message());
  }
  return aside;
}
