// Setting a damaged file aside: renamed beside itself, never deleted, so it can still be recovered.
#pragma once

#include <optional>
#include <string>

namespace engine {

// Renames `path` (a file or a folder) to "<path>.corrupt-<UTC time>", with "-2", "-3"... when
// that name is taken. Returns the new path, or nothing with `error` set when it could not be
// renamed. A name is taken by whatever is there, a dangling link included: nothing is replaced.
std::optional<std::string> SetFileAside(const std::string& path, std::string& error);

}  // namespace engine
