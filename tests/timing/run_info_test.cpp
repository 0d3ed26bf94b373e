// Tasks on the process-wide host: the shared "Runner" object, each kind's timing, Stop and
// StopAll, the list, and the errors a caller can make.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Scenes.h"
#include "timing/MyUtilsRunner.h"

using engine::SceneObject;
using MyUtils::Runner;
using testsupport::EngineTest;

namespace {

// A Step without a length advances frames of 1/30 s, so 0.5 s is 15 frames. The frame count starts
// at 0, and a callback made inside the starting call, before any Step, records frame 0.
class RunInfoTest : public EngineTest {
 protected:
  // The list is process-wide; every test starts and ends with it empty.
  RunInfoTest() { Runner::StopAll(); }
  ~RunInfoTest() override { Runner::StopAll(); }

  // Compares the shared pointers themselves: an equal-looking task made separately does not count
  // as listed.
  bool Listed(const std::shared_ptr<RunInfo>& info) const {
    const auto& list = Runner::runInfos();
    return std::find(list.begin(), list.end(), info) != list.end();
  }
  // Only living objects count, so a host that was destroyed does not hide or double the one that
  // replaced it.
  int RunnerObjects() const {
    return static_cast<int>(std::count_if(engine_->objects().begin(), engine_->objects().end(),
                                          [](auto& o) { return o->IsAlive() && o->name() == "Runner"; }));
  }
  std::vector<int64_t> frames;
  // The callback holds a plain pointer to the fixture and must not run once the test is over.
  std::function<void()> Recorder() {
    return [this] { frames.push_back(engine().frameCount()); };
  }
};

// The 10 frames before the stop are about 0.33 s, short of the 1 s delay; the 40 after it carry
// the clock past 1 s, so a stop that failed would show as a recorded frame.
TEST_F(RunInfoTest, SkippedDelayStoppedEarlyNeverCallsBackAndIsNotListed) {
  auto info = Runner::Delay(1.0f, Recorder(), true);
  EXPECT_TRUE(info->IsSkipAdd());
  EXPECT_FALSE(Listed(info));
  Step(10);
  info->Stop();
  Step(40);
  EXPECT_TRUE(frames.empty());
  EXPECT_FALSE(info->IsRunning());
}

// Finishing does not take a task off the list: 0.5 s is over in frame 15, and the entry is still
// there 15 frames later.
TEST_F(RunInfoTest, DelayCallsBackOnceAfterItsSecondsAndStaysListedWhenDone) {
  auto info = Runner::Delay(0.5f, Recorder());
  Step(30);
  EXPECT_EQ(frames, (std::vector<int64_t>{15}));
  EXPECT_TRUE(Listed(info));
  EXPECT_EQ(info->Type(), RunInfoType::Delay);
}

// The update task records frame 0 inside its start and then frames 1 and 2, the two stepped after
// the load, which makes three. The 5 s delay is far from due and adds none.
TEST_F(RunInfoTest, AllTasksShareOneHostNamedRunnerThatOutlivesSceneLoads) {
  engine::Scenes::Register("run_info_test/other", [] { SceneObject::Create("scenery"); });
  Runner::Update(Recorder());
  Runner::Delay(5.0f, Recorder());
  EXPECT_EQ(RunnerObjects(), 1);
  SceneObject* host = engine().FindObjectOfType<Runner>() ? &engine().FindObjectOfType<Runner>()->sceneObject()
                                                          : nullptr;
  ASSERT_NE(host, nullptr);
  engine::Scenes::Load("run_info_test/other");
  Step(2);
  ASSERT_TRUE(host->IsAlive());
  EXPECT_EQ(&engine().FindObjectOfType<Runner>()->sceneObject(), host);
  EXPECT_EQ(frames.size(), 3u);  // the update task went on across the load
  // With a host already there this must change nothing; a second "Runner" object would split the
  // tasks between two hosts.
  Runner::CreateInstanceIfNot();
  EXPECT_EQ(RunnerObjects(), 1);
}

TEST_F(RunInfoTest, LerpStartsAtZeroInsideTheCallAndEndsWithOneFinishedOnceTheTimeIsReached) {
  Step(1, 0.125f);  // the first step adds the current frame time
  std::vector<std::tuple<int64_t, float, bool>> calls;
  Runner::Lerp(1.0f, [&](float v, bool finished) { calls.emplace_back(engine().frameCount(), v, finished); });
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], std::make_tuple(int64_t{1}, 0.0f, false));
  // 0.125 is exact in a float, so eight additions give exactly 1 and rounding cannot shift the end
  // by a frame. The lerp starts in frame 1 and finishes in frame 9; stepping on to frame 13 shows
  // that nothing follows the finished call.
  Step(12, 0.125f);
  ASSERT_EQ(calls.size(), 9u);
  // Leaves out the last call, the one that carries 1 and the finished flag.
  for (size_t i = 0; i + 1 < calls.size(); ++i) {
    EXPECT_FALSE(std::get<2>(calls[i])) << i;
    EXPECT_LT(std::get<1>(calls[i]), 1.0f) << i;
  }
  // 8 frames of 0.125 s after the start: the accumulated value reached 1 in the 7th.
  EXPECT_EQ(calls.back(), std::make_tuple(int64_t{9}, 1.0f, true));
}

