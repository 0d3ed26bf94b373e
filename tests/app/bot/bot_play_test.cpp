// The whole game from its start scene, played by the bot of --autoplay in a fresh data folder,
// as `curveway --headless --autoplay --seed N` plays it.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "GameDatabases.h"
#include "TempFolder.h"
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
#include "game/data/MasterData.h"
#include "game/data/UserData.h"
#include "game/screens/EndGameScreen.h"
#include "gameplay/PlayState.h"
#include "gameplay/car/CarControl.h"
#include "gameplay/play/PlayController.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Outcome {
  bot::BotStats stats;
  // What the game itself went through, to hold the bot's counts against.
  int runsPlayed = 0;  // play controllers that started a run
  int endScreens = 0;  // times the end screen came up
  int winsShown = 0;   // of those, the ones that showed "Win"

  uint64_t carTrace = 0;              // the car's x, frame by frame, folded into one number
  std::vector<std::string> problems;  // every warning and error logged
  std::set<std::string> completed;    // stage ids stored in UserData
};

void Fold(uint64_t& trace, const void* bytes, size_t size) {
  const auto* p = static_cast<const unsigned char*>(bytes);
  for (size_t i = 0; i < size; ++i) trace = (trace ^ p[i]) * 1099511628211ull;
}

std::set<std::string> CompletedStages(const std::string& file) {
  std::set<std::string> ids;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT Id FROM UserStage", -1, &stmt, nullptr) == SQLITE_OK) {
      while (sqlite3_step(stmt) == SQLITE_ROW) ids.insert(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return ids;
}

// What the executable does before its first frame with --headless --seed N.
void StartGame(uint32_t seed) {
  engine::Random::InitState(seed);
  ad_network::Seed(seed);
  engine::MainThread::SetLockstep(true);
  content::RegisterGame();
  content::RegisterPlayScene();
  engine::Scenes::Load("Start");
}

// Quitting has queued the closing of both databases.
void CloseDatabases() { EXPECT_TRUE(testsupport::CloseGameDatabasesAfterQuit()); }

// Starts the game over a fresh data folder with every random source seeded, lets the bot play
// `frames` frames, quits, and reads back what was stored.
Outcome Autoplay(uint32_t seed, int frames, float frameTime = kFrame) {
  Outcome out;
  out.carTrace = 1469598103934665603ull;
  testsupport::TempFolder data;
  engine::Paths::SetPersistentDataPath(data.path());
  engine::Settings::Reload();
  PlayController::SetBonusRocket(0);  // a fresh process starts without one
  {
    auto engine = std::make_unique<engine::Engine>();
    engine::Log::SetEchoToStderr(false);
    const int listener = engine::Log::AddListener([&out](engine::LogLevel level, const std::string& line) {
      if (level != engine::LogLevel::Info) out.problems.push_back(line);
    });
    StartGame(seed);
    bot::Bot player;
    engine::Handle<PlayController> counted;
    engine::Handle<EndGameScreen> end;
    bool endShown = false;
    for (int i = 0; i < frames; ++i) {
      player.Tick();
      engine->Frame(frameTime);
      const float x = CarControl::Instance() ? CarControl::Instance()->transform().position().x : -1000.0f;
      Fold(out.carTrace, &x, sizeof x);
      PlayController* play = PlayController::Instance();
      if (play && play->playState != PlayState::None && counted.get() != play) {
        ++out.runsPlayed;
        counted = play;
      }
      if (!end) end = engine->FindObjectOfType<EndGameScreen>();
      const bool shown = end && end->sceneObject().activeInHierarchy();
      if (shown && !endShown) {
        ++out.endScreens;
        for (const auto& o : end->winLoseSwitcher->listObject) {
          if (o && o->activeSelf() && o->name() == EndGameScreen::WinName) ++out.winsShown;
        }
      }
      endShown = shown;
    }
    out.stats = player.stats();
    engine.reset();  // quitting: the application controller closes both databases
    engine::Log::RemoveListener(listener);
    engine::Log::SetEchoToStderr(true);
  }
  CloseDatabases();
  out.completed = CompletedStages(data.File("UserData"));
  return out;
}

}  // namespace

TEST(BotPlayTest, TwentyThousandFramesCompleteSeveralRunsWinAStageAndLogNoError) {
  const Outcome run = Autoplay(1, 20000);
  EXPECT_GE(run.stats.runsEnded, 5) << "runs started: " << run.stats.runsStarted;
  EXPECT_GE(run.stats.runsWon, 1);
  EXPECT_GE(run.stats.videosAsked, 1) << "the third run asks for the video";
  EXPECT_GE(run.stats.rocketsFired, 1);
  EXPECT_TRUE(run.completed.count("1")) << "stage 1 is stored as completed in UserData";
  EXPECT_EQ(static_cast<int>(run.completed.size()), run.stats.runsWon) << "each win completes the next stage";
  EXPECT_TRUE(run.problems.empty()) << run.problems.front();
}

// The summary counts what happened, not the taps that asked for it: on a fast display a button
// takes more frames to click than the bot waits, and its tap made again starts or ends no
// second run.
TEST(BotPlayTest, TheSummaryCountsRunsPlayedAndEndScreensReachedAtAnyFrameRate) {
  for (const int rate : {60, 240}) {
    SCOPED_TRACE(testing::Message() << rate << " frames a second");
    const Outcome run = Autoplay(2, 120 * rate, 1.0f / static_cast<float>(rate));
    ASSERT_GE(run.runsPlayed, 3);
    EXPECT_EQ(run.stats.runsStarted, run.runsPlayed);
    EXPECT_EQ(run.stats.runsEnded, run.endScreens);
    EXPECT_EQ(run.stats.runsWon, run.winsShown);
  }
}

TEST(BotPlayTest, TheSameSeedRepeatsTheRunFrameByFrameAndAnotherSeedDoesNot) {
  const Outcome first = Autoplay(7, 8000);
  const Outcome again = Autoplay(7, 8000);
  const Outcome other = Autoplay(8, 8000);
  EXPECT_EQ(first.carTrace, again.carTrace);
  EXPECT_EQ(first.stats.runsStarted, again.stats.runsStarted);
  EXPECT_EQ(first.stats.runsWon, again.stats.runsWon);
  EXPECT_EQ(first.stats.rocketsFired, again.stats.rocketsFired);
  EXPECT_EQ(first.completed, again.completed);
  EXPECT_NE(first.carTrace, other.carTrace);
}

TEST(BotPlayTest, LookingAndSteeringInARunAllocateNothing) {
  testsupport::TempFolder data;
  engine::Paths::SetPersistentDataPath(data.path());
  engine::Settings::Reload();
  long allocations = 0;
  int playedFrames = 0;
  {
    engine::Engine engine;
    StartGame(3);
    bot::Bot player;
    auto playing = [] {
      return PlayController::Instance() && PlayController::Instance()->playState == PlayState::Play;
    };
    // Into a run, then past its first waves: whatever the bot keeps has been made by then.
    for (int i = 0; i < 6000 && playedFrames < 600; ++i) {
      if (playing() && playedFrames++ >= 300) {
        testsupport::AllocationCounter counter;
        player.Tick();
        allocations += counter.count();
      } else {
        player.Tick();
      }
      engine.Frame(kFrame);
    }
  }
  CloseDatabases();
  EXPECT_EQ(playedFrames, 600) << "the bot played 600 frames of runs";
  EXPECT_EQ(allocations, 0);
}
