// Logging from any thread, delivered on the main thread.
#pragma once

#include <string>

namespace DataServiceInternal {

// Each call posts one action through ThreadHelper::RunOnMainThread, so a line written on a worker
// reaches the log on a later frame, and not at all before the dispatcher is set up.
class ThreadLog {
 public:
  static void Log(std::string msg);
  static void LogError(std::string msg);
};

}  // namespace DataServiceInternal
