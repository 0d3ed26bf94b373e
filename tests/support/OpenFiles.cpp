/*
 * Looks through the process's own descriptors in Linux's /proc and reads their flags.
 */
#include "OpenFiles.h"

#include <fcntl.h>

#include <filesystem>
#include <system_error>

namespace testsupport {

std::optional<int> OpenDescriptorOf(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The links in /proc name resolved absolute paths, so a relative or symlinked path would not
  // match as given.
  const fs::path wanted = fs::weakly_canonical(path, ec);
  for (fs::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code linkError;
    const fs::path target = fs::read_symlink(it->path(), linkError);
    if (!linkError && target == wanted) return std::stoi(it->path().filename().string());
  }
  return std::nullopt;
}

bool ClosedOnExec(int fd) {
  const int flags = ::fcntl(fd, F_GETFD);
  // A closed descriptor gives -1, which has every bit set and would pass the flag test alone.
  return flags >= 0 && (flags & FD_CLOEXEC) != 0;
}

}  // namespace testsupport
