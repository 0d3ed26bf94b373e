/*
 * Builds the new content in a temporary file and renames it over the target. The calls go Open,
 * Write as often as needed, then Commit, with `fd_` and `temp_` describing the unfinished file
 * between them. Discard closes and removes whatever those two still hold, and runs on a write
 * failure, at the end of Commit, on reopening and on destruction.
 */
#include "engine/platform/ReplacingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace engine {
namespace {

// The process's umask, read without setting it (umask() would change it for every thread).
mode_t Umask() {
  // Read once and kept, so a umask changed later is not noticed.
  static const mode_t mask = [] {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
      // The value is octal: "0022" gives 022, which leaves new files at mode 0644.
      if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
    }
    return static_cast<mode_t>(022);
  }();
  return mask;
}

std::string RandomSuffix() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // Names need not be secret, only new: O_EXCL below refuses one that exists.
  std::random_device random;
  unsigned char bytes[6] = {};
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
  std::string suffix;
  // The subtraction leaves out the terminating zero, giving 62 letters: byte 200 picks index 14,
  // 'o'.
  for (unsigned char b : bytes) suffix.push_back(kLetters[b % (sizeof kLetters - 1)]);
  return suffix;
}

}  // namespace

ReplacingFile::~ReplacingFile() { Discard(); }

void ReplacingFile::Discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

bool ReplacingFile::MayReplace(const std::string& path, std::string& error) {
  struct stat info {};
  // lstat looks at a link itself, where stat would report the file behind it.
  if (::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return true;  // a missing folder fails later
  error = path + ": it exists and is not a regular file, so it is not replaced";
  return false;
}

bool ReplacingFile::Open(const std::string& path, std::string& error) {
  Discard();
  path_ = path;
  if (!MayReplace(path, error)) return false;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temp = path + ".tmp." + RandomSuffix();
    // Made in the target's own folder because rename cannot cross file systems.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      fd_ = fd;
      temp_ = std::move(temp);
      return true;
    }
    // Only a name already taken is worth another suffix; other errors would just repeat.
    if (errno != EEXIST) break;
  }
  code_ = errno;
  error = path + ": " + std::strerror(code_);
  return false;
}

bool ReplacingFile::Write(std::string_view bytes, std::string& error) {
  if (fd_ < 0) {
    error = path_ + ": not open";
    return false;
  }
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so it is reported as a full disk instead of looping
      // forever.
      code_ = n < 0 ? errno : ENOSPC;
      error = path_ + ": " + (n < 0 ? std::strerror(code_) : "nothing written");
      Discard();
      return false;
    }
    // A write may take only part: if 4 of 10 bytes went out, the loop goes on with the other 6.
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool ReplacingFile::Commit(std::string& error) {
  if (fd_ < 0) {
    error = path_ + ": not open";
    return false;
  }
  // Both come before the rename, so the target's name never points at unflushed data or at a file
  // still in mode 0600.
  bool ok = ::fsync(fd_) == 0 && ::fchmod(fd_, 0666 & ~Umask()) == 0;
  if (!ok) {
    code_ = errno;
    error = path_ + ": " + std::strerror(code_);
  }
  const int fd = fd_;
  // Cleared before the close so that Discard cannot close the same number again, which another
  // thread may have been given by then.
  fd_ = -1;
  if (::close(fd) != 0 && ok) {
    ok = false;
    code_ = errno;
    error = path_ + ": " + std::strerror(code_);
  }
  // Checked again: something may have been put there since Open.
  ok = ok && MayReplace(path_, error);
  if (ok && std::rename(temp_.c_str(), path_.c_str()) != 0) {
    ok = false;
    code_ = errno;
    error = path_ + ": " + std::strerror(code_);
  }
  // After the rename the temporary name is gone, so Discard must not unlink it; after a failure it
  // stays set and the file is removed.
  if (ok) temp_.clear();
  Discard();
  return ok;
}

void ReplacingFile::RemoveLeftovers(const std::string& path, std::chrono::seconds age) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const std::string prefix = target.filename().string() + ".tmp.";
  const auto oldest = fs::file_time_type::clock::now() - age;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code statError;
    // Only what a write makes: a regular file, not a link, under exactly this name.
    if (name.rfind(prefix, 0) != 0 || !fs::is_regular_file(it->symlink_status(statError))) continue;
    // An age of zero skips the time test, so even a file dated in the future is removed.
    if (age.count() == 0 || it->last_write_time(statError) < oldest) fs::remove(it->path(), statError);
  }
}

bool ReplacingFile::WriteWhole(const std::string& path, std::string_view bytes, std::string& error) {
  ReplacingFile file;
  return file.Open(path, error) && file.Write(bytes, error) && file.Commit(error);
}

}  // namespace engine
