/*
 * Plays the game inside the test process with a bot, frame by frame, and notes how many objects,
 * routines, tweens and listeners are alive as each run starts. Counts that keep growing from run
 * to run point to something a scene reload leaves behind. Soak works on process-wide state (data
 * path, settings, random seeds, log), so calls must follow one another and not overlap.
 */
#include "SoakRun.h"

#include <algorithm>
#include <memory>

#include "GameDatabases.h"
#include "WorkerPump.h"
#include "ad_network/AdNetwork.h"
#include "app/bot/Bot.h"
#include "content/play/PlayScene.h"
#include "content/start/StartScene.h"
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
#include "gameplay/play/PlayController.h"

namespace robust {
namespace {

// A fixed step passed to each frame, so game time does not depend on how fast the machine runs the
// loop.
constexpr float kFrame = 1.0f / 60.0f;

LiveCounts Count(const engine::Engine& engine) {
  LiveCounts c;
  c.objects = engine.objects().size();
  c.routines = engine.runningRoutineCount();
  c.tweens = engine::Tween::ActiveCount();
  c.dataListeners = MasterData::Instance().ListenerCount() + UserData::Instance().ListenerCount();
  c.logListeners = engine::Log::ListenerCount();
  return c;
}

// Quitting has queued the closing of both databases.
void CloseDatabases() { testsupport::CloseGameDatabasesAfterQuit(); }

}  // namespace

std::string LiveCounts::Text() const {
  return "objects " + std::to_string(objects) + ", routines " + std::to_string(routines) + ", tweens " +
         std::to_string(tweens) + ", data listeners " + std::to_string(dataListeners) + ", log listeners " +
         std::to_string(logListeners);
}

// Each field is taken on its own, so the result may match no single entry: objects 5 with routines
// 1, and objects 3 with routines 4, give 5 and 4. An empty list gives zeros.
LiveCounts Largest(const std::vector<LiveCounts>& counts) {
  LiveCounts m;
  for (const LiveCounts& c : counts) {
    m.objects = std::max(m.objects, c.objects);
    m.routines = std::max(m.routines, c.routines);
    m.tweens = std::max(m.tweens, c.tweens);
    m.dataListeners = std::max(m.dataListeners, c.dataListeners);
    m.logListeners = std::max(m.logListeners, c.logListeners);
  }
  return m;
}

SoakResult Soak(const std::string& dataFolder, unsigned seed, int runs, long maxFrames,
                const std::function<void(int run)>& afterRun) {
  SoakResult result;
  // Comes first, so that the settings reloaded next are those of this folder.
  engine::Paths::SetPersistentDataPath(dataFolder);
  engine::Settings::Reload();
  PlayController::SetBonusRocket(0);  // a fresh process starts without one
  {
    auto engine = std::make_unique<engine::Engine>();
    engine::Log::SetEchoToStderr(false);
    // Holds a reference to `result`, so it has to be removed before the function returns. It is
    // itself a log listener while the counts are taken.
    const int listener = engine::Log::AddListener([&result](engine::LogLevel level, const std::string& line) {
      if (level != engine::LogLevel::Info) result.problems.push_back(line);
    });
    engine::Random::InitState(seed);
    ad_network::Seed(seed);
    engine::MainThread::SetLockstep(true);
    content::RegisterGame();
    content::RegisterPlayScene();
    engine::Scenes::Load("Start");
    bot::Bot player;
    result.atRunStart.reserve(static_cast<size_t>(runs));
    // Stops as soon as the last run has started, so that run is not played out. If `maxFrames` is
    // used up first, `atRunStart` has fewer than `runs` entries.
    for (long frame = 0; frame < maxFrames && player.stats().runsStarted < runs; ++frame) {
      // Remembered before both the bot's tick and the frame, so a start in either is noticed; the
      // counts are then taken after the whole frame.
      const int started = player.stats().runsStarted;
      player.Tick();
      engine->Frame(kFrame);
      if (player.stats().runsStarted != started) {
        result.atRunStart.push_back(Count(*engine));
        if (afterRun) afterRun(player.stats().runsStarted);
      }
    }
    result.runsEnded = player.stats().runsEnded;
    // Destroyed by hand while the listener is still attached, so warnings logged during quitting
    // land in `problems` too.
    engine.reset();  // quitting: the application controller closes both databases
    engine::Log::RemoveListener(listener);
    engine::Log::SetEchoToStderr(true);
  }
  CloseDatabases();
  return result;
}

}  // namespace robust
