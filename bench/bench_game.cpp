// The whole game, started from its start scene over a fresh data folder and played by the
// autoplay bot, run after run: CPU per frame of steady play (median and 99th percentile), heap
// allocations in those frames, the start-up work to an interactive home screen, and the peak
// resident memory of a long headless session (in a child process, so nothing else this program
// did counts), and the start-up of a fresh process. `--windowed` measures in a 540 × 960 window
// with sound instead (run it under a display): the windowed frame of play split into its phases
// and its CPU over every thread, what it draws (draw calls, triangles, fragments per pixel), the
// same frame with the software rasteriser on the main thread alone (LP_NUM_THREADS=0, in a child
// process), and ten seconds paced as the game paces its window (app/loop/WindowFrames), in play
// and on the home screen: the whole process's CPU, the frames and presents a second, and the
// present-to-present interval.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define CURVEWAY_CALLGRIND 1
#endif

#include "AllocationCounter.h"
#include "TempFolder.h"
#include "ad_network/AdNetwork.h"
#include "app/bot/Bot.h"
#include "app/loop/WindowFrames.h"
#include "content/start/StartScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WorkerPool.h"
#include "engine/render/Renderer.h"
#include "engine/window/Window.h"
#include "game/data/MasterData.h"
#include "game/data/UserData.h"
#include "gameplay/app/GameController.h"
#include "gameplay/play/PlayController.h"
#include "gameplay/wave/WaveControl.h"
#include "ui/UiControl.h"

extern char** environ;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSteadyFrames = 10000;
constexpr int kWindowedFrames = 600;
// Frames of play drawn while counting fragments, after the timed ones: counting waits for each
// picture, so it stays out of the timing.
constexpr int kCountedFragmentFrames = 120;
// The span of the whole-process CPU figures, paced as the game's window loop paces its frames.
constexpr double kSpanSeconds = 10.0;
// Peak resident memory allowed for those sessions. Windowed, about 100 MB of it is Mesa's
// software renderer (a bare window that only clears takes 90 MB): its compiler's code, its
// copies of every texture and mesh, and its bins, whose size changes by several MB from run to
// run (144-151 MB measured over the same build), so the windowed bound leaves room for that.
constexpr double kHeadlessPeakMB = 40;
constexpr double kWindowedPeakMB = 160;
constexpr long kMaxFrames = 60L * 60 * 30;  // half an hour of game time at most
constexpr uint32_t kSeed = 18;
// Frames of a run left out at its start: the fade, the first waves settling in.
constexpr int kWarmUpFrames = 120;

bool g_windowed = false;

// Under `valgrind --tool=callgrind --collect-atstart=no`, instructions are counted only in the
// frames of play past a run's warm-up (wave and coin frames included), so the total divided by
// the counter `counted_frames` is the instruction cost of a frame of play. Elsewhere, no-ops.
void CountInstructions(bool on) {
#ifdef CURVEWAY_CALLGRIND
  static bool counting = false;
  if (on != counting) {
    CALLGRIND_TOGGLE_COLLECT;
    counting = on;
  }
#else
  (void)on;
#endif
}

double Now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ThreadCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double ProcessCpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Clocks at the edges of a windowed frame's drawing, read by engine modules placed around the
// renderer: `Edge` 0 is added before it (its hooks run first), 1 after every other module. The
// render phase is our scene walk and the GL calls (the driver shades and bins vertices in them);
// presenting is SwapWindow, where the software rasteriser finishes the picture and shows it.
struct FramePhases {
  double renderStart = 0, renderEnd = 0, presentStart = 0, presentEnd = 0;
};
FramePhases g_phases;

template <int Edge>
class PhaseClock : public engine::EngineModule {
 public:
  void Render() override { (Edge == 0 ? g_phases.renderStart : g_phases.renderEnd) = Now(); }
  void EndFrame() override { (Edge == 0 ? g_phases.presentStart : g_phases.presentEnd) = Now(); }
};

