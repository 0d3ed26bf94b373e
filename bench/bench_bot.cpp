// Cost of the autoplay bot in a run: the look, the lane choice and the drag of one frame, on
// its own and with the frame it feeds.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "app/bot/Bot.h"
#include "content/play/PlayScene.h"
#include "content/start/StartScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "gameplay/PlayState.h"
#include "gameplay/play/PlayController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Starts the game over a scratch data folder and lets the bot play until a run is well under way.
struct BotInPlay {
  BotInPlay() {
    engine::Log::SetEchoToStderr(false);
    folder = std::filesystem::temp_directory_path() / ("curveway-bench-bot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::Paths::SetAssetsPath(CURVEWAY_BENCH_ASSETS_DIR);
    engine::Paths::SetPersistentDataPath(folder.string());
    engine::Settings::Reload();
    engine::Random::InitState(3);
    engine::MainThread::SetLockstep(true);
    content::RegisterGame();
    content::RegisterPlayScene();
    engine::Scenes::Load("Start");
    for (int i = 0; i < 3000 && !Playing(); ++i) Step();
    for (int i = 0; i < 120 && Playing(); ++i) Step();  // the car at speed, waves coming
  }
  ~BotInPlay() {
    engine::MainThread::SetLockstep(false);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  static bool Playing() {
    return PlayController::Instance() && PlayController::Instance()->playState == PlayState::Play;
  }
  void Step() {
    player.Tick();
    e.Frame(kFrame);
  }

  std::filesystem::path folder;
  engine::Engine e;
  bot::Bot player;
};

void BM_BotLookAndDrag(benchmark::State& state) {
  BotInPlay game;
  if (!BotInPlay::Playing()) {
    state.SkipWithError("the bot never started a run");
    return;
  }
  for (auto _ : state) {
    game.player.Tick();
    state.PauseTiming();
    game.e.Frame(kFrame);  // hands the pushed input over, so it never piles up
    // A crash ends the run: the bot plays on through the menus, untimed, into the next one.
    for (int i = 0; i < 3000 && !BotInPlay::Playing(); ++i) game.Step();
    if (!BotInPlay::Playing()) {
      state.SkipWithError("the bot never started another run");
      break;
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BotLookAndDrag)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_FrameOfPlayWithBot(benchmark::State& state) {
  BotInPlay game;
  if (!BotInPlay::Playing()) {
    state.SkipWithError("the bot never started a run");
    return;
  }
  for (auto _ : state) game.Step();
}
BENCHMARK(BM_FrameOfPlayWithBot)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