TEST_F(RunInfoTest, LerpEasesItsValues) {
  std::vector<float> bounce;
  std::vector<float> back;
  Runner::Lerp(0.5f, Easings::Functions::BounceOut, [&](float v, bool) { bounce.push_back(v); });
  Runner::Lerp(0.5f, Easings::Functions::BackIn, [&](float v, bool) { back.push_back(v); });
  Step(30);
  ASSERT_GT(bounce.size(), 10u);
  EXPECT_TRUE(std::all_of(bounce.begin(), bounce.end(), [](float v) { return v >= 0.0f && v <= 1.0f; }));
  EXPECT_FLOAT_EQ(bounce.back(), 1.0f);
  // BackIn is p³ − p·sin(p·π), which dips below zero on its way: at p = 0.5 it is 0.125 − 0.5 =
  // −0.375. Eased values are therefore not clamped to 0..1.
  EXPECT_LT(*std::min_element(back.begin(), back.end()), 0.0f);
  // Near rather than equal, since BackEaseIn(1) lies one float step above 1.
  EXPECT_NEAR(back.back(), 1.0f, 1e-6f);
}

TEST_F(RunInfoTest, WaitConditionTestsAtOnceThenOncePerFrame) {
  // A condition that already holds calls back before WaitCondition returns, in frame 0.
  Runner::WaitCondition([] { return true; }, Recorder());
  EXPECT_EQ(frames, (std::vector<int64_t>{0}));
  bool ready = false;
  int tests = 0;
  Runner::WaitCondition(
      [&] {
        ++tests;
        return ready;
      },
      Recorder());
  Step(3);
  ready = true;
  Step(3);
  // `ready` is set after frame 3, so frame 4 is the first to see it. The tests are one inside the
  // call and one in each of frames 1 to 4, five in all; frames 5 and 6 add none because the wait
  // is over.
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 4}));
  EXPECT_EQ(tests, 5);
}

TEST_F(RunInfoTest, RepeatUpdateAndFixedUpdateRunUntilStopped) {
  int repeats = 0;
  int updates = 0;
  int fixed = 0;
  auto repeat = Runner::Repeat(0.1f, [&] { ++repeats; });
  auto update = Runner::Update([&] { ++updates; });
  auto fixedUpdate = Runner::FixedUpdate([&] { ++fixed; });
  // Each of the three kinds makes its first call inside the start, before any frame is stepped.
  EXPECT_EQ(repeats, 1);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(fixed, 1);
  Step(6, 0.06f);         // three physics steps of 0.02 s per frame
  EXPECT_EQ(repeats, 4);  // at 0, and every second frame (0.12 s ≥ 0.1 s)
  EXPECT_EQ(updates, 7);
  // One call at the start plus 6 frames × 3 physics steps.
  EXPECT_EQ(fixed, 19);
  repeat->Stop();
  update->Stop();
  fixedUpdate->Stop();
  Step(6, 0.06f);
  EXPECT_EQ(repeats, 4);
  EXPECT_EQ(updates, 7);
  EXPECT_EQ(fixed, 19);
}