// One start of the game, from "Start", over its own data folder; closed as quitting does.
class Game {
 public:
  explicit Game(bool windowed = false) : engine_(std::make_unique<engine::Engine>()) {
    engine::Paths::SetPersistentDataPath(data_.path());
    engine::Settings::Reload();
    if (windowed) engine_->GetOrAddModule<PhaseClock<0>>();
    if (windowed && !engine_->GetOrAddModule<engine::Renderer>().OpenWindow()) {
      std::fputs("bench_game: no window could be opened\n", stderr);
      std::exit(1);
    }
    // Windowed, as the executable plays: with sound, mixed but kept silent unless the caller chose
    // a driver (SDL_AUDIODRIVER), so a bench never plays music through the speakers.
    if (windowed) {
      setenv("SDL_AUDIODRIVER", "dummy", 0);
      engine::AudioSystem::Get().UseDevice();
    }
    engine::Random::InitState(kSeed);
    ad_network::Seed(kSeed);
    // As the executable runs headless: background results handed over in the frame they are due.
    engine::MainThread::SetLockstep(!windowed);
    content::RegisterGame();
    engine::Scenes::Load("Start");
  }
  ~Game() {
    bool masterClosed = false;
    bool userClosed = false;
    MasterData::Instance().CloseConnection([&masterClosed] { masterClosed = true; });
    UserData::Instance().CloseConnection([&userClosed] { userClosed = true; });
    Pump([&] { return masterClosed && userClosed; });
    engine_.reset();
    engine::MainThread::SetLockstep(false);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  engine::Engine& engine() { return *engine_; }
  bot::Bot& player() { return bot_; }
  void Step(float dt = kFrame) { engine_->Frame(dt); }

  template <typename F>
  bool Pump(F done) {
    const double deadline = Now() + 10.0;
    while (!done() && Now() < deadline) {
      engine_->Frame(0.0f);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
  }

  engine::SceneObject* Active(const char* name) {
    for (const auto& o : engine_->objects()) {
      if (o->name() == name && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
  }
  bool Showing(const char* name) { return Active(name) != nullptr; }
  bool FadeShowing() {
    auto* control = dynamic_cast<UiControl*>(UiControl::Instance());
    return control && control->fadeLayer->enabled();
  }
  // The home screen with its buttons in and no fade over it: a player's tap would act.
  bool HomeInteractive() {
    return GameController::Instance() && GameController::Instance()->IsReady() && Showing("PlayButton") &&
           !FadeShowing();
  }

  bool Playing() {
    PlayController* play = PlayController::Instance();
    return play && play->playState == PlayState::Play;
  }

 private:
  testsupport::TempFolder data_;
  std::unique_ptr<engine::Engine> engine_;
  bot::Bot bot_;
};

// Steps 1/60 s frames until the home screen is interactive (at most 20 s of game time).
bool StartToHome(Game& game) {
  for (int i = 0; i < 60 * 20 && !game.HomeInteractive(); ++i) game.Step();
  return game.HomeInteractive();
}

int VisibleObjects() {
  int n = 0;
  for (const auto& e : WaveControl::Instance()->ListPoolEnemy().List()) n += e->IsVisible() ? 1 : 0;
  for (const auto& c : WaveControl::Instance()->ListPoolCoin().List()) n += c->IsVisible() ? 1 : 0;
  return n;
}

// CURVEWAY_ALLOCATION_TRACE=1: the test counter prints the stack of every counted allocation.
bool TracingAllocations() {
  const char* trace = std::getenv("CURVEWAY_ALLOCATION_TRACE");
  return trace && *trace && *trace != '0';
}

struct PlayFigures {
  std::vector<double> frameSeconds;  // steady frames only, wall-clock time
  std::vector<double> frameCpu;      // the same frames, CPU time of the main thread
  // Windowed only, the same frames: everything before drawing (all ours), the render phase,
  // presenting, and the CPU time of every thread (the rasteriser's included).
  std::vector<double> updateSeconds, renderSeconds, presentSeconds, processCpu;
  std::vector<double> draws, triangles, culled;  // windowed, what each of those frames drew
  long allocatingFrames = 0;                     // steady frames that allocated
  long allocations = 0;
  long waveFrames = 0;  // frames a wave spawned in, left out of the allocation check
  long waveAllocations = 0;
  long scoreFrames = 0;           // frames a coin was taken in (score text, its pop, the plus sign)
  long scoreAllocations = 0;      // in them, after the session's first coin
  long firstCoinAllocations = 0;  // the first "+N" takes its pool block once a process
  long countedFrames = 0;         // frames whose instructions callgrind counts
  int runs = 0;
};

// Lets the bot play until `steadyFrames` frames of steady play have been measured (or
// `maxFrames` have passed): frames of a run in progress past its warm-up, but for those a wave
// spawns in or a coin is taken in (counted apart). Each frame is timed and its allocations counted.
PlayFigures Play(Game& game, int steadyFrames, long maxFrames) {
  PlayFigures f;
  f.frameSeconds.reserve(static_cast<size_t>(steadyFrames));
  f.frameCpu.reserve(static_cast<size_t>(steadyFrames));
  // Installed after every other module, so its hooks close the render and present phases.
  const bool phases = engine::Renderer::Get().hasWindow();
  if (phases) game.engine().GetOrAddModule<PhaseClock<1>>();
  int runFrame = 0;
  for (long frame = 0; frame < maxFrames && static_cast<int>(f.frameSeconds.size()) < steadyFrames; ++frame) {
    game.player().Tick();
    const bool playing = game.Playing();
    if (playing && runFrame == 0) ++f.runs;
    runFrame = playing ? runFrame + 1 : 0;
    const int visibleBefore = playing ? VisibleObjects() : 0;
    const int scoreBefore = playing ? PlayController::Instance()->Score() : 0;
    long allocations = 0;
    double took = 0;
    double cpu = 0;
    const bool counted = playing && runFrame >= kWarmUpFrames;
    f.countedFrames += counted ? 1 : 0;
    CountInstructions(counted);
    double start = 0;
    double processCpu = 0;
    {
      testsupport::AllocationCounter counter;
      const double processStart = ProcessCpu();
      start = Now();
      const double cpuStart = ThreadCpu();
      game.Step();
      cpu = ThreadCpu() - cpuStart;
      took = Now() - start;
      processCpu = ProcessCpu() - processStart;
      allocations = counter.count();
    }
    CountInstructions(false);
    enum class Kind { Other, Wave, Score, Steady };
    Kind kind = Kind::Steady;
    if (!playing || runFrame < kWarmUpFrames || !game.Playing()) {
      kind = Kind::Other;
    } else if (VisibleObjects() > visibleBefore) {
      kind = Kind::Wave;
    } else if (PlayController::Instance()->Score() != scoreBefore) {
      kind = Kind::Score;
    }
    // The counter prints each allocation's stack as it happens: this line closes the frame's,
    // so what stands between two such lines is one frame's.
    if (allocations > 0 && TracingAllocations()) {
      static const char* const kNames[] = {"other", "wave", "score", "steady"};
      std::fprintf(stderr, "frame %ld (%s) allocated %ld times\n", frame, kNames[static_cast<int>(kind)], allocations);
    }
    switch (kind) {
      case Kind::Other: continue;
      case Kind::Wave:
        ++f.waveFrames;
        f.waveAllocations += allocations;
        continue;
      case Kind::Score: (f.scoreFrames++ == 0 ? f.firstCoinAllocations : f.scoreAllocations) += allocations; continue;
      case Kind::Steady: break;
    }
    f.frameSeconds.push_back(took);
    f.frameCpu.push_back(cpu);
    if (phases) {
      f.updateSeconds.push_back(g_phases.renderStart - start);
      f.renderSeconds.push_back(g_phases.renderEnd - g_phases.renderStart);
      f.presentSeconds.push_back(g_phases.presentEnd - g_phases.presentStart);
      f.processCpu.push_back(processCpu);
      const engine::Renderer::FrameStats& drawn = engine::Renderer::Get().lastFrameStats();
      f.draws.push_back(drawn.draws);
      f.triangles.push_back(static_cast<double>(drawn.triangles));
      f.culled.push_back(drawn.culled);
    }
    if (allocations > 0) {
      ++f.allocatingFrames;
      f.allocations += allocations;
    }
  }
  return f;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

void ReportPlay(benchmark::State& state, const PlayFigures& f) {
  state.counters["median_us"] = Percentile(f.frameSeconds, 0.5) * 1e6;
  state.counters["p99_us"] = Percentile(f.frameSeconds, 0.99) * 1e6;
  state.counters["max_us"] = Percentile(f.frameSeconds, 1.0) * 1e6;
  state.counters["cpu_median_us"] = Percentile(f.frameCpu, 0.5) * 1e6;
  state.counters["cpu_p99_us"] = Percentile(f.frameCpu, 0.99) * 1e6;
  state.counters["frames"] = static_cast<double>(f.frameSeconds.size());
  state.counters["runs"] = f.runs;
  state.counters["counted_frames"] = static_cast<double>(f.countedFrames);
  state.counters["allocating_frames"] = static_cast<double>(f.allocatingFrames);
  state.counters["wave_frames"] = static_cast<double>(f.waveFrames);
  state.counters["allocs_per_wave"] = f.waveFrames
                                          ? static_cast<double>(f.waveAllocations) / static_cast<double>(f.waveFrames)
                                          : 0.0;
  if (!f.processCpu.empty()) {
    state.counters["update_median_us"] = Percentile(f.updateSeconds, 0.5) * 1e6;
    state.counters["render_median_us"] = Percentile(f.renderSeconds, 0.5) * 1e6;
    state.counters["present_median_us"] = Percentile(f.presentSeconds, 0.5) * 1e6;
    state.counters["cpu_all_threads_median_us"] = Percentile(f.processCpu, 0.5) * 1e6;
    state.counters["draws_median"] = Percentile(f.draws, 0.5);
    state.counters["triangles_median"] = Percentile(f.triangles, 0.5);
    state.counters["culled_median"] = Percentile(f.culled, 0.5);
  }
  state.counters["score_frames"] = static_cast<double>(f.scoreFrames);
  state.counters["allocs_per_score"] = f.scoreFrames ? static_cast<double>(f.scoreAllocations) /
                                                           static_cast<double>(f.scoreFrames)
                                                     : 0.0;
  state.counters["first_coin_allocs"] = static_cast<double>(f.firstCoinAllocations);
}

// CPU per frame of steady headless play; fails if any steady frame allocates.
void BM_SteadyPlay(benchmark::State& state) {
  for (auto _ : state) {
    Game game;
    if (!StartToHome(game)) {
      state.SkipWithError("the home screen never came up");
      return;
    }
    const PlayFigures f = Play(game, kSteadyFrames, kMaxFrames);
    ReportPlay(state, f);
    // Coin frames are counted apart but held to the same rule; only wave frames may allocate.
    if (f.allocatingFrames > 0 || f.scoreAllocations > 0) {
      // A failed benchmark prints no counters: the figures go with the error.
      const std::string error = std::to_string(f.allocatingFrames) + " steady frames allocated (" +
                                std::to_string(f.allocations) + " allocations), coin frames " +
                                std::to_string(f.scoreAllocations) + " times; median " +
                                std::to_string(state.counters["median_us"].value) + " us, p99 " +
                                std::to_string(state.counters["p99_us"].value) + " us (main thread CPU " +
                                std::to_string(state.counters["cpu_median_us"].value) + ", " +
                                std::to_string(state.counters["cpu_p99_us"].value) + ") over " +
                                std::to_string(f.frameSeconds.size()) + " frames (" + std::to_string(f.countedFrames) +
                                " counted); CURVEWAY_ALLOCATION_TRACE=1 prints where";
      state.SkipWithError(error.c_str());
      return;
    }
  }
}
BENCHMARK(BM_SteadyPlay)->Iterations(1)->Unit(benchmark::kMillisecond);

// From a fresh engine to the home screen being interactive, stepping 1/60 s frames back to back:
// the fixed waits (the pause before the home screen, the fades) cost only their frames' work.
// Counters are that span alone; the benchmark's own time also holds the closing.
void BM_StartUp(benchmark::State& state) {
  double wall = 0;
  double cpu = 0;
  double frames = 0;
  for (auto _ : state) {
    const double start = Now();
    const double cpuStart = ProcessCpu();
    Game game(g_windowed);
    const bool home = StartToHome(game);
    wall += Now() - start;
    cpu += ProcessCpu() - cpuStart;
    frames += static_cast<double>(game.engine().frameCount());
    if (!home) {
      state.SkipWithError("the home screen never came up");
      return;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["wall_ms"] = wall / n * 1e3;
  state.counters["cpu_ms"] = cpu / n * 1e3;
  state.counters["frames"] = frames / n;
}
BENCHMARK(BM_StartUp)->Iterations(10)->Unit(benchmark::kMillisecond);

// This program started again as one of its child sessions (`mode`) in `env`, its standard
// output read through `out`; `pid` is 0 when it could not be started.
struct Child {
  pid_t pid = 0;
  std::FILE* out = nullptr;
};

Child StartSelf(const char* mode, char* const* env = environ) {
  Child child;
  std::string self(4096, '\0');
  const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
  int fds[2];
  if (n <= 0 || pipe(fds) != 0) return child;
  self.resize(static_cast<size_t>(n));
  std::string arg = mode;
  char* argv[] = {self.data(), arg.data(), nullptr};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&files, fds[0]);
  const int spawned = posix_spawn(&child.pid, self.c_str(), &files, nullptr, argv, env);
  posix_spawn_file_actions_destroy(&files);
  close(fds[1]);
  if (spawned != 0) {
    child.pid = 0;
    close(fds[0]);
    return child;
  }
  child.out = fdopen(fds[0], "r");
  return child;
}

// Reads what is left of the child's output and waits for its end: whether it exited with
// status 0. `usage`, when given, takes what the child used.
bool Ended(Child& child, rusage* usage = nullptr) {
  if (child.out) {
    char line[256];
    while (std::fgets(line, sizeof line, child.out)) {
    }
    std::fclose(child.out);
    child.out = nullptr;
  }
  if (child.pid == 0) return false;
  int status = 0;
  rusage unused{};
  wait4(child.pid, &status, 0, usage ? usage : &unused);
  child.pid = 0;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Peak resident memory of a session of play, in a fresh process of this program.
void BM_PeakMemory(benchmark::State& state) {
  for (auto _ : state) {
    Child child = StartSelf(g_windowed ? "--play-windowed" : "--play-headless");
    rusage usage{};
    if (!Ended(child, &usage)) {
      state.SkipWithError("the child session failed");
      return;
    }
    const double peak = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (peak > (g_windowed ? kWindowedPeakMB : kHeadlessPeakMB)) {
      const std::string error = "peak resident memory " + std::to_string(peak) + " MB, over the target";
      state.SkipWithError(error.c_str());
      return;
    }
    state.counters["peak_rss_MB"] = peak;
    state.counters["frames"] = g_windowed ? kWindowedFrames : kSteadyFrames;
  }
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

// From spawning a fresh process of this program to its home screen being interactive, its
// frames stepped back to back. The fixed waits (the pause before the home screen, the fades)
// still draw a frame each; windowed that drawing is most of the span, so `work_ms` takes off the
// median start-up frame for every frame, leaving the start-up's own work: loading the program
// and its libraries, the window and GL context, the scenes, the first uses of each shader.
void BM_ProcessStartUp(benchmark::State& state) {
  double process = 0, frames = 0, inFrames = 0, work = 0;
  for (auto _ : state) {
    const double start = Now();
    Child child = StartSelf(g_windowed ? "--start-windowed" : "--start-headless");
    // The child's one line on stdout: "home <frames> <seconds in frames> <median frame seconds>".
    double at = 0, childFrames = 0, childInFrames = 0, median = 0;
    bool home = false;
    char line[256];
    while (child.out && !home && std::fgets(line, sizeof line, child.out)) {
      if (std::sscanf(line, "home %lf %lf %lf", &childFrames, &childInFrames, &median) == 3) {
        at = Now() - start;
        home = true;
      }
    }
    home = Ended(child) && home;
    if (!home) {
      state.SkipWithError("the child never reached an interactive home screen");
      return;
    }
    process += at;
    frames += childFrames;
    inFrames += childInFrames;
    work += at - childFrames * median;
  }
  const double k = 1e3 / static_cast<double>(state.iterations());
  state.counters["process_ms"] = process * k;
  state.counters["frames"] = frames * k / 1e3;
  state.counters["in_frames_ms"] = inFrames * k;
  state.counters["outside_frames_ms"] = (process - inFrames) * k;
  state.counters["work_ms"] = work * k;
}

// The child of BM_ProcessStartUp.
int StartUpSession(bool windowed) {
  Game game(windowed);
  std::vector<double> frames;
  for (int i = 0; i < 60 * 20 && !game.HomeInteractive(); ++i) {
    const double start = Now();
    game.Step();
    frames.push_back(Now() - start);
  }
  if (!game.HomeInteractive()) return 1;
  double sum = 0;
  for (double f : frames) sum += f;
  std::printf("home %zu %.6f %.6f\n", frames.size(), sum, Percentile(frames, 0.5));
  std::fflush(stdout);
  return 0;
}

// The child of BM_PeakMemory: that many frames of the bot's play from the start.
int PlaySession(bool windowed) {
  Game game(windowed);
  const int frames = windowed ? kWindowedFrames : kSteadyFrames;
  for (int i = 0; i < frames; ++i) {
    game.player().Tick();
    game.Step();
  }
  return game.Playing() || game.engine().frameCount() == frames ? 0 : 1;
}

// Fragments written per window pixel over `frames` frames (median), the bot playing if `play`.
double FragmentsPerPixel(Game& game, int frames, bool play) {
  engine::Renderer& renderer = engine::Renderer::Get();
  const glm::ivec2 size = renderer.screenSize();
  const double pixels = static_cast<double>(size.x) * static_cast<double>(size.y);
  std::vector<double> perPixel;
  renderer.SetCountingFragments(true);
  game.Step();  // the first count taken starts with a whole frame
  for (int i = 0; i < frames; ++i) {
    if (play) game.player().Tick();
    game.Step();
    perPixel.push_back(static_cast<double>(renderer.lastFrameStats().fragments) / pixels);
  }
  renderer.SetCountingFragments(false);
  return Percentile(perPixel, 0.5);
}

// Windowed play at the window's own 540 × 960, drawn by whatever OpenGL the display offers.
void BM_WindowedPlay(benchmark::State& state) {
  for (auto _ : state) {
    Game game(true);
    if (!StartToHome(game)) {
      state.SkipWithError("the home screen never came up");
      return;
    }
    ReportPlay(state, Play(game, kWindowedFrames, kMaxFrames));
    // Where the driver can count them (desktop OpenGL; not a browser's).
    if (engine::Renderer::Get().canCountFragments()) {
      state.counters["fragments_per_pixel"] = FragmentsPerPixel(game, kCountedFragmentFrames, true);
    }
  }
}

// Ten seconds of windowed frames paced as `curveway` paces them (WindowFrames: the display's
// refresh while anything moves, nothing drawn while the picture stays), from an interactive home
// screen: left there once it is at rest (`home`), or played by the bot run after run as
// `--autoplay` does. The whole process's CPU over the span in cores, and over the frames of runs
// in progress alone (the menus between runs left out), frames and presents a second, and the
// interval between presents in play (median and 99th percentile).
void WindowedSpan(benchmark::State& state, bool home) {
  for (auto _ : state) {
    Game game(true);
    if (!StartToHome(game)) {
      state.SkipWithError("the home screen never came up");
      return;
    }
    engine::Renderer& renderer = engine::Renderer::Get();
    app::WindowFrames frames(renderer, engine::Window::Get());
    // The home screen measured at rest, once its last moves (the buttons settling) are over.
    auto paced = [&] {
      const float dt = frames.BeginFrame();
      if (!home) game.player().Tick();
      game.Step(dt);
      frames.EndFrame();
    };
    const double settleStart = Now();
    if (home) {
      while (!frames.still() && Now() - settleStart < kSpanSeconds) paced();
      state.counters["settle_ms"] = (Now() - settleStart) * 1e3;
    }
    std::vector<double> intervals;  // between presents, both in play
    intervals.reserve(static_cast<size_t>(kSpanSeconds * 240));
    long frameCount = 0;
    const uint64_t presentsBefore = renderer.presentedFrames();
    double lastPresent = -1.0;
    const double start = Now();
    const double cpuStart = ProcessCpu();
    double wall = 0;
    // Frames of a run in progress (their waits included), apart from the menus between runs.
    double playWall = 0, playCpu = 0;
    while ((wall = Now() - start) < kSpanSeconds) {
      const double frameStart = Now();
      const double frameCpu = ProcessCpu();
      paced();
      ++frameCount;
      if (game.Playing()) {
        playWall += Now() - frameStart;
        playCpu += ProcessCpu() - frameCpu;
      }
      if (!renderer.presentedLastFrame()) continue;
      const double at = Now();
      if (game.Playing() && lastPresent >= 0) intervals.push_back(at - lastPresent);
      lastPresent = game.Playing() ? at : -1.0;
    }
    const double cpu = ProcessCpu() - cpuStart;
    if (home && !game.HomeInteractive()) {
      state.SkipWithError("the home screen did not stay");
      return;
    }
    const double presents = static_cast<double>(renderer.presentedFrames() - presentsBefore);
    state.counters["process_cpu_cores"] = cpu / wall;
    state.counters["frames_per_s"] = static_cast<double>(frameCount) / wall;
    state.counters["presents_per_s"] = presents / wall;
    state.counters["cpu_per_frame_us"] = cpu / static_cast<double>(frameCount) * 1e6;
    if (!home) {
      state.counters["play_s"] = playWall;
      state.counters["play_cpu_cores"] = playWall > 0 ? playCpu / playWall : 0.0;
      state.counters["present_interval_median_ms"] = Percentile(intervals, 0.5) * 1e3;
      state.counters["present_interval_p99_ms"] = Percentile(intervals, 0.99) * 1e3;
    }
  }
}
void BM_WindowedHomeSpan(benchmark::State& state) { WindowedSpan(state, true); }
void BM_WindowedAutoplaySpan(benchmark::State& state) { WindowedSpan(state, false); }

// The child of BM_WindowedPlayOneThread: windowed play as BM_WindowedPlay measures it, its
// steady frames' median wall time and main-thread CPU printed on one line.
int OneThreadPlaySession() {
  Game game(true);
  if (!StartToHome(game)) return 1;
  const PlayFigures f = Play(game, kWindowedFrames, kMaxFrames);
  if (f.frameSeconds.empty()) return 1;
  std::printf("play %.9f %.9f %zu\n", Percentile(f.frameSeconds, 0.5), Percentile(f.frameCpu, 0.5),
              f.frameSeconds.size());
  std::fflush(stdout);
  return 0;
}

// Windowed play with the software rasteriser's work on the main thread (LP_NUM_THREADS=0, which
// Mesa reads as the driver loads, so in a fresh process): the whole frame on one core.
void BM_WindowedPlayOneThread(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      if (std::strncmp(*e, "LP_NUM_THREADS=", 15) != 0) env.emplace_back(*e);
    }
    env.emplace_back("LP_NUM_THREADS=0");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    Child child = StartSelf("--one-thread-play", envp.data());
    double median = 0, cpu = 0;
    size_t frames = 0;
    bool played = false;
    char line[256];
    while (child.out && !played && std::fgets(line, sizeof line, child.out)) {
      played = std::sscanf(line, "play %lf %lf %zu", &median, &cpu, &frames) == 3;
    }
    played = Ended(child) && played;
    if (!played) {
      state.SkipWithError("the one-thread child did not play");
      return;
    }
    state.counters["frame_median_us"] = median * 1e6;
    state.counters["cpu_median_us"] = cpu * 1e6;
    state.counters["frames"] = static_cast<double>(frames);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string assets = CURVEWAY_BENCH_ASSETS_DIR;
  engine::Paths::SetAssetsPath(assets);
  int rc = 0;
  if (argc > 1 && (std::strcmp(argv[1], "--play-headless") == 0 || std::strcmp(argv[1], "--play-windowed") == 0)) {
    rc = PlaySession(std::strcmp(argv[1], "--play-windowed") == 0);
  } else if (argc > 1 &&
             (std::strcmp(argv[1], "--start-headless") == 0 || std::strcmp(argv[1], "--start-windowed") == 0)) {
    rc = StartUpSession(std::strcmp(argv[1], "--start-windowed") == 0);
  } else if (argc > 1 && std::strcmp(argv[1], "--one-thread-play") == 0) {
    rc = OneThreadPlaySession();
  } else {
    for (int i = 1; i < argc; ++i) {
      if (std::strcmp(argv[i], "--windowed") == 0) {
        g_windowed = true;
        for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
        --argc;
        break;
      }
    }
    benchmark::RegisterBenchmark("BM_ProcessStartUp", BM_ProcessStartUp)
        ->Iterations(g_windowed ? 3 : 10)
        ->Unit(benchmark::kMillisecond);
    if (g_windowed) {
      benchmark::RegisterBenchmark("BM_WindowedPlay", BM_WindowedPlay)->Iterations(1)->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("BM_WindowedPlayOneThread", BM_WindowedPlayOneThread)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("BM_WindowedAutoplaySpan", BM_WindowedAutoplaySpan)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("BM_WindowedHomeSpan", BM_WindowedHomeSpan)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
  }
  engine::WorkerPool::Shared().Shutdown();
  return rc;
}
