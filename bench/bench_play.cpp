// CPU per frame of the Play scene in a run (headless, waves coming), and the heap allocations
// per frame: all frames, and steady frames (no new wave, no score change). Argument 1: a finger
// sweeps left and right, so the car steers all the time; 0: no input.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <thread>

#include "content/AudioContent.h"
#include "content/UiRoot.h"
#include "content/play/PlayScene.h"
#include "content/screens/PlayUiTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/platform/Paths.h"
#include "game/data/GameDataStartup.h"
#include "game/data/MasterData.h"
#include "game/data/UserData.h"
#include "game/screens/PlayScreen.h"
#include "gameplay/play/PlayController.h"
#include "gameplay/wave/WaveControl.h"
#include "ui/UiControl.h"

namespace {

// Replaces the global operator new and delete with malloc and free plus a counter, so two readings
// subtracted give the allocations made between them, on whichever thread. BM_PlayFrame builds a
// whole game on a temporary data folder, warms it up, then runs one Frame per iteration and sorts
// that frame as steady or not by comparing state before and after it. Pump drives frames wherever
// set-up or shutdown waits for a callback. Order matters: the databases open before the scene
// loads and close while the engine still lives.
std::atomic<long> g_allocations{0};

}  // namespace

// Every plain form is replaced, so no block is freed by another allocator than its own. GCC
// takes the replaced pair for a mismatch once both are inlined into one caller.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// A size of zero is raised to one, so a null from malloc can only mean failure, and a plain
// operator new must then throw rather than return null.
void* CountedAlloc(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace
void* operator new(size_t size) { return CountedAlloc(size); }
void* operator new[](size_t size) { return CountedAlloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runs frames of zero length until done() holds, so the wait adds no frame time. The sleep leaves
// other threads time to work, and after 5000 rounds, at least five seconds, it gives up. done() is
// asked once more at the end, so success on the last frame still counts.
bool Pump(engine::Engine& e, const std::function<bool()>& done) {
  for (int i = 0; i < 5000 && !done(); ++i) {
    e.Frame(0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

void BM_PlayFrame(benchmark::State& state) {
  const int quiet = engine::Log::AddListener([](engine::LogLevel, const std::string&) {});
  engine::Log::SetEchoToStderr(false);
  const auto folder = std::filesystem::temp_directory_path() / ("curveway-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  {
    // The inner block ends the engine's life before the folder is removed below, and the log
    // listener stays in place until after that.
    engine::Engine e;
    // The library may call this function several times with growing iteration counts; a fixed seed
    // starts each call from the same random state.
    engine::Random::InitState(5);
    engine::Paths::SetAssetsPath(CURVEWAY_BENCH_ASSETS_DIR);
    engine::Paths::SetPersistentDataPath(folder.string());
    content::BuildUiRoot();
    content::AddAudioManager(*engine::SceneObject::Create("Audio"));
    content::RegisterPlayUiTemplates();
    content::RegisterPlayScene();
    UiControl::Instance()->RegistScreen<PlayScreen>();
    bool ready = false;
    GameDataStartup::InitData([&ready] { ready = true; });
    if (!Pump(e, [&ready] { return ready; })) {
      state.SkipWithError("the databases did not open");
      return;
    }
    engine::Scenes::Load("Play");
    e.RunFrames(2, kFrame);
    auto stage = std::make_shared<MasterStage>();
    stage->SetId("bench");
    stage->SetTargetScore(1000000);
    UiControl::Instance()->SwitchScreenImmediately<PlayScreen>({stage});
    PlayController* play = PlayController::Instance();
    play->SetGameOver(true);   // the car goes through enemies: the run never ends
    e.RunFrames(120, kFrame);  // up to speed, first waves out

    engine::Input& input = engine::Input::Get();
    glm::vec2 finger{270.0f, 500.0f};
    int direction = 1;
    input.PushPointerDown(finger);
    long steadyAllocations = 0;
    long steadyFrames = 0;
    const long before = g_allocations.load();
    const bool steer = state.range(0) != 0;
    for (auto _ : state) {
      if (steer) {
        // From 270 in steps of 6 the finger first passes 500 at 504 and turns, then passes 40 at
        // 36 and turns again. The step back lands inside the limits (498 or 42), so the direction
        // does not flip twice.
        finger.x += static_cast<float>(direction) * 6.0f;
        if (finger.x > 500.0f || finger.x < 40.0f) direction = -direction;
        input.PushPointerMove(finger);
      }
      // The front wave's address stands for the state of the list, with null for an empty one, so
      // a first wave appearing or the front one changing makes the frame not steady.
      const ObjectPool* waveHead = WaveControl::Instance()->ListObject().empty()
                                       ? nullptr
                                       : WaveControl::Instance()->ListObject().front().get();
      const int score = play->Score();
      // Read after the pointer move, so the steady figure covers Frame alone, while allocs/frame
      // also takes in the rest of the loop.
      const long frameStart = g_allocations.load();
      e.Frame(kFrame);
      const long spent = g_allocations.load() - frameStart;
      const ObjectPool* headNow = WaveControl::Instance()->ListObject().empty()
                                      ? nullptr
                                      : WaveControl::Instance()->ListObject().front().get();
      if (headNow == waveHead && play->Score() == score) {
        steadyAllocations += spent;
        ++steadyFrames;
      }
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                        benchmark::Counter::kAvgIterations);
    // With no steady frame at all the counter reports 0 instead of dividing by zero.
    state.counters["allocs/steady frame"] = steadyFrames ? static_cast<double>(steadyAllocations) /
                                                               static_cast<double>(steadyFrames)
                                                         : 0.0;
    state.counters["score"] = play->Score();
    bool closed = false;
    MasterData::Instance().CloseConnection();
    // The callback writes to a local by reference, so frames are pumped here, with the engine
    // alive, until it has run.
    UserData::Instance().CloseConnection([&closed] { closed = true; });
    Pump(e, [&closed] { return closed; });
  }
  std::filesystem::remove_all(folder);
  engine::Log::RemoveListener(quiet);
}
BENCHMARK(BM_PlayFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
