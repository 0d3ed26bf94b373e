/*
 * Keeps at most one folder's lock in a record for the whole process, with descriptor -1 when
 * nothing is held. Taking opens the lock file, checks it and locks it without waiting, and the
 * record is filled only once flock has succeeded.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

struct Held {
  int fd = -1;
  std::string folder;
};

Held& TheLock() {
  static Held held;
  return held;
}

}  // namespace

DataFolderLock::Result DataFolderLock::Take(const std::string& folder, std::string& error) {
  Held& held = TheLock();
  // Folders are compared as text: another spelling of the held folder is released and locked
  // again.
  if (held.fd >= 0 && held.folder == folder) return Result::Held;
  // Released before the new attempt, so a failure below leaves this process holding no folder.
  Release();
  const std::string path = folder + "/" + kFileName;
  // Not through a link planted in its place, and not stuck opening a pipe put there.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd < 0) {
    error = "cannot make the lock file " + path + ": " + std::strerror(errno);
    return Result::Unavailable;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = "the lock file " + path + " is not a regular file";
    return Result::Unavailable;
  }
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    // Saved first, as close may overwrite errno.
    const int cause = errno;
    ::close(fd);
    if (cause == EWOULDBLOCK) {
      error = "the data folder " + folder + " is in use by another process";
      return Result::InUse;
    }
    error = "cannot lock " + path + ": " + std::strerror(cause);
    return Result::Unavailable;
  }
  held.fd = fd;
  held.folder = folder;
  return Result::Held;
}

bool DataFolderLock::Holds(const std::string& folder) {
  const Held& held = TheLock();
  return held.fd >= 0 && held.folder == folder;
}

void DataFolderLock::Release() {
  Held& held = TheLock();
  // Closing the descriptor drops the lock; the file itself stays.
  if (held.fd >= 0) ::close(held.fd);
  held.fd = -1;
  held.folder.clear();
}

}  // namespace engine
