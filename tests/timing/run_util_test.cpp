// Timed runs on the caller's component: first steps inside the call, exact frames, pause, abort,
// and the end of a run with its component.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "timing/RunUtil.h"

using engine::SceneObject;
using testsupport::EngineTest;

namespace {

// An empty component, there only to own the runs.
class Host : public engine::Component {};

// Members are initialised in the order they are declared, after the engine fixture's base: `host`
// is added to `object`, so it must stay below it. Steps without a length are 1/30 s each.
class RunUtilTest : public EngineTest {
 protected:
  SceneObject* object = SceneObject::Create("host");
  Host* host = object->AddComponent<Host>();
  std::vector<int64_t> frames;  // frame of each invocation
  void Record() { frames.push_back(engine().frameCount()); }
  std::function<void()> Recorder() {
    return [this] { Record(); };
  }
};

TEST_F(RunUtilTest, LerpGivesZeroInsideTheCallThenOneValuePerFrameEndingWithOneAndTheCallback) {
  std::vector<std::pair<int64_t, float>> values;
  int64_t callbackFrame = -1;
  size_t valuesAtCallback = 0;
  RunUtil::RunLerp(
      host, 0.75f, [&](float t) { values.emplace_back(engine().frameCount(), t); },
      [&] {
        callbackFrame = engine().frameCount();
        valuesAtCallback = values.size();
      });
  // An assert rather than an expect, because the next line indexes the first value.
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0], std::make_pair(int64_t{0}, 0.0f));

  Step(30);
  // 0.75 s at 30 frames per second: 22.5 frames, so the 23rd frame reaches the end.
  ASSERT_EQ(values.size(), 24u);
  for (size_t i = 1; i < values.size(); ++i) {
    EXPECT_EQ(values[i].first, static_cast<int64_t>(i));
    EXPECT_GT(values[i].second, values[i - 1].second);
  }
  // 23 frames come to about 0.767 s, which is 1.02 of the duration, yet the last value is exactly
  // 1.
  EXPECT_EQ(values.back().second, 1.0f);
  EXPECT_EQ(callbackFrame, 23);
  // The callback found every value already delivered, so the 1 comes before it in the same frame.
  EXPECT_EQ(valuesAtCallback, values.size());
  // The routine has ended, not merely fallen silent.
  EXPECT_EQ(engine().runningRoutineCount(), 0u);
}

TEST_F(RunUtilTest, LerpWithoutCallbackEndsAfterDeliveringOne) {
  std::vector<float> values;
  RunUtil::RunLerp(host, 0.1f, [&](float t) { values.push_back(t); });
  Step(10);
  EXPECT_EQ(values.back(), 1.0f);
  EXPECT_EQ(engine().runningRoutineCount(), 0u);
}

// Value 0 comes from the call and values 1 to 3 from the first three frames. The paused frames
// still deliver values 4 to 6, each equal to value 3, so a listener keeps being called during a
// pause.
TEST_F(RunUtilTest, PausedLerpRepeatsTheSameValueEveryFrameAndResumesWhereItStood) {
  std::vector<float> values;
  auto run = RunUtil::RunLerp(host, 1.0f, [&](float t) { values.push_back(t); });
  Step(3);
  run->SetPause(true);
  Step(3);
  ASSERT_EQ(values.size(), 7u);
  EXPECT_EQ(values[4], values[3]);
  EXPECT_EQ(values[6], values[3]);
  run->SetPause(false);
  Step(1);
  EXPECT_GT(values.back(), values[3]);
}

// Three values: one inside the call and two from the frames stepped. The abort takes effect at
// once for CanLerp, but the end callback waits for the routine's next step, in frame 3. Code that
// aborts a lerp must expect that callback.
TEST_F(RunUtilTest, AbortedLerpStopsItsValuesButStillCallsBackAtTheNextStep) {
  int values = 0;
  int64_t callbackFrame = -1;
  auto run = RunUtil::RunLerp(
      host, 1.0f, [&](float) { ++values; }, [&] { callbackFrame = engine().frameCount(); });
  Step(2);
  RunUtil::Abort(run);
  EXPECT_FALSE(RunUtil::CanLerp(run));
  Step(3);
  EXPECT_EQ(values, 3);
  EXPECT_EQ(callbackFrame, 3);
}

// The pause is set at once and never lifted, yet the action runs in frame 15, 0.5 s after the
// start.
TEST_F(RunUtilTest, AfterRunsOnceInTheFrameTheDelayHasPassedAndIgnoresPause) {
  auto run = RunUtil::RunAfter(host, 0.5f, Recorder());
  run->SetPause(true);
  Step(40);
  EXPECT_EQ(frames, (std::vector<int64_t>{15}));
}

