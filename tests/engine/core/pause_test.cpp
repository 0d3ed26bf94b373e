// The application paused and resumed: who hears it and in what order, and what a suspended
// game does (nothing: no clock, hook, routine or scene load moves until it resumes).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"

using engine::Routine;
using engine::SceneObject;
using testsupport::EngineTest;
using testsupport::kFrame30;

namespace {

// Component and module hooks write to this one list, so their order against each other can be
// compared. It outlives each fixture, so the constructor clears it.
std::vector<std::string> g_log;

class Listener : public engine::Component {
 public:
  int frames = 0;
  int fixedSteps = 0;
  void OnFrame() override { ++frames; }
  void OnFixedStep() override { ++fixedSteps; }
  void OnApplicationPaused(bool paused) override { g_log.push_back(paused ? "component paused" : "component resumed"); }
};

class PauseWatcher : public engine::EngineModule {
 public:
  void ApplicationPaused(bool paused) override { g_log.push_back(paused ? "module paused" : "module resumed"); }
};

// Pauses the application from inside a frame's input phase, as the window does on focus loss.
class PausingInput : public engine::EngineModule {
 public:
  bool pauseNow = false;
  void PollInput() override {
    if (pauseNow) engine::Engine::Current().SetApplicationPaused(true);
    // Cleared after use, so the first poll after a resume does not pause the application again.
    pauseNow = false;
  }
};

// Each wait records the clock it waited on when it ends.
Routine NextFrameMark(std::vector<std::string>& log) {
  co_await engine::NextFrame{};
  log.push_back("next frame");
}

// The result goes out through a reference, so the caller's variable has to live until the wait has
// ended.
Routine ScaledWait(double& endedAt) {
  co_await engine::WaitSeconds{0.5f};
  endedAt = engine::Engine::Current().time();
}

Routine RealWait(double& endedAt) {
  co_await engine::WaitRealSeconds{0.5f};
  endedAt = engine::Engine::Current().realTime();
}

class Pause : public EngineTest {
 protected:
  Pause() {
    g_log.clear();
    engine().AddModule(&watcher);
  }
  // Members are destroyed before the EngineTest base, so the engine has to let go of the watcher
  // here, while it still exists.
  ~Pause() override { engine().RemoveModule(&watcher); }

  PauseWatcher watcher;
  Listener* listener = SceneObject::Create("listener")->AddComponent<Listener>();
};

}  // namespace

TEST_F(Pause, ComponentsHearAPauseBeforeModulesAndAResumeAfterThemOncePerChange) {
  engine().SetApplicationPaused(true);
  engine().SetApplicationPaused(true);  // focus lost, then minimised: still one pause
  EXPECT_TRUE(engine().applicationPaused());
  engine().SetApplicationPaused(false);
  engine().SetApplicationPaused(false);
  EXPECT_FALSE(engine().applicationPaused());
  // Four calls reach two hooks each, so if repeats counted as changes the list would hold eight
  // entries instead of four.
  EXPECT_EQ(g_log,
            (std::vector<std::string>{"component paused", "module paused", "module resumed", "component resumed"}));
}

TEST_F(Pause, ASuspendedGameKeepsItsClocksHooksAndRoutinesStillAndGoesOnWhereItStopped) {
  Step();
  engine().SetTimeScale(0.5f);
  std::vector<std::string> marks;
  // -1 means not ended yet; the clocks read 0 or more, so the loop below can test for >= 0.
  double scaledEnd = -1, realEnd = -1;
  const double scaledStart = engine().time(), realStart = engine().realTime();
  listener->StartRoutine(ScaledWait(scaledEnd));
  listener->StartRoutine(RealWait(realEnd));
  Step(5);

  const double time = engine().time(), real = engine().realTime();
  const int64_t frames = engine().frameCount(), fixed = engine().fixedStepCount();
  const int hooks = listener->frames, fixedHooks = listener->fixedSteps;
  engine().SetApplicationPaused(true);
  listener->StartRoutine(NextFrameMark(marks));
  // Counted, these 30 seconds would add 15 to the scaled clock at scale 0.5 and 30 to the real
  // one, far past the end of both waits.
  Step(300, 0.1f);  // half a minute in the background
  EXPECT_EQ(engine().time(), time);
  EXPECT_EQ(engine().realTime(), real);
  EXPECT_EQ(engine().frameCount(), frames);
  EXPECT_EQ(engine().fixedStepCount(), fixed);
  EXPECT_EQ(listener->frames, hooks);
  EXPECT_EQ(listener->fixedSteps, fixedHooks);
  EXPECT_TRUE(marks.empty()) << "a routine waiting for the next frame ran while paused";
  EXPECT_EQ(scaledEnd, -1);
  EXPECT_EQ(realEnd, -1) << "real seconds spent paused counted";

  engine().SetApplicationPaused(false);
  EXPECT_EQ(engine().timeScale(), 0.5f) << "the game's own time scale survives the pause";
  Step();
  EXPECT_EQ(listener->frames, hooks + 1);
  EXPECT_EQ(marks.size(), 1u);
  // An assertion, since the checks below mean nothing while either end is still -1.
  ASSERT_TRUE(StepUntil([&] { return scaledEnd >= 0 && realEnd >= 0; }, 100));
  // Each wait ends in the first frame its full time has passed, counting no paused time.
  EXPECT_GE(scaledEnd - scaledStart, 0.5 - 1e-6);
  // At scale 0.5 a frame moves the scaled clock by half its length, so this wait may overshoot by
  // less than half a frame and the real one by less than a whole frame.
  EXPECT_LT(scaledEnd - scaledStart, 0.5 + kFrame30 * 0.5);
  EXPECT_GE(realEnd - realStart, 0.5 - 1e-6);
  EXPECT_LT(realEnd - realStart, 0.5 + kFrame30);
}

TEST_F(Pause, APauseDuringTheInputPhaseSuspendsTheRestOfThatFrame) {
  PausingInput input;
  engine().AddModule(&input);
  Step();
  const int hooks = listener->frames;
  input.pauseNow = true;
  Step();
  EXPECT_EQ(listener->frames, hooks);
  engine().SetApplicationPaused(false);
  Step();
  EXPECT_EQ(listener->frames, hooks + 1);
  // input is a local, so it has to leave the engine before the test returns.
  engine().RemoveModule(&input);
}

TEST_F(Pause, ASceneLoadAskedForBeforeThePauseWaitsForTheResume) {
  engine::Scenes::Register("PauseTestScene", [] { SceneObject::Create("in the new scene"); });
  engine::Scenes::Load("PauseTestScene");
  engine().SetApplicationPaused(true);
  Step(3);
  // Load only asks for the scene, and three paused frames leave the request pending; the first
  // frame after the resume carries it out.
  EXPECT_NE(engine().activeSceneName(), "PauseTestScene");
  engine().SetApplicationPaused(false);
  Step();
  EXPECT_EQ(engine().activeSceneName(), "PauseTestScene");
}

TEST_F(Pause, ObjectsDestroyedByAPauseHookGoAtTheEndOfTheNextFrameEvenWhilePaused) {
  class SelfDestructing : public engine::Component {
   public:
    void OnApplicationPaused(bool paused) override {
      if (paused) sceneObject().Destroy();
    }
  };
  // A raw pointer would stay non-null after the object is gone; the handle turns false, which is
  // what the last check reads.
  engine::Handle<SceneObject> doomed(SceneObject::Create("doomed"));
  doomed->AddComponent<SelfDestructing>();
  engine().SetApplicationPaused(true);
  Step();
  EXPECT_FALSE(doomed);
}
