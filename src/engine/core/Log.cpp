#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/BackgroundWork.h"

namespace engine {
namespace {

struct LogState {
  std::recursive_mutex mutex;
  std::map<int, Log::Listener> listeners;
  int nextId = 1;
  std::FILE* file = nullptr;
  std::string path;
  size_t fileSize = 0;
  size_t sizeLimit = Log::kDefaultFileSizeLimit;
  bool echo = true;
  std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::pair<LogLevel, std::string>> pending;
  // Set with `pending` under the lock, read without it: most frames have no line to deliver.
  std::atomic<bool> anyPending{false};
  bool delivering = false;
};

LogState& State() {
  static LogState state;
  return state;
}

void Deliver(LogState& s, LogLevel level, const std::string& text) {
  // Copy so listeners can add or remove listeners while being called.
  std::vector<Log::Listener> targets;
  {
    std::lock_guard lock(s.mutex);
    targets.reserve(s.listeners.size());
    for (auto& [id, l] : s.listeners) targets.push_back(l);
  }
  // Runs with the lock released, so a slow listener doesn't block other threads' logging. A
  // listener removed during this pass still gets the current line.
  for (auto& l : targets) l(level, text);
}

// The length of the UTF-8 sequence at the start of `t` if it is a whole, shortest one of a
// character that is no control character (C1 controls, U+0080 to U+009F, steer terminals as C0
// ones do); else 0.
size_t PrintableSequence(std::string_view t) {
  const auto byte = [&](size_t i) { return i < t.size() ? static_cast<unsigned char>(t[i]) : 0u; };
  const auto continues = [&](size_t i, unsigned low = 0x80, unsigned high = 0xbf) {
    return byte(i) >= low && byte(i) <= high;
  };
  const unsigned lead = byte(0);
  if (lead == 0xc2) return continues(1, 0xa0) ? 2 : 0;
  if (lead >= 0xc3 && lead <= 0xdf) return continues(1) ? 2 : 0;
  if (lead >= 0xe0 && lead <= 0xef) {
    const bool second = lead == 0xe0 ? continues(1, 0xa0) : lead == 0xed ? continues(1, 0x80, 0x9f) : continues(1);
    return second && continues(2) ? 3 : 0;
  }
  if (lead >= 0xf0 && lead <= 0xf4) {
    const bool second = lead == 0xf0 ? continues(1, 0x90) : lead == 0xf4 ? continues(1, 0x80, 0x8f) : continues(1);
    return second && continues(2) && continues(3) ? 4 : 0;
  }
  return 0;
}

// A message as one line shows it: text from a file or the network could otherwise end the
// line early to forge another, or drive the terminal. A newline becomes "\n"; every other
// control character, DEL and each byte that is not part of valid UTF-8 become "\xNN".
std::string Printable(std::string_view message) {
  const bool plain = std::all_of(message.begin(), message.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x20 && b < 0x7f;
  });
  if (plain) return std::string(message);
  std::string out;
  out.reserve(message.size() + 16);
  for (size_t i = 0; i < message.size();) {
    const auto b = static_cast<unsigned char>(message[i]);
    if (b >= 0x20 && b < 0x7f) {
      out.push_back(message[i++]);
    } else if (b == '\n') {
      out += "\\n";
      ++i;
    } else if (const size_t n = b >= 0x80 ? PrintableSequence(message.substr(i)) : 0; n > 0) {
      out.append(message.substr(i, n));
      i += n;
    } else {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\x";
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 0xf]);
      ++i;
    }
  }
  return out;
}

// Opened for appending the way every file the game writes into a folder the player chose is:
// never through a link planted in its place, never a device or a pipe (without waiting for a
// pipe's reader), and closed on exec, so the link opener the game starts does not inherit it.
// The same rule as engine::ReplacingFile's, which lives above the core.
std::FILE* OpenForAppending(const std::string& path, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    error = "not a regular file";
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);  // writes wait for the disk as usual
  std::FILE* file = ::fdopen(fd, "a");
  if (!file) {
    error = std::strerror(errno);
    ::close(fd);
  }
  return file;
}

// Whether nothing is at `path` or a regular file is, not a link.
bool MayReplace(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode);
}

// Under the state's lock. The old file becomes path.1; a failed rename, or a path.1 that is no
// regular file and so is not replaced, keeps appending to the full file rather than lose lines.
void Rotate(LogState& s) {
  const std::string old = s.path + ".1";
  if (!MayReplace(old)) return;
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  std::rename(s.path.c_str(), old.c_str());
  std::string error;
  s.file = OpenForAppending(s.path, error);
  s.fileSize = 0;
  if (s.file) {
    std::fseek(s.file, 0, SEEK_END);
    const long at = std::ftell(s.file);
    s.fileSize = at > 0 ? static_cast<size_t>(at) : 0;
  }
}

}  // namespace

const char* ToString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  std::string text(message);
  bool onMain;
  {
    std::lock_guard lock(s.mutex);
    const std::string shown = Printable(text);
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", ToString(level), shown.c_str());
    if (s.file && s.fileSize >= s.sizeLimit) Rotate(s);
    if (s.file) {
      const int written = std::fprintf(s.file, "[%s] %s\n", ToString(level), shown.c_str());
      std::fflush(s.file);
      if (written > 0) s.fileSize += static_cast<size_t>(written);
    }
    onMain = std::this_thread::get_id() == s.mainThread;
    if (!onMain) {
      s.pending.emplace_back(level, text);
      s.anyPending.store(true, std::memory_order_release);
      return;
    }
  }
  Deliver(s, level, text);
}

size_t Log::ListenerCount() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.listeners.size();
}

int Log::AddListener(Listener listener) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.listeners.emplace(id, std::move(listener));
  return id;
}

void Log::RemoveListener(int id) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(id);
}

void Log::OpenFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  s.path = path;
  s.fileSize = 0;
  if (path.empty()) return;
  std::string error;
  s.file = OpenForAppending(path, error);
  if (!s.file) {
    std::fprintf(stderr, "[error] cannot open log file %s: %s\n", path.c_str(), error.c_str());
    return;
  }
  std::fseek(s.file, 0, SEEK_END);
  const long at = std::ftell(s.file);
  s.fileSize = at > 0 ? static_cast<size_t>(at) : 0;
  if (s.fileSize >= s.sizeLimit) Rotate(s);
}

void Log::SetFileSizeLimit(size_t bytes) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  // Zero restores the default; a lower limit takes effect at the next write.
  s.sizeLimit = bytes > 0 ? bytes : kDefaultFileSizeLimit;
}

void Log::SetEchoToStderr(bool echo) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = echo;
}

void Log::DeliverPending() {
  auto& s = State();
  if (!s.anyPending.load(std::memory_order_acquire)) return;
  std::vector<std::pair<LogLevel, std::string>> lines;
  {
    std::lock_guard lock(s.mutex);
    if (s.pending.empty()) return;
    lines.swap(s.pending);
    s.anyPending.store(false, std::memory_order_relaxed);
  }
  for (auto& [level, text] : lines) Deliver(s, level, text);
}

void Log::MarkMainThread() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.mainThread = std::this_thread::get_id();
}

bool Log::IsMainThread() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return std::this_thread::get_id() == s.mainThread && !BackgroundWork::RunningHere();
}

}  // namespace engine