TEST_F(RunUtilTest, AfterNeverRunsWhenAbortedOrItsObjectDeactivatedBeforeTheDelay) {
  auto aborted = RunUtil::RunAfter(host, 0.5f, Recorder());
  Step(5);
  RunUtil::Abort(aborted);
  Step(20);
  EXPECT_TRUE(frames.empty());

  // Deactivating the object ends its routines for good: activating it again in the same frame does
  // not bring the run back, though the 25 frames stepped exceed the delay of 15.
  RunUtil::RunAfter(host, 0.5f, Recorder());
  Step(5);
  object->SetActive(false);
  object->SetActive(true);
  Step(20);
  EXPECT_TRUE(frames.empty());
  EXPECT_EQ(engine().runningRoutineCount(), 0u);
}

// Destroy only marks the component, which still lives through frame 3, so that frame is recorded
// too; frames 4 and 5 are not.
TEST_F(RunUtilTest, RunEndsWhenItsComponentIsDestroyed) {
  RunUtil::RunEachFrame(host, Recorder());
  Step(2);
  host->Destroy();  // at the end of the next frame
  Step(3);
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 2, 3}));
}

// Being disabled matters only at the start. Frame 3 appears twice: once from the run of each frame
// and once from the 0.1 s delay, which is three frames long.
TEST_F(RunUtilTest, RunGoesOnWhenItsComponentIsDisabledAfterTheStart) {
  RunUtil::RunEachFrame(host, Recorder());
  RunUtil::RunAfter(host, 0.1f, Recorder());
  host->SetEnabled(false);
  Step(3);
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 2, 3, 3}));
}

// Even the kinds that normally act inside the call do nothing here, and the 10 frames stepped
// would have completed the 0.1 s runs. The returned run still holds its action, so Do and Lerp can
// call it directly.
TEST_F(RunUtilTest, RunOnADisabledComponentOrInactiveObjectIsInertButCanBeDoneByHand) {
  struct Case {
    const char* name;
    void (*makeInert)(SceneObject&, Host&);
  };
  const Case cases[] = {
      {"disabled component", [](SceneObject&, Host& h) { h.SetEnabled(false); }},
      {"inactive object", [](SceneObject& o, Host&) { o.SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* o = SceneObject::Create(c.name);
    Host* h = o->AddComponent<Host>();
    c.makeInert(*o, *h);
    int calls = 0;
    auto after = RunUtil::RunAfter(h, 0.1f, [&] { ++calls; });
    auto each = RunUtil::RunEachFrame(h, [&] { ++calls; });
    auto every = RunUtil::RunEvery(h, 0.1f, [&] { ++calls; });
    auto delay = RunUtil::RunDelayFrame(h, 0, [&] { ++calls; });
    auto lerp = RunUtil::RunLerp(
        h, 0.1f, [&](float) { ++calls; }, [&] { ++calls; });
    Step(10);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(RunUtil::CanDo(after));
    EXPECT_TRUE(RunUtil::CanLerp(lerp));
    RunUtil::Do(after);
    RunUtil::Lerp(lerp, 0.5f);
    // One call from Do and one from Lerp's value; a lerp done by hand at 0.5 does not reach the
    // end callback.
    EXPECT_EQ(calls, 2);
  }
}

TEST_F(RunUtilTest, EveryAndEachFrameRunOnceBeforeReturning) {
  int every = 0;
  int each = 0;
  RunUtil::RunEvery(host, 1.0f, [&] { ++every; });
  RunUtil::RunEachFrame(host, [&] { ++each; });
  EXPECT_EQ(every, 1);
  EXPECT_EQ(each, 1);
  Step(3);
  // Three frames are only 0.1 s of the 1 s interval, so the first call is still the only one.
  EXPECT_EQ(every, 1);
  EXPECT_EQ(each, 4);
}

// The pause covers frames 7 to 12. The waits ending in frames 9 and 12 pass without the action,
// but new waits keep starting, so the next call falls in frame 15.
TEST_F(RunUtilTest, EverySkipsItsActionWhilePausedAndKeepsItsRhythm) {
  auto run = RunUtil::RunEvery(host, 0.1f, Recorder());
  Step(6);
  run->SetPause(true);
  Step(6);
  run->SetPause(false);
  Step(3);
  // Each wait of 0.1 s at 1/30 s ends on every third frame.
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 3, 6, 15}));
}

// Both later delays count from frame 0, where they were started, so they land in frames 1 and 3;
// frames 4 and 5 show that neither repeats.
TEST_F(RunUtilTest, DelayFrameZeroRunsInsideTheCallAndOneRunsInTheNextFrame) {
  RunUtil::RunDelayFrame(host, 0, Recorder());
  EXPECT_EQ(frames, (std::vector<int64_t>{0}));
  RunUtil::RunDelayFrame(host, 1, Recorder());
  RunUtil::RunDelayFrame(host, 3, Recorder());
  Step(5);
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 3}));
}

