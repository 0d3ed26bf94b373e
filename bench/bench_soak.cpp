// A thousand runs of the autoplay bot in one process, the Play scene reloaded after each: the
// growth of resident memory between the 10th and the last run (target under 5 MB), and the
// engine's live counts at both. Fails loudly past the target or when a count grows.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/bot/Bot.h"
#include "content/play/PlayScene.h"
#include "content/start/StartScene.h"
#include "data_service/IDataService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/tween/Tween.h"
#include "game/data/MasterData.h"
#include "game/data/UserData.h"

namespace {

// Lets the bot play run after run in one engine and compares memory and live counts at the start
// of run 10 with those at the start of run 1000. Each step is one bot tick and one engine frame;
// Take and ResidentMb are called only on the steps where those runs begin. The figures go out as
// counters and printed lines, then are checked. A miss goes through Fail, which marks the
// benchmark and sets the flag that main turns into the exit code.
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRuns = 1000;
constexpr int kSettledRun = 10;
constexpr double kGrowthLimitMb = 5.0;

// Kept outside the benchmark because main needs it after the state is gone.
bool failed = false;

void Fail(benchmark::State& state, const char* why) {
  failed = true;
  state.SkipWithError(why);
}

// Reads the kernel's VmRSS figure, given in kB, and turns it into MB: 51200 becomes 50. Gives 0
// when the file or the entry is not there.
double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
    // Drops the rest of the line, so the next word read is again a key.
    status.ignore(4096, '\n');
  }
  return 0;
}

struct Counts {
  double objects = 0, routines = 0, tweens = 0, listeners = 0;
};

// Listeners are one sum over both databases and the log, so growth in one can be hidden by a fall
// in another.
Counts Take(const engine::Engine& e) {
  return Counts{static_cast<double>(e.objects().size()), static_cast<double>(e.runningRoutineCount()),
                static_cast<double>(engine::Tween::ActiveCount()),
                static_cast<double>(MasterData::Instance().ListenerCount() + UserData::Instance().ListenerCount() +
                                    engine::Log::ListenerCount())};
}

void BM_ThousandRuns(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const auto folder = std::filesystem::temp_directory_path() / ("curveway-bench-soak-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  engine::Paths::SetAssetsPath(CURVEWAY_BENCH_ASSETS_DIR);
  engine::Paths::SetPersistentDataPath(folder.string());
  engine::Settings::Reload();
  for (auto _ : state) {
    engine::Engine e;
    engine::Random::InitState(11);
    // Set for the whole process, not for this engine, hence switched off again after the loop.
    engine::MainThread::SetLockstep(true);
    content::RegisterGame();
    content::RegisterPlayScene();
    engine::Scenes::Load("Start");
    bot::Bot player;
    double settledMb = 0, lastMb = 0;
    Counts settled, last;
    long frames = 0;
    // The frame limit, 4000 per run or 4,000,000 in all, ends the loop if the bot gets stuck; at
    // 1/60 s a frame that is about 67 s of game time per run.
    for (; frames < kRuns * 4000L && player.stats().runsStarted < kRuns; ++frames) {
      const int started = player.stats().runsStarted;
      player.Tick();
      e.Frame(kFrame);
      // Goes on only in the step where a run started, so a sample is not taken again on later
      // frames of the same run.
      if (player.stats().runsStarted == started) continue;
      if (player.stats().runsStarted == kSettledRun) {
        settledMb = ResidentMb();
        settled = Take(e);
      }
      // Reaching kRuns also ends the loop, but only after this body, so the last sample is still
      // taken.
      if (player.stats().runsStarted == kRuns) {
        lastMb = ResidentMb();
        last = Take(e);
      }
    }
    engine::MainThread::SetLockstep(false);
    state.counters["runs"] = player.stats().runsStarted;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["rss_run10_MB"] = settledMb;
    state.counters["rss_growth_MB"] = lastMb - settledMb;
    state.counters["objects"] = last.objects;
    state.counters["routines"] = last.routines;
    state.counters["tweens"] = last.tweens;
    state.counters["listeners"] = last.listeners;
    std::printf("run %d: objects %.0f, routines %.0f, tweens %.0f, listeners %.0f, %.1f MB resident\n", kSettledRun,
                settled.objects, settled.routines, settled.tweens, settled.listeners, settledMb);
    std::printf("run %d: objects %.0f, routines %.0f, tweens %.0f, listeners %.0f, %.1f MB resident\n",
                player.stats().runsStarted, last.objects, last.routines, last.tweens, last.listeners, lastMb);
    // Checked first, because short of kRuns lastMb and last are still zero: with 120 MB settled,
    // growth would be -120 and pass the checks below.
    if (player.stats().runsStarted < kRuns) {
      Fail(state, "the bot did not start a thousand runs");
    } else if (lastMb - settledMb >= kGrowthLimitMb) {
      // Growth of exactly 5.0 MB fails too.
      Fail(state, "resident memory grew by 5 MB or more over the runs");
    } else if (last.objects > settled.objects || last.routines > settled.routines || last.tweens > settled.tweens ||
               last.listeners > settled.listeners) {
      // Any single count above its value at run 10 is enough; equal or lower passes.
      Fail(state, "a live count grew over the runs");
    }
  }
  std::error_code ec;
  // With the error code this call reports a failure instead of throwing, and the result of the
  // bench stays as it is.
  std::filesystem::remove_all(folder, ec);
}
// One iteration is already the full thousand runs, so the library must not repeat it to fill its
// minimum time.
BENCHMARK(BM_ThousandRuns)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // A failed target is a failed program, so `make bench` stops on it.
  return failed ? 1 : 0;
}
