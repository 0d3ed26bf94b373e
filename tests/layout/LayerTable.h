// The layers of src/ and the rooms of the engine, as the design's "Layers" table gives them, and
// the judge of one include against them.
#pragma once

#include <optional>
#include <string>

namespace layout {

// The folder of the table a path under src/ belongs to ("engine/render", "game/data", "app"),
// or empty when it lies in none (a file straight under src/ or src/engine/, a folder the table
// does not name).
std::string FolderOf(const std::string& path);

// Why `file` may not include `included` (both relative to src/), or nothing when it may.
std::optional<std::string> Breach(const std::string& file, const std::string& included);

}  // namespace layout
