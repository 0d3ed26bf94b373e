// Entry point of curveway: parses the flags and runs the window or headless loop.
#include <chrono>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

#include "ad_network/AdNetwork.h"
#include "app/GameIdentity.h"
#include "app/DataFolder.h"
#include "app/MainLoop.h"
#include "app/loop/WindowFrames.h"
#include "app/Options.h"
#include "app/replay/Outcome.h"
#include "app/replay/RecordFile.h"
#include "app/replay/Recorder.h"
#include "app/replay/Replayer.h"
#include "app/bot/Bot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/platform/Input.h"
#include "engine/platform/WorkerPool.h"
#include "content/start/StartScene.h"
#include "gameplay/app/GameController.h"
#include "engine/platform/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/window/Window.h"
#include "engine/core/Scenes.h"
#include "engine/platform/AppIdentity.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

// Whether the game's start-up has stopped for good (the loading screen says why).
bool StartFailed() {
  const GameController* controller = GameController::Instance();
  return controller && controller->StartFailed();
}

// Asks for the screenshots of the frame about to run.
void RequestScreenshots(const app::Options& options, engine::Engine& engine, engine::Renderer& renderer) {
  const long next = static_cast<long>(engine.frameCount()) + 1;
  for (const auto& shot : options.screenshots) {
    if (shot.frame == next) renderer.CaptureScreenshot(shot.file);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file size limit (ulimit -f) then fails as one to a full disk does, which
  // the game reports and survives, instead of killing it.
  std::signal(SIGXFSZ, SIG_IGN);
  std::string error;
  auto options = app::ParseOptions(argc, argv, error);
  if (!options) {
    std::fprintf(stderr, "curveway: %s\n%s", error.c_str(), app::UsageText().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(app::UsageText().c_str(), stdout);
    return 0;
  }

  // The record is read before anything starts: a bad one is refused like a bad flag.
  std::optional<replay::Record> played;
  if (!options->replayFile.empty()) {
    played.emplace();
    if (!replay::ReadRecord(options->replayFile, *played, error)) {
      std::fprintf(stderr, "curveway: cannot replay %s\n", error.c_str());
      return 2;
    }
    options->seed = played->header.seed;
  }
  // The folder's name comes from the identity.
  engine::AppIdentity::Set(app::GameIdentity());
  // Before any file of the folder is touched: a second copy of the game leaves it alone.
  app::DataFolder data;
  if (!data.Take(*options, error)) {
    std::fprintf(stderr, "curveway: %s\n", error.c_str());
    return 1;
  }
  const bool recording = !options->recordFile.empty();
  replay::Recorder recorder;
  if (recording) {
    if (!recorder.Open(options->recordFile, error)) {
      std::fprintf(stderr, "curveway: %s\n", error.c_str());
      return 2;
    }
    if (!options->seed) options->seed = std::random_device{}();
  }

  engine::Engine engine;
  engine::Paths::OpenDataFolder(data.path());
  if (!options->assetsDir.empty()) engine::Paths::SetAssetsPath(options->assetsDir);
  // The window first: it takes every frame's input in before anything reads it. Headless, it
  // stays the window module's null backend.
  engine::Window& window = engine::Window::Get();
  engine::Renderer& renderer = engine::Renderer::Get();
  engine::WindowConfig config;
  config.title = engine::AppIdentity::Get().title;
  config.iconFile = engine::AppIdentity::Get().iconFile;
  config.graphics = engine::Renderer::graphicsRequest();
  // A recorded or replayed run plays at the default size, not wherever the window was last left.
  if (recording || played) config.rememberPlacement = false;
  if (!options->headless && !(window.Open(config) && renderer.AttachWindow())) {
    std::fputs("curveway: no window could be opened; run with --headless to play without one\n", stderr);
    return 1;
  }
  // Headless runs keep the silent backend, which still times every sound.
  if (!options->headless) engine::AudioSystem::Get().UseDevice();
  if (options->seed) {
    engine::Random::InitState(*options->seed);
    ad_network::Seed(*options->seed);
  } else {
    // Unseeded, the ad fills differ from start to start, as a real network's do.
    const auto ticks = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    ad_network::Seed(static_cast<uint32_t>(ticks ^ (ticks >> 32)));
  }
  // Headless frames take no wall-clock time, so background work is waited for at each frame's
  // hand-over instead of landing in whichever frame happens to be running. A recorded run does
  // the same, windowed too, so that its replay hands every result over in the same frame.
  if (options->headless || recording || played) engine::MainThread::SetLockstep(true);

  // Both sit after the window among the modules: a recorded pause is played back, or a pause
  // heard, once the frame's input is taken in, where the window's own pauses come.
  if (recording) {
    replay::RecordHeader header;
    header.seed = *options->seed;
    header.screen = renderer.screenSize();
    header.autoplay = options->autoplay;
    header.headless = options->headless;
    recorder.Start(header);
    engine.AddModule(&recorder);
    engine::Input::Get().SetTap(&recorder);
  }
  std::optional<replay::Replayer> replayer;
  if (played) {
    replayer.emplace(std::move(*played), renderer.screenSize());
    engine.AddModule(&*replayer);
    engine::Input::Get().SetLiveInput(false);
  }

  content::RegisterGame();
  engine::Scenes::Load("Start");

  std::optional<bot::Bot> player;
  if (options->autoplay) player.emplace();

  // A window's frames start on the display's refresh, and slower while nothing on screen moves;
  // a still picture is not drawn again (WindowFrames). Headless frames step exact times and take
  // no wall-clock time: they are never paced. A replay plays its recorded frame times however
  // long the frames take.
  std::optional<app::WindowFrames> paced;
  if (!options->headless) paced.emplace(renderer, window);

  long frames = replayer ? static_cast<long>(replayer->frames()) : options->frames;
  // A record holds no longer run than a reader takes.
  if (recording && frames < 0) frames = static_cast<long>(replay::kMaxFrames);
  long frame = 0;
  long stepped = 0;
  // One frame of the loop; false once the run is over.
  auto step = [&]() -> bool {
    if (engine.quitRequested() || (frames >= 0 && frame >= frames)) return false;
    // Headless, nobody reads the loading screen: there is nothing left to run.
    if (options->headless && StartFailed()) return false;
    const float elapsed = paced ? paced->BeginFrame() : kHeadlessFrame;
    RequestScreenshots(*options, engine, renderer);
    if (player) {
      if (recording) recorder.BeforeInputSource();
      player->Tick();
      if (recording) recorder.AfterInputSource();
    }
    float dt = elapsed;
    if (replayer) dt = replayer->BeginFrame(frame + 1);
    if (recording) recorder.BeginFrame(frame + 1, dt, renderer.screenSize());
    engine.Frame(dt);
    stepped = ++frame;
    if (paced) paced->EndFrame();
    return true;
  };
  // What follows the last frame; its result is the exit status.
  auto finish = [&]() -> int {
    // A start that stopped is a failed run, whatever the frames asked for.
    int status = StartFailed() ? 1 : 0;
    if (recording || replayer) {
      const replay::RunOutcome outcome = replay::TakeOutcome(stepped);
      if (recording && !recorder.Finish(outcome)) status = 1;
      if (replayer && !replayer->Finish(outcome)) status = 1;
    }
    for (const auto& shot : options->screenshots) {
      if (shot.frame < 1 || shot.frame > engine.frameCount()) {
        engine::Log::Warning("Screenshot " + shot.file + " not taken: frame " + std::to_string(shot.frame) +
                             " was never run (frames are counted from 1; the run ended after " +
                             std::to_string(engine.frameCount()) + ")");
      }
    }
    if (player) {
      const bot::BotStats& stats = player->stats();
      engine::Log::Info("Autoplay: " + std::to_string(stats.runsStarted) + " runs started, " +
                        std::to_string(stats.runsEnded) + " ended, " + std::to_string(stats.runsWon) + " won");
    }
    // Destroying the application controller queues the closing of both databases; the pool's
    // shutdown lets every queued write and the closes finish before the process ends.
    engine.Shutdown();
    engine::WorkerPool::Shared().Shutdown();
    return status;
  };
  // The desktop loops here; the browser returns to its event loop and calls `step` from its
  // animation callback, so everything above must outlive this call there (see MainLoop.h).
  return app::RunMainLoop(step, finish);
}