// The third argument keeps a delay off the list, and StopAll reaches tasks only through the list.
// The 0.2 s delays fall due in frame 6, well within the 10 frames stepped, so the listed one would
// show if it had survived.
TEST_F(RunInfoTest, StopAllStopsListedTasksAndEmptiesTheListButSpareSkippedOnes) {
  int listed = 0;
  int skipped = 0;
  Runner::Update([&] { ++listed; });
  Runner::Delay(0.2f, [&] { ++listed; });
  auto kept = Runner::Delay(
      0.2f, [&] { ++skipped; }, true);
  EXPECT_EQ(Runner::runInfos().size(), 2u);
  Runner::StopAll();
  EXPECT_TRUE(Runner::runInfos().empty());
  Step(10);
  EXPECT_EQ(listed, 1);  // the update's first step, inside its start
  EXPECT_EQ(skipped, 1);
}

// Frame 0 comes from the first task's start, and frames 1 and 2 stay silent because its host is
// gone. The second task starts in frame 2 on a new host and runs again in frame 3.
TEST_F(RunInfoTest, ADestroyedHostEndsItsTasksAndTheNextOperationMakesANewOne) {
  auto info = Runner::Update(Recorder());
  Runner* first = engine().FindObjectOfType<Runner>();
  first->sceneObject().DestroyNow();
  Step(2);
  EXPECT_EQ(frames, (std::vector<int64_t>{0}));
  info->Stop();  // its host is gone: nothing to do

  Runner::Update(Recorder());
  EXPECT_EQ(RunnerObjects(), 1);
  Step(1);
  EXPECT_EQ(frames, (std::vector<int64_t>{0, 2, 3}));
}

// Start copies the callback and interval into the routine it begins. The first routine calls in
// frames 0 and 3, then in 6 and 9, four times in all. The second calls once inside its start in
// frame 3 and is stopped there.
TEST_F(RunInfoTest, StartedTaskKeepsItsCopiesAndStopReachesOnlyTheLastStart) {
  Runner::CreateInstanceIfNot();
  auto info = std::make_shared<RunInfo>(engine().FindObjectOfType<Runner>());
  int first = 0;
  int second = 0;
  info->SetType(RunInfoType::Repeat).SetInterval(0.1f).SetCallback([&] { ++first; });
  info->Start();
  info->SetCallback([&] { ++second; }).SetInterval(1.0f);  // no effect on the running routine
  Step(3);
  EXPECT_EQ(first, 2);
  info->Start();
  info->Stop();
  Step(6);
  EXPECT_EQ(first, 4);  // the first routine goes on
  EXPECT_EQ(second, 1);
  // One entry per start: the same info stands in the list twice.
  EXPECT_EQ(Runner::runInfos().size(), 2u);
}

TEST_F(RunInfoTest, MissingPiecesAreProgrammingErrors) {
  Runner::CreateInstanceIfNot();
  Runner* host = engine().FindObjectOfType<Runner>();
  EXPECT_THROW(Runner::WaitCondition(nullptr, Recorder()), std::invalid_argument);
  EXPECT_THROW(Runner::Lerp(1.0f, nullptr), std::invalid_argument);
  EXPECT_THROW(std::make_shared<RunInfo>(nullptr)->Start(), std::invalid_argument);
  // An info on the stack has no shared owner, which Start requires.
  RunInfo unshared(host);
  EXPECT_THROW(unshared.Start(), std::logic_error);
  // The failed starts threw without leaving an entry behind.
  EXPECT_TRUE(Runner::runInfos().empty());

  // An unknown kind is no error: Start lists the task, but nothing runs and the callback is never
  // called.
  auto unknown = std::make_shared<RunInfo>(host);
  unknown->SetType(static_cast<RunInfoType>(9)).SetCallback(Recorder());
  unknown->Start();
  EXPECT_FALSE(unknown->IsRunning());
  EXPECT_EQ(Runner::runInfos().size(), 1u);
  EXPECT_TRUE(frames.empty());
}

// The delay is over after 3 of the 5 frames. The update has no such end, so it keeps running with
// nothing to call.
TEST_F(RunInfoTest, EmptyCallbacksAreSkippedAndRepeatingKindsKeepRunning) {
  auto update = Runner::Update(nullptr);
  auto delay = Runner::Delay(0.1f, nullptr);
  Step(5);
  EXPECT_TRUE(update->IsRunning());
  EXPECT_FALSE(delay->IsRunning());
}

}  // namespace
