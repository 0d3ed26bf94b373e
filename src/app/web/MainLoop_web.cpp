// The browser's frame loop: each animation frame runs one step; the background work that frame
// queued (the data service's worker, the settings and file reads) runs after it, in a task of
// its own, so the browser shows the frame first; storage is flushed after it.
//
// What that work hands to the main thread is handed over in the same turn, as a worker that
// finished before the next frame would have it arrive: a chain of steps (the databases opened
// one after the other at start) then takes one turn, not one frame a step, and frames are slow
// to come where the browser draws on the CPU.
#include "app/MainLoop.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/web/PageTimes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/web/BetweenFrames.h"

namespace app {
namespace {

// The most one turn between frames runs before it gives the browser its thread back; the rest
// waits for the next turn.
constexpr std::chrono::microseconds kBetweenFramesBudget{8000};

struct Loop {
  std::function<bool()> step;
  std::function<int()> finish;
  bool drainQueued = false;
};

Loop* g_loop = nullptr;

// Persists the data folder (pre.js: IndexedDB under the folder, one flush at a time).
EM_JS(void, curveway_flush_storage, (), {
  if (Module.curvewayFlushStorage) Module.curvewayFlushStorage();
});

// A paused game takes nothing over, as its frames run no posted action either.
bool MayHandOver() { return engine::Engine::HasCurrent() && !engine::Engine::Current().applicationPaused(); }

// Background work and its hand-overs, in turn, until neither has more or the budget is spent.
int RunTurn() {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + kBetweenFramesBudget;
  int ran = 0;
  for (bool first = true;; first = false) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(end - Clock::now());
    if (!first && left.count() <= 0) break;
    const int tasks = engine::web::BetweenFrames::HasPending() ? engine::web::BetweenFrames::Run(left) : 0;
    ran += tasks;
    const bool handOver = MayHandOver() && engine::MainThread::HasPending();
    if (handOver) engine::MainThread::RunPending();
    if (!handOver && tasks == 0) break;
  }
  return ran;
}

void Drain(void*) {
  g_loop->drainQueued = false;
  const double start = emscripten_get_now();
  const int ran = RunTurn();
  if (ran > 0) {
    PageTimes::RecordBetweenFrames(emscripten_get_now() - start);
    curveway_flush_storage();
  }
  if (engine::web::BetweenFrames::HasPending() && !g_loop->drainQueued) {
    g_loop->drainQueued = true;
    emscripten_async_call(Drain, nullptr, 0);
  }
}

void Frame(void*) {
  const double start = emscripten_get_now();
  if (!g_loop->step()) {
    emscripten_cancel_main_loop();
    engine::web::BetweenFrames::RunAll();
    const int status = g_loop->finish();
    curveway_flush_storage();
    engine::Log::Info("The run ended (status " + std::to_string(status) + ")");
    PageTimes::MarkEnded(status);
    return;
  }
  PageTimes::RecordFrame(start, emscripten_get_now());
  if (engine::web::BetweenFrames::HasPending() && !g_loop->drainQueued) {
    g_loop->drainQueued = true;
    emscripten_async_call(Drain, nullptr, 0);
  }
}

}  // namespace

int RunMainLoop(const std::function<bool()>& step, const std::function<int()>& finish) {
  g_loop = new Loop{step, finish};
  // Every animation frame; main returns to the browser here and its objects stay in place.
  emscripten_set_main_loop_arg(Frame, nullptr, 0, 1);
  return 0;
}

}  // namespace app
