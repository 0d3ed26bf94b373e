// A run recorded in-process, with what a window brings (varying frame times, input taken in
// its input phase, a pause with the pointer held, events while paused, the bot's random draws),
// then replayed in a fresh engine without any of it: the game sees the same frames.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "FakeWindow.h"
#include "TempFolder.h"
#include "app/replay/Recorder.h"
#include "app/replay/Replayer.h"
#include "engine/core/Engine.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/window/Window.h"

namespace {

using engine::Input;

// What the game sees, one line per frame or pause change.
class Watcher : public engine::Component {
 public:
  // Not owned, and OnFrame uses it unchecked: set it right after AddComponent, before the first
  // frame runs, and keep the vector alive longer than the engine.
  std::vector<std::string>* log = nullptr;
  // Each line includes a draw from the shared generator. If a replay skips too many or too few of
  // the bot's draws, the later r= values come from another place in the sequence and the slip
  // shows in the log.
  void OnFrame() override {
    const Input& in = Input::Get();
    const auto& e = engine::Engine::Current();
    std::string line = std::to_string(e.frameCount()) + " t=" + std::to_string(e.time()) +
                       " real=" + std::to_string(e.realTime()) + " held=" + std::to_string(in.pointerHeld()) +
                       " right=" + std::to_string(in.GetKey(engine::Key::Right)) +
                       " r=" + std::to_string(engine::Random::Range(0, 1000));
    // Phase and x are enough to tell the scripted events apart.
    for (const auto& p : in.pointerEvents()) {
      line += " " + std::to_string(static_cast<int>(p.phase)) + "@" + std::to_string(p.position.x);
    }
    log->push_back(line);
  }
  void OnApplicationPaused(bool paused) override { log->push_back(paused ? "paused" : "resumed"); }
};

// Stands in for the window: each pump pushes what the player did and reports the focus lost
// or back; the window module takes the frame's input in, then pauses or resumes.
struct ScriptedWindow {
  std::map<int64_t, std::function<void(Input&)>> pushes;
  // True takes the focus away, false gives it back; a frame without an entry reports no change.
  std::map<int64_t, bool> pauses;
  std::shared_ptr<testsupport::FakeWindow> backend = std::make_shared<testsupport::FakeWindow>();

  // The script captures this and looks into both maps on each pump, so the object must stay in
  // place while the window is pumped.
  void Open() {
    backend->script = [this](int frame, Input& in) {
      if (auto it = pushes.find(frame); it != pushes.end()) it->second(in);
      engine::WindowEvents events;
      if (auto it = pauses.find(frame); it != pauses.end()) {
        events.activeChanged = true;
        events.active = !it->second;
      }
      return events;
    };
    engine::WindowConfig config;
    config.rememberPlacement = false;
    ASSERT_TRUE(engine::Window::Get().Open(config, testsupport::FakeWindow::Opener(backend)));
  }
};

constexpr int kFrames = 14;
// Runs through five lengths, 0.005, 0.018, 0.031, 0.044 and 0.057 s, with frame 1 at 0.018 and
// frame 5 back at 0.005. A replay that used a fixed step would log other times.
float FrameTime(int frame) { return 0.005f + 0.013f * static_cast<float>(frame % 5); }

// Reads the count of the current engine, so it has to be called while that engine is still
// running. The optional values stay empty.
replay::RunOutcome Outcome(int64_t frames) {
  replay::RunOutcome o;
  o.frames = frames;
  o.engineFrames = engine::Engine::Current().frameCount();
  return o;
}

}  // namespace

TEST(ReplaySessionTest, AReplayedRunSeesTheFramesTheRecordedOneSaw) {
  testsupport::TempFolder folder;
  const std::string file = folder.File("run.rec");
  testsupport::LogRecorder quiet;
  std::vector<std::string> recorded;
  {
    // Declared before the engine so that it outlives it: the engine gets its address as a module
    // and the input as its tap.
    replay::Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(file, error)) << error;
    engine::Engine engine;
    // The same 5 goes into the header further down. The replay seeds its generator from there, so
    // the two must agree.
    engine::Random::InitState(5);
    ScriptedWindow window;
    window.pushes[2] = [](Input& in) { in.PushPointerDown({10, 20}); };
    window.pushes[3] = [](Input& in) {
      in.PushPointerMove({12, 20});
      in.PushKeyDown(engine::Key::Right);
    };
    window.pauses[4] = true;                                         // with the pointer and a key held
    window.pushes[5] = [](Input& in) { in.PushPointerUp({1, 1}); };  // while paused: dropped
    window.pauses[7] = false;
    window.pushes[9] = [](Input& in) { in.PushPointerDown({30, 40}); };
    window.pushes[11] = [](Input& in) { in.PushPointerUp({31, 40}); };
    window.Open();
    recorder.Start(replay::RecordHeader{5});
    engine.AddModule(&recorder);
    Input::Get().SetTap(&recorder);
    engine::SceneObject::Create("W")->AddComponent<Watcher>()->log = &recorded;
    for (int f = 1; f <= kFrames; ++f) {
      // The bot's turn: it draws from the generator the game draws from.
      recorder.BeforeInputSource();
      // Frames 3, 6, 9 and 12 draw once each. The replay loop has no such line, so the replayer
      // must use up these numbers itself for the game's draws to match.
      if (f % 3 == 0) engine::Random::Range(0, 10);
      recorder.AfterInputSource();
      recorder.BeginFrame(f, FrameTime(f), {540, 960});
      engine.Frame(FrameTime(f));
    }
    ASSERT_TRUE(recorder.Finish(Outcome(kFrames)));
    // Shut down by hand while the window script still exists: it is declared after the engine and
    // would be destroyed before it.
    engine.Shutdown();
  }
  // Guards the comparison at the end, which two empty logs would pass.
  ASSERT_GT(recorded.size(), 8u);

  replay::Record record;
  std::string error;
  ASSERT_TRUE(replay::ReadRecord(file, record, error)) << error;
  std::vector<std::string> replayed;
  {
    engine::Engine engine;
    engine::Random::InitState(record.header.seed);
    engine::Window::Get();  // headless: it takes the replayed input in
    Input::Get().SetLiveInput(false);
    replay::Replayer replayer(record, {540, 960});
    engine.AddModule(&replayer);
    engine::SceneObject::Create("W")->AddComponent<Watcher>()->log = &replayed;
    for (int f = 1; f <= replayer.frames(); ++f) {
      Input::Get().PushPointerDown({99, 99});  // live input: ignored
      // BeginFrame hands back the recorded length of the frame, so FrameTime plays no part here.
      engine.Frame(replayer.BeginFrame(f));
    }
    EXPECT_TRUE(replayer.Finish(Outcome(replayer.frames())));
    engine.Shutdown();
  }
  EXPECT_EQ(replayed, recorded);
  EXPECT_FALSE(quiet.Contains("replay mismatch"));
}

