#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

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
  for (auto& l : targets) l(level, text);
}

// Under the state's lock. The old file becomes path.1; a failed rename keeps appending to the
// full file rather than lose lines.
void Rotate(LogState& s) {
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  const std::string old = s.path + ".1";
  std::rename(s.path.c_str(), old.c_str());
  s.file = std::fopen(s.path.c_str(), "a");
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
    if (s.echo) std::fprintf(stderr, "[%s] %s\n", ToString(level), text.c_str());
    if (s.file && s.fileSize >= s.sizeLimit) Rotate(s);
    if (s.file) {
      const int written = std::fprintf(s.file, "[%s] %s\n", ToString(level), text.c_str());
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
  s.file = std::fopen(path.c_str(), "a");
  if (!s.file) {
    std::fprintf(stderr, "[error] cannot open log file %s\n", path.c_str());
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
  return std::this_thread::get_id() == s.mainThread;
}

}  // namespace engine