// The each-frame run records frame 0 before its pause can be set, then frames 1 and 2 in spite of
// it. The second 2 is the delayed run's, equally unaffected.
TEST_F(RunUtilTest, PauseDoesNotHoldBackEachFrameOrDelayFrame) {
  auto each = RunUtil::RunEachFrame(host, Recorder());
  each->SetPause(true);
  auto delay = RunUtil::RunDelayFrame(host, 2, Recorder());
  delay->SetPause(true);
  Step(2);
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 2, 2}));
}

TEST_F(RunUtilTest, AnActionMayAbortItsOwnRunWhileItRuns) {
  std::shared_ptr<::Run> self;
  std::vector<std::string> seen;
  const std::string label = "a label long enough to live on the heap, not in the string itself";
  // `self` is captured by reference because it is assigned only after the first step has run; that
  // step aborts an empty run, which is ignored. `label` is captured by value, so its text lives in
  // the action itself and is lost if the abort frees the action too early.
  self = RunUtil::RunEachFrame(host, [&seen, &self, label] {
    RunUtil::Abort(self);
    seen.push_back(label);  // the capture must still be there after the abort
  });
  // The first step runs inside the call, before `self` is set; the second aborts.
  Step(3);
  EXPECT_EQ(seen, (std::vector<std::string>{label, label}));
  EXPECT_EQ(engine().runningRoutineCount(), 0u);
}

// Captures too large for the function's own small buffer: calling such an action through a
// copy would allocate on every call.
TEST_F(RunUtilTest, SteadyFramesOfARunningRunDoNotAllocate) {
  struct Case {
    const char* name;
    std::shared_ptr<::Run> (*start)(Host*, std::function<void()>);
  };
  const Case cases[] = {
      {"each frame", [](Host* h, std::function<void()> a) { return RunUtil::RunEachFrame(h, std::move(a)); }},
      {"every", [](Host* h, std::function<void()> a) { return RunUtil::RunEvery(h, 1.0f / 30.0f, std::move(a)); }},
      {"lerp",
       [](Host* h, std::function<void()> a) { return RunUtil::RunLerp(h, 10.0f, [a = std::move(a)](float) { a(); }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int calls = 0;
    // With the reference to `calls`, these make a capture of about 32 bytes on a 64-bit platform.
    int64_t a = 1, b = 2, d = 3;
    auto run = c.start(host, [&calls, a, b, d] { calls += static_cast<int>(a + b + d) > 0 ? 1 : 0; });
    // Start-up may allocate, so the first two frames pass before counting begins.
    Step(2);
    int64_t steadyCalls = 0;
    long allocations = 0;
    {
      testsupport::AllocationCounter counter;
      const int before = calls;
      Step(30);
      steadyCalls = calls - before;
      allocations = counter.count();
    }
    EXPECT_EQ(steadyCalls, 30);
    EXPECT_EQ(allocations, 0);
    // The action refers to this pass's `calls`, so the run must end before the pass does. The
    // extra step lets the routine notice the abort.
    RunUtil::Abort(run);
    Step();
  }
}

// An action that replaces or clears itself, or runs itself again, while it runs.
TEST_F(RunUtilTest, AnActionMayReplaceClearOrRepeatItselfWhileItRuns) {
  std::shared_ptr<::Run> self;
  std::vector<std::string> seen;
  int step = 0;
  const std::string label = "a label long enough to live on the heap, not in the string itself";
  // Frame 0 makes step 1. Frame 1 makes step 2, and the Do inside it step 3. Frame 2 makes step 4,
  // which swaps the action, and frame 3 runs the replacement: four labels, then "replaced".
  self = RunUtil::RunEachFrame(host, [&, label] {
    ++step;
    seen.push_back(label);
    if (step == 2) {
      RunUtil::Do(self);  // again, from inside: runs at once
    } else if (step == 4) {
      // This replaces the function that is still executing, so the runner has to keep the old one
      // alive until it returns.
      self->action = [&seen] { seen.push_back("replaced"); };
    }
  });
  Step(3);
  EXPECT_EQ(seen, (std::vector<std::string>{label, label, label, label, "replaced"}));
  EXPECT_TRUE(RunUtil::CanDo(self));
  self->action = [&] {
    seen.push_back("cleared");
    self->action = nullptr;
  };
  // Frame 4 runs the action, which clears itself; with no action left the routine ends, so frames
  // 5 and 6 add nothing.
  Step(3);
  EXPECT_EQ(seen.back(), "cleared");
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "cleared"), 1);
  EXPECT_FALSE(RunUtil::CanDo(self));
  EXPECT_EQ(engine().runningRoutineCount(), 0u);
}

// An empty run is harmless to pass, so callers need not check before aborting one.
TEST_F(RunUtilTest, EmptyRunsAreIgnoredAndAMissingComponentIsAProgrammingError) {
  std::shared_ptr<::Run> none;
  RunUtil::Abort(none);
  RunUtil::Do(none);
  RunUtil::Lerp(none, 0.5f);
  EXPECT_FALSE(RunUtil::CanDo(none));
  EXPECT_FALSE(RunUtil::CanLerp(none));

  int calls = 0;
  // The throw comes before the first step, so not even a lerp's opening value is delivered.
  EXPECT_THROW(RunUtil::RunAfter(nullptr, 1.0f, [&] { ++calls; }), std::invalid_argument);
  EXPECT_THROW(RunUtil::RunLerp(nullptr, 1.0f, [&](float) { ++calls; }), std::invalid_argument);
  EXPECT_EQ(calls, 0);
}

}  // namespace

