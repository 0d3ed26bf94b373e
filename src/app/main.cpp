// Entry point of curveway: parses the flags and runs the window or headless loop.
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "ad_network/AdNetwork.h"
#include "app/Options.h"
#include "app/bot/Bot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/platform/WorkerPool.h"
#include "content/start/StartScene.h"
#include "engine/platform/Paths.h"
#include "engine/render/Renderer.h"
#include "engine/core/Scenes.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

// Asks for the screenshots of the frame about to run.
void RequestScreenshots(const app::Options& options, engine::Engine& engine, engine::Renderer& renderer) {
  const long next = static_cast<long>(engine.frameCount()) + 1;
  for (const auto& shot : options.screenshots) {
    if (shot.frame == next) renderer.CaptureScreenshot(shot.file);
  }
}

}  // namespace

int main(int argc, char** argv) {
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

  engine::Engine engine;
  engine::Paths::OpenDataFolder(options->dataDir);
  if (!options->assetsDir.empty()) engine::Paths::SetAssetsPath(options->assetsDir);
  engine::Renderer& renderer = engine.GetOrAddModule<engine::Renderer>();
  if (!options->headless && !renderer.OpenWindow()) {
    std::fputs("curveway: no window could be opened; run with --headless to play without one\n", stderr);
    return 1;
  }
  // Headless runs keep the silent backend, which still times every sound.
  if (!options->headless) engine::AudioSystem::Get().UseDevice();
  if (options->seed) {
    engine::Random::InitState(*options->seed);
    ad_network::Seed(*options->seed);
  }
  // Headless frames take no wall-clock time, so background work is waited for at each frame's
  // hand-over instead of landing in whichever frame happens to be running.
  if (options->headless) engine::MainThread::SetLockstep(true);
  content::RegisterGame();
  engine::Scenes::Load("Start");

  std::optional<bot::Bot> player;
  if (options->autoplay) player.emplace();

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (long frame = 0; !engine.quitRequested() && (options->frames < 0 || frame < options->frames); ++frame) {
    RequestScreenshots(*options, engine, renderer);
    if (player) player->Tick();
    float dt = kHeadlessFrame;
    if (!options->headless) {
      auto now = Clock::now();
      dt = frame == 0 ? kHeadlessFrame : std::chrono::duration<float>(now - last).count();
      last = now;
    }
    engine.Frame(dt);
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
  return 0;
}
