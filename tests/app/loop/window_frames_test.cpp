// The window loop's frames over the game, on a fake clock that only its waits move: a still home
// screen presents nothing and runs a frame kIdleHz times a second, each waiting for the window's
// events; an event ends that wait at once and its frame is taken in then; input, a tween or an
// exposure draw again, input and a tween at full rate until the calm comes back; a quit is taken
// in at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakeWindow.h"
#include "GameDatabases.h"
#include "TempFolder.h"
#include "WorkerPump.h"
#include "ad_network/AdNetwork.h"
#include "app/loop/MotionWatch.h"
#include "app/loop/WindowFrames.h"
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
#include "engine/window/FramePacer.h"
#include "engine/window/Window.h"
#include "game/data/MasterData.h"
#include "game/data/UserData.h"
#include "game/screens/HomeScreen.h"

using app::WindowFrames;
using engine::FramePacer;

namespace {

constexpr double kIdle = 1.0 / FramePacer::kIdleHz;
constexpr double kRefresh = 1.0 / 60.0;
constexpr int kQuiet = app::MotionWatch::kQuietFrames;

// The game as `curveway` starts it in a window, over a fresh data folder. The window is a
// scripted one (the renderer draws nowhere, which changes nothing of what it decides), and
// every wait of the loop moves the clock by exactly what it waits.
class PacedGame : public testing::Test {
 protected:
  enum class WaitKind { Sleep, Events };
  struct Wait {
    WaitKind kind;
    double seconds;  // asked for
  };

  PacedGame() {
    engine::Paths::SetPersistentDataPath(data.path());
    engine::Settings::Reload();
    engine_ = std::make_unique<engine::Engine>();
    engine::Random::InitState(5);
    ad_network::Seed(5);
    engine::MainThread::SetLockstep(true);
    engine::WindowConfig config;
    config.rememberPlacement = false;
    window->script = [this](int, engine::Input&) { return std::exchange(seen, engine::WindowEvents{}); };
    EXPECT_TRUE(engine::Window::Get().Open(config, testsupport::FakeWindow::Opener(window)));
    WindowFrames::Waits waits;
    waits.clock = [this] { return now; };
    waits.sleep = [this](double s) {
      this->waits.push_back({WaitKind::Sleep, s});
      now += s;
    };
    waits.waitForEvents = [this](double s) {
      this->waits.push_back({WaitKind::Events, s});
      if (event && eventAt < now + s) {
        now = eventAt;
        std::exchange(event, {})();
      } else {
        now += s;
      }
    };
    frames.emplace(engine::Renderer::Get(), engine::Window::Get(), std::move(waits));
    content::RegisterGame();
    engine::Scenes::Load("Start");
  }
  ~PacedGame() override {
    frames.reset();
    engine_.reset();  // the application controller queues the closing of both databases
    EXPECT_TRUE(testsupport::CloseGameDatabasesAfterQuit());
    engine::Paths::SetPersistentDataPath("");
  }

  // One frame as the window loop runs it; the real time it stepped.
  float Frame() {
    ++framesRun;
    const float step = frames->BeginFrame();
    engine_->Frame(step);
    frames->EndFrame();
    return step;
  }
  // Frames until one is still; false if none is within `limit`.
  bool UntilStill(int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      Frame();
      if (frames->still()) return true;
    }
    return false;
  }
  uint64_t presents() const { return engine::Renderer::Get().presentedFrames(); }
  // `what` happens `after` seconds into the next wait.
  void During(double after, std::function<void()> what) {
    eventAt = now + after;
    event = std::move(what);
  }

  testsupport::TempFolder data;
  std::unique_ptr<engine::Engine> engine_;
  std::shared_ptr<testsupport::FakeWindow> window = std::make_shared<testsupport::FakeWindow>();
  engine::WindowEvents seen;  // what the window sees in its next pump
  double now = 0.0;
  int framesRun = 0;
  std::vector<Wait> waits;
  std::function<void()> event;
  double eventAt = 0.0;
  std::optional<WindowFrames> frames;
};

}  // namespace

