/*
 * Renames the damaged file first, then gives its companions names built from the one it received;
 * only a failed first rename makes the call return nothing.
 */
#include "game/data/MoveAside.h"

#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/FileAside.h"

namespace fs = std::filesystem;

std::optional<fs::path> MoveCorruptFileAside(const fs::path& file) {
  std::string error;
  const std::optional<std::string> aside = engine::SetFileAside(file.string(), error);
  if (!aside) {
    engine::Log::Error("Cannot move " + file.string() + " aside: " + error);
    return std::nullopt;
  }
  std::error_code ec;
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const fs::path companion = file.string() + suffix;
    // symlink_status does not follow links, so a dangling link still counts as present and is
    // moved.
    if (!fs::exists(fs::symlink_status(companion, ec))) continue;
    fs::rename(companion, *aside + suffix, ec);
    if (ec) engine::Log::Error("Cannot move " + companion.string() + " aside: " + ec.message());
  }
  return fs::path(*aside);
}
