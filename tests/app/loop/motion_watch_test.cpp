// Whether anything on screen moves: only a calm that lasts makes frames still, and any motion
// ends it at once; in the game, the home screen left alone is still, a run never is, and
// neither is a screen the player is touching or that is fading in.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameDatabases.h"
#include "TempFolder.h"
#include "WorkerPump.h"
#include "ad_network/AdNetwork.h"
#include "app/bot/Bot.h"
#include "app/loop/MotionWatch.h"
#include "content/play/PlayScene.h"
#include "content/start/StartScene.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Input.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "game/data/MasterData.h"
#include "game/data/UserData.h"
#include "game/screens/HomeScreen.h"
#include "gameplay/PlayState.h"
#include "gameplay/play/PlayController.h"

using app::FrameSignals;
using app::MotionWatch;

namespace {

constexpr int kQuiet = MotionWatch::kQuietFrames;
constexpr float kFrame = 1.0f / 60.0f;

struct Stretch {
  int count;
  FrameSignals frame;
  bool still;  // what each frame of the run must be
};

FrameSignals Picture(uint64_t digest) {
  FrameSignals f;
  f.picture = digest;
  return f;
}

FrameSignals With(FrameSignals f, bool FrameSignals::*signal) {
  f.*signal = true;
  return f;
}

}  // namespace

TEST(MotionWatch, FramesAreStillOnlyAfterALastingCalmAndStopBeingStillAtAnyMotion) {
  const FrameSignals a = Picture(0xa), b = Picture(0xb);
  struct Case {
    const char* name;
    std::vector<Stretch> runs;
  };
  std::vector<Stretch> flicker;  // a picture that changes every fifth frame
  for (int i = 0; i < 8; ++i) flicker.push_back({5, i % 2 ? a : b, false});
  const Case cases[] = {
      {"the same picture: still once it and the quiet frames before it drew it unchanged",
       {{1 + kQuiet, a, false}, {5, a, true}}},
      {"a new picture ends it at once, and the calm starts again",
       {{1 + kQuiet, a, false}, {2, a, true}, {1, b, false}, {kQuiet, b, false}, {2, b, true}}},
      {"input ends it though the picture stays",
       {{1 + kQuiet, a, false},
        {1, a, true},
        {1, With(a, &FrameSignals::input), false},
        {kQuiet, a, false},
        {1, a, true}}},
      {"a tween ends it",
       {{1 + kQuiet, a, false}, {1, With(a, &FrameSignals::tweening), false}, {kQuiet, a, false}, {1, a, true}}},
      {"held input keeps it from starting", {{3 * kQuiet, With(a, &FrameSignals::input), false}}},
      {"a run is never still, whatever it draws", {{3 * kQuiet, With(a, &FrameSignals::playing), false}}},
      {"a run ends: still only after a calm",
       {{kQuiet, With(a, &FrameSignals::playing), false}, {kQuiet, a, false}, {1, a, true}}},
      {"something that moves in steps with pauses between them is never still", flicker},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MotionWatch watch;
    int frame = 0;
    for (const Stretch& run : c.runs) {
      for (int i = 0; i < run.count; ++i) {
        ++frame;
        EXPECT_EQ(watch.Still(run.frame), run.still) << "frame " << frame;
      }
    }
  }
}

namespace {

// The game as `curveway` starts it, over a fresh data folder, its renderer watching the
// picture as the window loop has it watch. Headless, no camera is drawn: the picture is the UI.
class GameMotion : public testing::Test {
 protected:
  GameMotion() {
    engine::Paths::SetPersistentDataPath(data.path());
    engine::Settings::Reload();
    PlayController::SetBonusRocket(0);
    engine_ = std::make_unique<engine::Engine>();
    engine::Random::InitState(11);
    ad_network::Seed(11);
    engine::MainThread::SetLockstep(true);
    content::RegisterGame();
    content::RegisterPlayScene();
    engine::Renderer::Get().WatchPicture(true);
    engine::Scenes::Load("Start");
  }
  ~GameMotion() override {
    engine_.reset();  // the application controller queues the closing of both databases
    EXPECT_TRUE(testsupport::CloseGameDatabasesAfterQuit());
    engine::Paths::SetPersistentDataPath("");
  }
  // One frame, as the window loop runs it; whether it was still.
  bool Frame(bot::Bot* player = nullptr) {
    if (player) player->Tick();
    engine_->Frame(kFrame);
    last = MotionWatch::Read();
    return watch.Still(last);
  }
  static bool Playing() {
    return PlayController::Instance() && PlayController::Instance()->playState == PlayState::Play;
  }

  testsupport::TempFolder data;
  std::unique_ptr<engine::Engine> engine_;
  MotionWatch watch;
  FrameSignals last;
};

}  // namespace

TEST_F(GameMotion, TheHomeScreenLeftAloneIsStillAndInputOrATweenWakesItUp) {
  int firstStill = 0;
  for (int i = 1; i <= 900 && !firstStill; ++i) {
    if (Frame()) firstStill = i;
  }
  ASSERT_GT(firstStill, 0) << "the home screen never came to rest";
  EXPECT_NE(engine_->FindObjectOfType<HomeScreen>(), nullptr) << "at rest on another screen";
  EXPECT_FALSE(last.playing);
  for (int i = 0; i < 120; ++i) ASSERT_TRUE(Frame()) << "still home screen, frame " << i;

  // A pointer moved over the window: the frame it is taken in moves, and the calm starts over.
  engine::Input::Get().PushPointerMove({100, 100});
  EXPECT_FALSE(Frame());
  EXPECT_TRUE(last.input);
  for (int i = 0; i < kQuiet; ++i) EXPECT_FALSE(Frame()) << "calm frame " << i;
  EXPECT_TRUE(Frame());

  float value = 0;
  engine::Tween::Value(0, 1, 0.5f, [&value](float v) { value = v; });
  EXPECT_FALSE(Frame());
  EXPECT_TRUE(last.tweening);
}

TEST_F(GameMotion, ARunIsNeverStill) {
  bot::Bot player;
  int played = 0;
  for (int i = 0; i < 6000 && played < 900; ++i) {
    const bool still = Frame(&player);
    if (!Playing()) continue;
    ++played;
    EXPECT_TRUE(last.playing);
    ASSERT_FALSE(still) << "frame " << played << " of the run";
  }
  EXPECT_EQ(played, 900) << "the bot played 900 frames of runs";
}
