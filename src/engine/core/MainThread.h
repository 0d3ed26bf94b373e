// The main-thread dispatcher: any thread posts actions, the frame loop runs them in order.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Thread-safe. Actions posted before a frame's dispatch phase run in that frame, in posting
// order; an action posted while they run waits for the next frame. An action that throws is
// logged and the rest still run.
class MainThread {
 public:
  static void Post(std::function<void()> action);
  static void RunPending();
  // Lockstep (headless runs): each dispatch first waits until no background work is in flight
  // (BackgroundWork), so every result is handed over in the same frame however fast the worker
  // threads are, and a run repeats frame by frame. A wait that outlasts a few seconds is
  // logged as a warning and the dispatch goes on.
  static void SetLockstep(bool on);
  static bool lockstep();
  static bool HasPending();
  // How many posted actions dispatch has run since the process started (a record of a run notes
  // in which frames they ran). Main thread only.
  static uint64_t handedOver();
  static void Clear();
};

}  // namespace engine