TEST_F(PacedGame, TheStillHomeScreenPresentsNothingAndWakesTenTimesASecondForItsEvents) {
  const uint64_t before = presents();
  ASSERT_TRUE(UntilStill()) << "the home screen never came to rest";
  ASSERT_NE(engine_->FindObjectOfType<HomeScreen>(), nullptr) << "at rest on another screen";
  EXPECT_EQ(presents() - before, static_cast<uint64_t>(framesRun)) << "every frame up to the still one was drawn";

  // The frame after the still one waits out the still period and draws nothing new.
  const uint64_t still = presents();
  EXPECT_NEAR(Frame(), 1.0 / FramePacer::kStillHz, 1e-6);
  EXPECT_EQ(waits.back().kind, WaitKind::Events);
  EXPECT_EQ(presents(), still) << "the same picture is not drawn again";

  // Ten seconds left alone: a frame every tenth of a second, each waiting for events, none drawn.
  const double start = now;
  for (int i = 0; i < 100; ++i) {
    SCOPED_TRACE("idle frame " + std::to_string(i + 1));
    EXPECT_NEAR(Frame(), kIdle, 1e-6);
    EXPECT_EQ(waits.back().kind, WaitKind::Events);
    EXPECT_NEAR(waits.back().seconds, kIdle, 1e-9);
  }
  EXPECT_NEAR(now - start, 10.0, 1e-6);
  EXPECT_EQ(presents(), still) << "nothing was presented";
  EXPECT_FALSE(engine::Renderer::Get().presentedLastFrame());
}

TEST_F(PacedGame, AnEventEndsTheIdleWaitAtOnceAndWhatItChangesIsDrawn) {
  struct Case {
    const char* name;
    std::function<void(engine::WindowEvents&)> event;  // what comes 30 ms into an idle wait
    int presents;   // frames drawn from the event's frame to the calm; -1: more than the calm
    bool fullRate;  // the frames after the event's come at the refresh until the calm
  };
  const Case cases[] = {
      // Input ends the calm; the frames until it lasts again are drawn, the event's own held as it
      // draws what the last did.
      {"the pointer moves",
       [](engine::WindowEvents&) {
         engine::Input::Get().PushPointerMove({100, 100});
       },
       kQuiet + 1, true},
      {"uncovered: drawn once, and still at once", [](engine::WindowEvents& seen) { seen.exposed = true; }, 1, false},
      {"a half-second tween starts: drawn through at full rate, then the calm",
       [](engine::WindowEvents&) { engine::Tween::Value(0, 1, 0.5f, [](float) {}); }, -1, true},
  };
  ASSERT_TRUE(UntilStill());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 3; ++i) Frame();  // idle
    ASSERT_FALSE(engine::Renderer::Get().presentedLastFrame());
    const double idleStart = now;
    During(0.03, [&c, this] { c.event(seen); });
    const uint64_t before = presents();
    EXPECT_NEAR(Frame(), 0.03, 1e-6) << "the frame starts when the event comes";
    EXPECT_NEAR(now - idleStart, 0.03, 1e-9);
    const size_t eventFrameWaits = waits.size();
    ASSERT_TRUE(UntilStill(600)) << "no calm after it";
    if (c.fullRate) {
      for (size_t i = eventFrameWaits; i < waits.size(); ++i) {
        EXPECT_EQ(waits[i].kind, WaitKind::Sleep) << "wait " << i - eventFrameWaits;
        EXPECT_NEAR(waits[i].seconds, kRefresh, 1e-9) << "wait " << i - eventFrameWaits;
      }
    }
    Frame();  // the first after the calm: held
    EXPECT_FALSE(engine::Renderer::Get().presentedLastFrame());
    const int drawn = static_cast<int>(presents() - before);
    if (c.presents >= 0) {
      EXPECT_EQ(drawn, c.presents);
    } else {
      // The tween runs on for what is left of its half second after the event frame.
      EXPECT_GE(drawn, static_cast<int>((0.5 - 0.03) / kRefresh) + kQuiet)
          << "the tween's frames and the calm after it";
    }
  }
}

TEST_F(PacedGame, AQuitFromTheWindowDuringAnIdleWaitIsTakenInAtOnce) {
  ASSERT_TRUE(UntilStill());
  Frame();
  Frame();
  During(0.01, [this] { seen.quit = true; });
  EXPECT_NEAR(Frame(), 0.01, 1e-6);
  EXPECT_TRUE(engine_->quitRequested());
}
