// The engine's log: levels, listeners that see every message, stderr and an optional log file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Thread-safe. Lines go to stderr and the log file at once; listeners are called on the main
// thread only: a line logged on another thread reaches them at the start of the next frame.
// A message is one line, whatever it holds: written out, a newline in it shows as "\n" and
// other control characters (and bytes that are no valid UTF-8) as "\xNN"; listeners get the
// message as it was given.
class Log {
 public:
  using Listener = std::function<void(LogLevel, const std::string&)>;

  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // Returns an id for RemoveListener. Listeners may log; such lines reach them too.
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
  // How many listeners are registered (a check that nothing is left behind).
  static size_t ListenerCount();

  // Appends every later line to this file; an empty path closes it. The file is kept under a
  // size limit: once it holds the limit or more (on opening, or before the next line), it
  // becomes path + ".1", replacing the older one, and a fresh file is begun: the disk never
  // holds much more than twice the limit, and the newest line is always in the current file.
  static void OpenFile(const std::string& path);
  static constexpr size_t kDefaultFileSizeLimit = 1024 * 1024;
  static void SetFileSizeLimit(size_t bytes);
  // Silences stderr (tests that provoke errors on purpose); listeners and the file still get lines.
  static void SetEchoToStderr(bool echo);

  // Called by the engine on the main thread once per frame.
  static void DeliverPending();
  static void MarkMainThread();
  static bool IsMainThread();
};

const char* ToString(LogLevel level);

}  // namespace engine