// Frame times are floats: a lerp whose duration is a whole number of frames must end in the
// frame that completes it, as a wait of the same duration does, not one frame later.
TEST_F(RunUtilTest, LerpEndsInTheFrameItsDurationIsReachedLikeAWaitOfTheSameTime) {
  struct Case {
    float duration;
    int fps;
  };
  const Case cases[] = {{0.75f, 60}, {1.0f, 60}, {1.5f, 30}, {0.5f, 120}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.duration << " s at " << c.fps << " fps");
    // The cases share one engine whose frame count keeps growing, so each end is measured from its
    // own start.
    const int64_t start = engine().frameCount();
    int64_t lerpEnd = -1, lastValueFrame = -1, afterFrame = -1;
    float last = -1.0f;
    RunUtil::RunLerp(
        host, c.duration,
        [&](float t) {
          last = t;
          lastValueFrame = engine().frameCount();
        },
        [&] { lerpEnd = engine().frameCount(); });
    RunUtil::RunAfter(host, c.duration, [&] { afterFrame = engine().frameCount(); });
    // Five frames to spare let a late end show its actual frame, and see both runs finished before
    // the locals they refer to go away.
    Step(static_cast<int>(c.duration * c.fps) + 5, 1.0f / static_cast<float>(c.fps));
    // For 0.75 s at 60 frames per second this is 45 frames after the start; the product is rounded
    // because it is a float.
    const int64_t expected = start + static_cast<int64_t>(std::lround(c.duration * c.fps));
    EXPECT_EQ(afterFrame, expected);
    EXPECT_EQ(lerpEnd, expected);
    EXPECT_EQ(lastValueFrame, expected);
    EXPECT_EQ(last, 1.0f);
  }
}

// Delayed calls and short runs come and go all through play (a wreck hidden after a hit, a
// speed-up after a score): once one of a kind has run, scheduling and finishing the next
// allocates nothing.
TEST_F(RunUtilTest, RunsStartedAndFinishedInSteadyPlayAllocateNothing) {
  struct Case {
    const char* name;
    std::shared_ptr<::Run> (*start)(Host*, int*);
    int calls;  // expected within the frames stepped
  };
  const Case cases[] = {
      {"after a delay", [](Host* h, int* n) { return RunUtil::RunAfter(h, 0.2f, [n] { ++*n; }); }, 1},
      {"after some frames", [](Host* h, int* n) { return RunUtil::RunDelayFrame(h, 3, [n] { ++*n; }); }, 1},
      {"lerp with a callback",
       [](Host* h, int* n) {
         return RunUtil::RunLerp(
             h, 0.2f, [](float) {}, [n] { ++*n; });
       },
       1},
      {"every interval, aborted",
       [](Host* h, int* n) {
         // RunEvery acts once before it returns, so the count is already 1 when the abort stops
         // the rest.
         auto run = RunUtil::RunEvery(h, 0.1f, [n] { ++*n; });
         RunUtil::Abort(run);
         return run;
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first run of each kind may allocate what later ones reuse. The 10 frames, about 0.33 s,
    // outlast the longest case of 0.2 s, so it has finished before the measured run starts.
    int warmUp = 0;
    c.start(host, &warmUp);
    Step(10);
    int calls = 0;
    long allocations = 0;
    {
      testsupport::AllocationCounter counter;
      auto run = c.start(host, &calls);
      Step(10);
      // Letting go of the run before the count is read puts its release inside the measured span
      // as well.
      run.reset();
      allocations = counter.count();
    }
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(engine().runningRoutineCount(), 0u);
  }
}
