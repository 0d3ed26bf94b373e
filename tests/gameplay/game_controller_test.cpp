// The application controller base: its hooks, scene loading with the one-frame callback, and
// the internet check against a loopback server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "EngineFixture.h"
#include "LoopbackHttpServer.h"
#include "WorkerPump.h"
#include "engine/core/Scenes.h"
#include "foundation/MonoEventHandlerExt.h"
#include "gameplay/GameControllerBase.h"
#include "timing/RunController.h"

using engine::SceneObject;
using testsupport::LoopbackHttpServer;
using testsupport::PumpUntil;

namespace {

// Takes a small controller through start, pause, scene loads and destruction, and drives its
// repeating internet check against a local server. One stepped frame runs OnStart and then begins
// the first check. Replies arrive in their own time and are waited for with PumpUntil, while the
// 60-second gap between checks is made of stepped one-second frames. The hooks write to this
// shared list, which is cleared before each test so that their order can be compared whole.
std::vector<std::string> g_events;

// Passes itself to its base as the template argument, so Instance() returns a TestController
// without a cast.
class TestController : public GameControllerBase<TestController> {
 public:
  // Starts at a value the test does not expect, so a 0 can only have been written by OnStart.
  size_t routinesAtStart = 99;

 protected:
  void OnStart() override {
    g_events.push_back("start");
    routinesAtStart = engine::Engine::Current().runningRoutineCount();
  }
  void OnEnd() override { g_events.push_back("end"); }
  void OnPause() override { g_events.push_back("pause"); }
  void OnResume() override { g_events.push_back("resume"); }
};

class GameControllerTest : public testsupport::EngineTest {
 protected:
  // Tests never reach the build's own address: each points the check somewhere of its own.
  void SetUp() override {
    g_events.clear();
    SetCheckUrl("");
  }
  // The environment belongs to the whole process, so an address left here would carry over into
  // later tests.
  void TearDown() override { unsetenv("CURVEWAY_CHECK_INTERNET_URL"); }
  // The last argument lets a new value replace the old one. Tests rely on this to change the
  // address between two checks.
  static void SetCheckUrl(const std::string& url) { setenv("CURVEWAY_CHECK_INTERNET_URL", url.c_str(), 1); }

  TestController* StartController() {
    auto* c = SceneObject::Create("GameController")->AddComponent<TestController>();
    Step();  // first frame: OnStart, then the first check
    return c;
  }
  // Real seconds pass one at a time; scaled time is whatever the time scale makes of them.
  void PassRealSeconds(int seconds) { Step(seconds, 1.0f); }
  // A finished check schedules the next one through a RunController, so finding one tells that a
  // check ended, whether it succeeded or failed. InternetConnected() cannot show a failure, as it
  // is false beforehand too.
  bool CheckCompleted() { return engine().FindObjectOfType<RunController>() != nullptr; }
};

}  // namespace

TEST_F(GameControllerTest, HooksRunInOrderAndOnStartPrecedesTheFirstCheck) {
  auto* c = StartController();
  EXPECT_EQ(TestController::Instance(), c);
  EXPECT_TRUE(c->sceneObject().survivesSceneLoads());
  EXPECT_EQ(c->routinesAtStart, 0u) << "no check was running yet when OnStart ran";
  engine().SetApplicationPaused(true);
  engine().SetApplicationPaused(false);

  engine::Scenes::Register("Other", [] { SceneObject::Create("scenery"); });
  c->LoadScene("Other", nullptr);
  Step(3);
  EXPECT_TRUE(c->IsAlive());

  bool queued = false;
  MonoEventHandlerExt::QueueOnDestroy(c, [&] { queued = true; });
  c->sceneObject().Destroy();
  Step();
  // Comparing the whole list also shows that no hook ran twice and that loading a scene did not
  // end the controller.
  EXPECT_EQ(g_events, (std::vector<std::string>{"start", "pause", "resume", "end"}));
  EXPECT_TRUE(queued);
}

TEST_F(GameControllerTest, LoadSceneCallsBackOneFrameLaterWhenTheNewSceneIsInPlace) {
  engine::Scenes::Register("First", [] { SceneObject::Create("old"); });
  engine::Scenes::Register("Play", [] { SceneObject::Create("Car"); });
  // Puts an object named old in place, so that there is something for the next load to remove.
  engine::Scenes::Load("First");
  auto* c = StartController();

  bool carWasThere = false;
  bool oldWasGone = false;
  int calls = 0;
  c->LoadScene("Play", [&] {
    ++calls;
    for (auto& o : engine().objects()) {
      carWasThere |= o->name() == "Car";
      // Inside the loop this means that old was seen; the line after the loop turns it round. If
      // only Car is found it stays false and ends up true.
      oldWasGone |= o->name() == "old";
    }
    oldWasGone = !oldWasGone;
  });
  // The callback must not run inside LoadScene itself, only in the next frame.
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(carWasThere);
  EXPECT_TRUE(oldWasGone);
  EXPECT_EQ(engine().activeSceneName(), "Play");

  c->LoadScene("Play", nullptr);  // reload with no callback: the scene is rebuilt, nothing runs
  Step(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(engine().activeSceneName(), "Play");
}

TEST_F(GameControllerTest, LoadingAnUnknownSceneIsLoggedAndNeverReportsSuccess) {
  testsupport::LogRecorder log;
  auto* c = StartController();
  bool called = false;
  c->LoadScene("Nowhere", [&] { called = true; });
  Step(3);
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Contains("Scene is not registered: Nowhere"));
}

