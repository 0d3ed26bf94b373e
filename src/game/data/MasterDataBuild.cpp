#include "game/data/MasterDataBuild.h"

#include <exception>
#include <memory>
#include <thread>

#include "data_service/ErrorInfo.h"
#include "engine/core/Log.h"

namespace {

// Shared with the callbacks, which may outlive Run after a time-out.
struct BuildState {
  bool failed = false;
  bool closed = false;
};

}  // namespace

bool MasterDataBuild::Run(engine::Engine& engine, IDataService& service, const std::string& dbName,
                          std::function<void()> write, std::chrono::milliseconds timeout) {
  auto state = std::make_shared<BuildState>();
  IDataService::Listener listener = service.OnError([state, dbName](ErrorInfo error) {
    engine::Log::Error("Building the database " + dbName + " failed: " + error.Message());
    state->failed = true;
  });
  service.Init(dbName, [state, &service, dbName, write = std::move(write)] {
    try {
      if (write) write();
    } catch (const std::exception& e) {
      engine::Log::Error("Building the database " + dbName + " failed: " + e.what());
      state->failed = true;
    }
    // Queued behind the writes, so its completion means every row is stored and the file closed.
    service.CloseConnection([state] { state->closed = true; });
  });

  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!state->closed && !state->failed && std::chrono::steady_clock::now() < deadline) {
    engine.Frame(0.0f);
    if (!state->closed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A close made while the worker is idle completes at once, possibly before errors the worker
  // posted for earlier writes have reached the main thread. They are all posted by then, so the
  // next frame hands them over.
  if (state->closed) engine.Frame(0.0f);
  if (!state->closed && !state->failed) engine::Log::Error("Building the database " + dbName + " timed out");
  if (!state->closed) service.CloseConnection();
  service.RemoveListener(listener);
  return state->closed && !state->failed;
}
