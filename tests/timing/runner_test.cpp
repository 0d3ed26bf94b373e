// The frame runner: when each operation invokes its action in scaled and unscaled time, how a
// runner stops, and its host.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "engine/core/Scenes.h"
#include "timing/RunController.h"
#include "timing/Runner.h"
#include "timing/RunnerExtension.h"

using engine::SceneObject;
using testsupport::kFrame30;

namespace {

class Plain : public engine::Component {};

class RunnerTest : public testsupport::EngineTest {
 protected:
  // One counter serves the whole test, so a test that goes through several cases sets it back to 0
  // for each one.
  int calls = 0;
  // Every action made here adds to the same counter through the captured fixture, so runners given
  // separate copies are counted together.
  Runner::Action Count() {
    return [this] { ++calls; };
  }
};

}  // namespace

TEST_F(RunnerTest, DelayRunsOnceInTheFrameWhereTheSummedTimeReachesIt) {
  struct Case {
    const char* name;
    float timeScale;
    bool skipTimeScale;
    int frameExpected;  // -1: never within 60 frames
  };
  // A frame is 1/30 s, so 0.5 s takes 15 frames, and 30 at half speed because each frame then adds
  // 1/60 s. The case that never fires has to stay last: its delay is still waiting when the loop
  // ends, and a later case with time running would let it write to locals that no longer exist.
  const Case cases[] = {
      {"scaled", 1.0f, false, 15},
      {"half speed", 0.5f, false, 30},
      {"unscaled at time scale 0", 0.0f, true, 15},
      {"scaled at time scale 0", 0.0f, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine().SetTimeScale(c.timeScale);
    calls = 0;
    int firedAt = -1;
    // Stays 0 during the call itself, so an action run inside Delay would show up as frame 0. The
    // loop then counts from 1, and the action sees the number of the step it runs in.
    int frame = 0;
    Runner::Delay(0.5f, c.skipTimeScale, [&] {
      ++calls;
      firedAt = frame;
    });
    for (frame = 1; frame <= 60; ++frame) Step();
    EXPECT_EQ(firedAt, c.frameExpected);
    EXPECT_EQ(calls, c.frameExpected < 0 ? 0 : 1);
  }
}

// No Step here: both actions must have run by the time Delay returns, with scaled and with
// unscaled time.
TEST_F(RunnerTest, DelayOfZeroOrLessRunsInsideTheCall) {
  Runner::Delay(0.0f, Count());
  Runner::Delay(-1.0f, true, Count());
  EXPECT_EQ(calls, 2);
}

TEST_F(RunnerTest, StoppedBeforeTheDelayPassesNeverRuns) {
  auto runner = Runner::Delay(0.5f, Count());
  Step(5);
  runner->Stop();
  // 35 frames in all, well past the 15 the delay needs, so a count of 0 comes from the stop and
  // not from too short a wait.
  Step(30);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(engine().runningRoutineCount(), 0u) << "the routine ended at its next step";
}

TEST_F(RunnerTest, UpdateStartsNextFrameAndStopFromInsideEndsIt) {
  // Declared before the assignment so that the action can capture it by reference. This works
  // because Update first runs its action on the next frame, when the pointer has been filled.
  Runner::Ptr runner;
  runner = Runner::Update([&] {
    if (++calls == 3) runner->Stop();
  });
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
  Step(10);
  EXPECT_EQ(calls, 3);
  runner.reset();
  EXPECT_EQ(engine().runningRoutineCount(), 0u);
}

TEST_F(RunnerTest, UpdateUntilWithATrueConditionSucceedsOnceNextFrame) {
  // Counts the evaluations of the condition: 0 after the call shows that it waits for the next
  // frame, and 1 after six frames that it is not asked again after success.
  int tests = 0;
  Runner::UpdateUntil([&] { return ++tests > 0; }, Count());
  EXPECT_EQ(tests, 0);
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
  Step(5);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(tests, 1);
}

// The empty condition is refused by the call itself, before any frame is stepped.
TEST_F(RunnerTest, UpdateUntilWithoutAConditionIsAProgrammingError) {
  EXPECT_THROW(Runner::UpdateUntil(nullptr, Count()), std::invalid_argument);
}

TEST_F(RunnerTest, DelayFrameCountsFramesAndStopTakesEffectAfterThem) {
  Runner::DelayFrame(0, Count());
  EXPECT_EQ(calls, 1);
  Runner::DelayOneFrame(Count());
  EXPECT_EQ(calls, 1);
  Step();
  EXPECT_EQ(calls, 2);

  // A stopped frame delay is noticed when its count is up: after two of the three frames the
  // routine is still there, and the third ends it without running the action, so the count stays
  // at 2.
  auto stopped = Runner::DelayFrame(3, Count());
  stopped->Stop();
  Step(2);
  EXPECT_EQ(engine().runningRoutineCount(), 1u) << "it still waits out its frames";
  Step();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(engine().runningRoutineCount(), 0u);
}

TEST_F(RunnerTest, UpdateIntervalRunsAtOnceThenEachTimeTheIntervalHasPassed) {
  Runner::UpdateInterval(1.0f, Count());
  EXPECT_EQ(calls, 1);
  // 29 frames make 29/30 s, just short of the interval.
  Step(29);
  EXPECT_EQ(calls, 1);
  Step();
  EXPECT_EQ(calls, 2) << "at 30 frames per second the 30th frame reaches 1 s";
  Step(30);
  EXPECT_EQ(calls, 3);
}

TEST_F(RunnerTest, OneLongFrameGivesOneIntervalNotSeveral) {
  auto unscaled = Runner::UpdateInterval(1.0f, true, Count());
  // One call came from the start and one from this frame. Had the other 2 s been kept, the 0.5 s
  // frame after it would fire again; instead two such frames are needed to fill a new interval.
  Step(1, 3.0f);
  EXPECT_EQ(calls, 2);
  Step(1, 0.5f);
  EXPECT_EQ(calls, 2) << "time beyond the interval is dropped";
  Step(1, 0.5f);
  EXPECT_EQ(calls, 3);

  // Scaled time caps a frame at 1/3 s, so the same long frame does not reach 1 s at all.
  unscaled->Stop();
  // The unscaled runner is stopped first, or the next 3 s frame would add its call too. The 1
  // expected below is the new runner's call at its start.
  calls = 0;
  Runner::UpdateInterval(1.0f, Count());
  Step(1, 3.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(RunnerTest, UpdateValueDeliversFromInsideTheCallThenOnePerFrameEndingExactlyAtTo) {
  std::vector<float> values;
  // Holds how many values had arrived when success was reported, which fixes the order of the two
  // callbacks; -1 means not yet.
  int successAtValue = -1;
  Runner::UpdateValue(
      10.0f, 20.0f, 0.5f, [&](float v) { values.push_back(v); },
      [&] { successAtValue = static_cast<int>(values.size()); });
  // The first value is `from` itself. With 15 frames for 0.5 s that makes 16 values, and the last
  // must equal `to` exactly, without rounding left over from the steps.
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0], 10.0f);
  Step(14);
  EXPECT_EQ(successAtValue, -1);
  Step();
  ASSERT_EQ(values.size(), 16u);
  EXPECT_EQ(values.back(), 20.0f);
  EXPECT_EQ(successAtValue, 16) << "onSuccess right after the last value, same frame";
  // Strictly rising, so no value is delivered twice, not even at the start or the end.
  for (size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);
  Step(5);
  EXPECT_EQ(values.size(), 16u);
}

// Without `from` and `to` the value runs up to 1. With no time to spend, the start value is
// skipped and just the final one arrives.
TEST_F(RunnerTest, UpdateValueWithNoTimeDeliversOneAndSucceedsInsideTheCall) {
  std::vector<float> values;
  Runner::UpdateValue(
      0.0f, [&](float v) { values.push_back(v); }, Count());
  EXPECT_EQ(values, std::vector<float>{1.0f});
  EXPECT_EQ(calls, 1);
}

TEST_F(RunnerTest, UpdateValueStoppedByItsOwnActionGetsNoMoreValuesNorSuccess) {
  std::vector<float> values;
  Runner::Ptr runner;
  runner = Runner::UpdateValue(
      1.0f, true,
      [&](float v) {
        values.push_back(v);
        // The first value arrives inside the call, while `runner` is still empty. The third comes
        // in the second frame, when it has been assigned, so the stop must not be moved to the
        // first value.
        if (values.size() == 3) runner->Stop();
      },
      Count());
  // The runner was started with unscaled time, so it goes on at time scale 0.
  engine().SetTimeScale(0.0f);
  Step(60);
  EXPECT_EQ(values.size(), 3u);
  EXPECT_EQ(calls, 0);
}

TEST_F(RunnerTest, OneStopEndsEveryRoutineOfTheRunner) {
  int other = 0;
  auto runner = Runner::Update(Count());
  // The Execute calls add routines to the same runner, which makes three: the update, the interval
  // and a delay still pending after three frames.
  runner->ExecuteUpdateInterval(0.1f, false, [&] { ++other; })->ExecuteDelay(5.0f, false, Count());
  Step(3);
  const int callsBefore = calls;
  const int otherBefore = other;
  EXPECT_EQ(engine().runningRoutineCount(), 3u);
  runner->Stop();
  // Routines notice a stop at their next step, so one frame is needed before the count is 0. The
  // 300 frames that follow are 10 s, past the 5 s delay.
  Step();
  EXPECT_EQ(engine().runningRoutineCount(), 0u);
  Step(300);
  EXPECT_EQ(calls, callsBefore);
  EXPECT_EQ(other, otherBefore);
}

TEST_F(RunnerTest, ExtensionStopsTheRunnerWhenTheComponentsObjectIsDestroyed) {
  auto* c = SceneObject::Create("caller")->AddComponent<Plain>();
  RunnerExtension::Delay(c, 1.0f, Count());
  Step(10);
  c->sceneObject().Destroy();
  Step(60);
  EXPECT_EQ(calls, 0);

  // A component already destroyed attaches nothing: the runner goes on.
  auto* gone = SceneObject::Create("gone")->AddComponent<Plain>();
  // Taken while the component is alive, so that StopOnDestroy gets a handle that knows its target
  // is gone and not a stale pointer.
  engine::Handle<engine::Component> handle(gone);
  gone->sceneObject().DestroyNow();
  Runner::Delay(0.1f, Count())->StopOnDestroy(handle);
  Step(10);
  EXPECT_EQ(calls, 1);
}

TEST_F(RunnerTest, RoutinesRunOnAHostThatSurvivesSceneLoads) {
  engine::Scenes::Register("RunnerScene", [] { SceneObject::Create("scenery"); });
  Runner::Delay(1.0f, Count());
  RunController* host = RunController::Instance();
  EXPECT_EQ(host->sceneObject().name(), "RunController");
  // Loaded before the first frame, so all 30 frames of the delay pass after the scene change.
  engine::Scenes::Load("RunnerScene");
  Step(30);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(RunController::Instance(), host);
}

TEST_F(RunnerTest, DestroyedHostEndsItsRoutinesAndTheNextRunnerMakesAnother) {
  Runner::Update(Count());
  engine::Handle<RunController> first(RunController::Instance());
  // Destroy takes effect at the end of the frame, which is why the update still runs once in the
  // first of the five steps.
  first->sceneObject().Destroy();
  Step(5);
  EXPECT_EQ(calls, 1) << "the routine stepped once before the host went at the end of the frame";
  EXPECT_FALSE(first) << "the old host is gone";
  EXPECT_EQ(engine().runningRoutineCount(), 0u);

  Runner::Update(Count());
  RunController* second = RunController::Instance();
  EXPECT_TRUE(second->IsAlive());
  EXPECT_EQ(second->sceneObject().name(), "RunController");
  Step(2);
  EXPECT_EQ(calls, 3) << "the new host runs the new runner";
}

// The object's end stops the runner even when its clean-up hook cannot run (an object never
// active has no destroy hooks): the delay would otherwise end in the frame after.
TEST_F(RunnerTest, ExtensionNeverRunsTheActionOfAnObjectDestroyedWhileNeverActive) {
  struct Case {
    const char* name;
    void (*destroy)(SceneObject&);
    int callsAtTheEnd;
  };
  const Case cases[] = {
      {"destroyed at once", [](SceneObject& o) { o.DestroyNow(); }, 3},
      {"destroyed at the end of the frame", [](SceneObject& o) { o.Destroy(); }, 5},  // one more update and value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls = 0;
    auto* parked = SceneObject::Create("parked");
    // Switched off before the component is added, so the component is never active at any time.
    parked->SetActive(false);
    auto* mono = parked->AddComponent<Plain>();
    auto updates = RunnerExtension::Update(mono, Count());
    // Due in the third frame, as is the success of the value below. The object goes in the first
    // or second frame, and the four further steps would show either of them if it still ran.
    RunnerExtension::Delay(mono, 3 * kFrame30, Count());
    RunnerExtension::UpdateValue(
        mono, 0.0f, 1.0f, 3 * kFrame30, [&](float) { ++calls; }, Count());
    ASSERT_EQ(calls, 1) << "the value's first step, inside the call";
    Step();
    ASSERT_EQ(calls, 3) << "one update and one value in the first frame";
    c.destroy(*parked);
    Step(4);
    EXPECT_EQ(calls, c.callsAtTheEnd);
    EXPECT_EQ(engine().runningRoutineCount(), 0u);
  }
}

TEST_F(RunnerTest, RunnersStartWhileASceneIsBeingBuiltButNotOnASwitchedOffHost) {
  engine().BeginConstruction();
  Runner::Delay(0.0f, Count());
  Runner::DelayOneFrame(Count());
  engine().EndConstruction();
  EXPECT_EQ(calls, 1);
  Step();
  EXPECT_EQ(calls, 2);

  // Has to exist before the call whose message it is to catch.
  testsupport::LogRecorder log;
  RunController::Instance()->SetEnabled(false);
  // Even a delay of zero, which needs no frame, is refused while the host is disabled.
  Runner::Delay(0.0f, Count());
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(log.Contains("host is switched off"));
}

// The internet check waits a minute this way in play, and other delays come and go: once one of
// a kind has run, starting and finishing the next allocates nothing.
TEST_F(RunnerTest, RunnersStartedAndFinishedInSteadyPlayAllocateNothing) {
  struct Case {
    const char* name;
    Runner::Ptr (*start)(int*);
  };
  const Case cases[] = {
      {"delay", [](int* n) { return Runner::Delay(0.2f, [n] { ++*n; }); }},
      {"unscaled delay", [](int* n) { return Runner::Delay(0.2f, true, [n] { ++*n; }); }},
      {"frames", [](int* n) { return Runner::DelayFrame(3, [n] { ++*n; }); }},
      {"value",
       [](int* n) {
         return Runner::UpdateValue(
             0.2f, [](float) {}, [n] { ++*n; });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int warmUp = 0;
    // A first run of the same kind takes whatever is allocated once and kept. Ten frames are 1/3
    // s, enough for the 0.2 s and three-frame cases to finish.
    c.start(&warmUp);
    Step(10);
    int done = 0;
    long allocations = 0;
    {
      testsupport::AllocationCounter counter;
      Runner::Ptr runner = c.start(&done);
      Step(10);
      // Released while the counter is still active, so letting go of the runner is measured as
      // well. The count is read before the checks, which may allocate on their own.
      runner.reset();
      allocations = counter.count();
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(allocations, 0);
  }
}