TEST_F(GameControllerTest, ReachableServerConnectsAndIsCheckedAgainEverySixtyRealSeconds) {
  LoopbackHttpServer server;
  server.SetResponse("/check", 200, "ok");
  // Must come before StartController, whose single frame already starts the first check.
  SetCheckUrl(server.Url("/check"));
  auto* c = StartController();
  EXPECT_FALSE(c->InternetConnected()) << "false until the first check completes";
  ASSERT_TRUE(PumpUntil([&] { return c->InternetConnected(); }));
  EXPECT_EQ(server.requestCount(), 1);

  // The value is the latest result: the page now fails, and the next check says so.
  server.SetResponse("/check", 404, "gone");
  // Stops one second short of the interval, so the next single second pins the repeat to 60 and
  // not merely to some time before it.
  PassRealSeconds(59);
  EXPECT_EQ(server.requestCount(), 1);
  PassRealSeconds(1);
  EXPECT_TRUE(server.WaitForRequests(2));
  EXPECT_TRUE(PumpUntil([&] { return !c->InternetConnected(); }));
}

TEST_F(GameControllerTest, ServerDownStaysDisconnectedAndRetriesInRealTimeAtTimeScaleZero) {
  LoopbackHttpServer live;
  live.SetResponse("/check", 200, "ok");
  std::string downUrl;
  {
    // The inner scope closes this server, leaving an address where it no longer answers. The
    // string outlives it.
    LoopbackHttpServer down;
    downUrl = down.Url("/check");
  }
  SetCheckUrl(downUrl);
  engine().SetTimeScale(0.0f);
  auto* c = StartController();
  ASSERT_TRUE(PumpUntil([&] { return CheckCompleted(); })) << "the failed check schedules the next one";
  EXPECT_FALSE(c->InternetConnected());

  SetCheckUrl(live.Url("/check"));
  PassRealSeconds(59);
  EXPECT_EQ(live.requestCount(), 0);
  PassRealSeconds(1);
  EXPECT_TRUE(live.WaitForRequests(1)) << "retried after 60 real seconds although game time is frozen";
  EXPECT_TRUE(PumpUntil([&] { return c->InternetConnected(); }));
}

TEST_F(GameControllerTest, NotFoundPageMeansDisconnected) {
  LoopbackHttpServer server;
  SetCheckUrl(server.Url("/absent"));
  auto* c = StartController();
  ASSERT_TRUE(PumpUntil([&] { return CheckCompleted(); }));
  // The request did arrive, so it is the answer that counts as disconnected, not a failed
  // connection.
  EXPECT_EQ(server.requestCount(), 1);
  EXPECT_FALSE(c->InternetConnected());
}

TEST_F(GameControllerTest, ChecksNeverOverlapWhileOneIsUnanswered) {
  LoopbackHttpServer server;
  server.SetResponse("/check", 200, "ok");
  server.Hold();
  SetCheckUrl(server.Url("/check"));
  auto* c = StartController();
  ASSERT_TRUE(server.WaitForRequests(1));
  // Three whole intervals pass with the reply held back. A timer counting from the start of a
  // check would have sent more requests by now.
  PassRealSeconds(180);
  EXPECT_EQ(server.requestCount(), 1);
  EXPECT_FALSE(c->InternetConnected());

  server.Release();
  ASSERT_TRUE(PumpUntil([&] { return c->InternetConnected(); }));
  PassRealSeconds(59);
  EXPECT_EQ(server.requestCount(), 1) << "the next check counts from the completion";
  PassRealSeconds(1);
  EXPECT_TRUE(server.WaitForRequests(2));
  EXPECT_EQ(server.maxInFlight(), 1);
}

TEST_F(GameControllerTest, EmptyAddressFailsAtOnceAndIsRescheduled) {
  auto* c = StartController();
  // One more frame is enough: with no address there is no reply to wait for, so no pumping is
  // needed.
  Step();
  EXPECT_FALSE(c->InternetConnected());
  EXPECT_TRUE(CheckCompleted());
}

TEST_F(GameControllerTest, ChecksWithNoAddressRepeatEveryMinuteAllocatingNothing) {
  auto* c = StartController();
  PassRealSeconds(61);  // a first repeat: whatever the checks keep is made by then
  long allocations = 0;
  {
    testsupport::AllocationCounter counter;
    // Covers three repeats, each of which fails and schedules the next.
    PassRealSeconds(180);
    allocations = counter.count();
  }
  EXPECT_EQ(allocations, 0);
  EXPECT_FALSE(c->InternetConnected());

  // Still repeating: the next one reaches a server.
  LoopbackHttpServer live;
  live.SetResponse("/check", 200, "ok");
  SetCheckUrl(live.Url("/check"));
  // Without this, a count of 0 could also mean that the checks had simply stopped.
  PassRealSeconds(60);
  EXPECT_TRUE(live.WaitForRequests(1));
  EXPECT_TRUE(PumpUntil([&] { return c->InternetConnected(); }));
}

TEST_F(GameControllerTest, AControllerDestroyedDuringTheWaitIsNeverCheckedAgain) {
  auto* c = StartController();
  Step();
  // Makes sure that a wait is under way, since destroying the controller before one began would
  // prove nothing.
  ASSERT_TRUE(CheckCompleted());
  LoopbackHttpServer live;
  live.SetResponse("/check", 200, "ok");
  SetCheckUrl(live.Url("/check"));
  c->sceneObject().Destroy();
  // Two intervals, so a wait that outlived its controller would have reached the live server.
  PassRealSeconds(120);
  EXPECT_EQ(live.requestCount(), 0);
  EXPECT_EQ(TestController::Instance(), nullptr);
}
