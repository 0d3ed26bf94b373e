// Writing a database from scratch with the data service, for build tools: open, write, close,
// driven by the engine's loop, with every error counted, late ones included.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "data_service/IDataService.h"
#include "engine/core/Engine.h"

class MasterDataBuild {
 public:
  MasterDataBuild() = delete;

  // Opens `dbName` on `service`, runs `write` (which queues the writes) and closes the
  // connection behind them, stepping `engine` with zero-length frames until the close has
  // completed or `timeout` of wall-clock time has passed. True only when the close completed
  // and no error was reported, counting the errors the worker posted before the close that
  // reach the main thread after it. Main thread; the models must be registered.
  static bool Run(engine::Engine& engine, IDataService& service, const std::string& dbName, std::function<void()> write,
                  std::chrono::milliseconds timeout);
};
