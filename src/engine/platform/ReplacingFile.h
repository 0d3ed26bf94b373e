// Writing a whole file at a path the player may have chosen, without being turned against
// another file.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace engine {

// The bytes go to a new private file beside the target, made exclusively and never through a
// link (mode 0600 while it is written); Commit flushes it to the disk, gives it the usual mode
// (0666 less the umask) and renames it over the target. So a reader never sees half a file, a
// link planted at the target or at a temporary name is never followed, and a target that
// exists but is not a regular file (a device, a pipe, a folder, a link) is refused, never
// replaced. The temporary file is named "<target>.tmp.<6 characters>"; one not committed is
// removed. Errors name the target and say why. One object per file written; any thread.
class ReplacingFile {
 public:
  ReplacingFile() = default;
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // Makes the temporary file for `path`; false with `error` when the target is refused or no
  // file can be made beside it.
  bool Open(const std::string& path, std::string& error);
  bool Write(std::string_view bytes, std::string& error);
  // The temporary file, to check what was written before it replaces the target.
  const std::string& temporaryPath() const { return temp_; }
  // Replaces the target; false with `error` (the target left as it was) when it cannot.
  bool Commit(std::string& error);

  // The errno behind the last failure, 0 when it was none or not a system call's.
  int errorCode() const { return code_; }

  // Open, Write and Commit of one whole file.
  static bool WriteWhole(const std::string& path, std::string_view bytes, std::string& error);
  // Whether `path` may be replaced: nothing is there, or a regular file (not a link to one).
  static bool MayReplace(const std::string& path, std::string& error);
  // Removes the temporary files of `path` that a write cut off by a crash left behind, those
  // last written at least `age` ago: a younger one may be another process's write in progress.
  static void RemoveLeftovers(const std::string& path, std::chrono::seconds age);

 private:
  void Discard();

  int fd_ = -1;
  int code_ = 0;
  std::string path_;
  std::string temp_;
};

}  // namespace engine
