// The files this process holds open, found by path: for checking what a spawned child inherits.
#pragma once

#include <optional>
#include <string>

namespace testsupport {

// The descriptor of this process that has `path` open (the first found), or nothing.
std::optional<int> OpenDescriptorOf(const std::string& path);
// Whether `fd` is closed when the process runs another program.
bool ClosedOnExec(int fd);

}  // namespace testsupport