TEST(ReplaySessionTest, AReplayThatHandsOverOtherBackgroundResultsReportsTheFirstFrame) {
  testsupport::LogRecorder log;
  replay::Record record;
  record.outcome.frames = 3;
  record.outcome.engineFrames = 3;
  replay::RecordEntry bg{replay::RecordEntry::Kind::HandedOver, 2};
  bg.count = 1;
  record.entries.push_back(bg);
  engine::Engine engine;
  replay::Replayer replayer(record, {540, 960});
  engine.AddModule(&replayer);
  for (int f = 1; f <= 3; ++f) {
    // Posted before frame 3 runs, so frame 2 hands over 0 where 1 was recorded, and frame 3 hands
    // over 1 where none was. The report has to name the earlier of the two.
    if (f == 3) engine::MainThread::Post([] {});  // a frame late
    engine.Frame(replayer.BeginFrame(f));
  }
  EXPECT_FALSE(replayer.Finish(Outcome(3)));
  EXPECT_TRUE(log.Contains("first drift: frame 2 handed over 0 background results (recorded 1)"));
  engine.Shutdown();
}

TEST(ReplaySessionTest, SteadyFramesAllocateNothingBeyondTheRecordsGrowth) {
  testsupport::TempFolder folder;
  testsupport::LogRecorder quiet;
  constexpr int kWarmUp = 100;
  constexpr int kSteady = 3000;
  // Moves the pointer on each frame, presses the key at 50, 100, 150 and lets it go 25 frames
  // later, so the record keeps growing at an even pace.
  auto push = [](Input& in, int f) {
    in.PushPointerMove({static_cast<float>(f % 540), 300.5f});
    if (f % 50 == 0) in.PushKeyDown(engine::Key::Left);
    if (f % 50 == 25) in.PushKeyUp(engine::Key::Left);
  };
  const std::string file = folder.File("steady.rec");
  {
    replay::Recorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(file, error)) << error;
    engine::Engine engine;
    engine::Window::Get();
    Input::Get().PushPointerDown({1, 1});
    recorder.Start(replay::RecordHeader{1});
    engine.AddModule(&recorder);
    Input::Get().SetTap(&recorder);
    long allocations = 0;
    for (int f = 1; f <= kWarmUp + kSteady; ++f) {
      // Empty during the warm-up, then made anew in each frame. It covers the recorder's calls,
      // the input and the engine's frame, and is read before it goes out of scope.
      std::optional<testsupport::AllocationCounter> counter;
      if (f > kWarmUp) counter.emplace();
      recorder.BeforeInputSource();
      if (f % 7 == 0) engine::Random::Range(0, 10);
      recorder.AfterInputSource();
      push(Input::Get(), f);
      recorder.BeginFrame(f, FrameTime(f), {540, 960});
      engine.Frame(FrameTime(f));
      if (counter) allocations += counter->count();
    }
    // A few hundred kilobytes of text: the buffer doubles a couple of times at most.
    EXPECT_LE(allocations, 3);
    // Comes after the count, so what Finish allocates is not held against the frames.
    ASSERT_TRUE(recorder.Finish(Outcome(kWarmUp + kSteady)));
    engine.Shutdown();
  }
  replay::Record record;
  std::string error;
  ASSERT_TRUE(replay::ReadRecord(file, record, error)) << error;
  engine::Engine engine;
  engine::Window::Get();
  Input::Get().SetLiveInput(false);
  replay::Replayer replayer(record, {540, 960});
  engine.AddModule(&replayer);
  long allocations = 0;
  for (int f = 1; f <= replayer.frames(); ++f) {
    std::optional<testsupport::AllocationCounter> counter;
    if (f > kWarmUp) counter.emplace();
    engine.Frame(replayer.BeginFrame(f));
    if (counter) allocations += counter->count();
  }
  // The record was parsed before the loop, so unlike recording there is no growing text to allow
  // for.
  EXPECT_EQ(allocations, 0);
  EXPECT_TRUE(replayer.Finish(Outcome(replayer.frames())));
  engine.Shutdown();
}
