// Setting a damaged data file aside: renamed, never deleted, so it can still be recovered.
#pragma once

#include <filesystem>
#include <optional>

// Renames `file` (a file or a folder) to "<name>.corrupt-<UTC time>" beside it, with a counter
// when that name is taken, and its SQLite companions ("-journal", "-wal", "-shm") to the same
// name plus their suffix, so none of them is rolled into a new database made in its place.
// Returns the new path of `file`, or nothing when it could not be renamed (logged).
std::optional<std::filesystem::path> MoveCorruptFileAside(const std::filesystem::path& file);
