// Frame routines: first step at once, every kind of wait, and the ways a routine ends.
#include <gtest/gtest.h>

#include <memory>
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Time.h"

using engine::Routine;
using engine::SceneObject;
using testsupport::EngineTest;
using testsupport::kFrame30;

namespace {

class Host : public engine::Component {};

class Routines : public EngineTest {
 protected:
  Host* host = SceneObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> log;
};

Routine Steps(std::vector<std::string>& log) {
  log.push_back("first");
  co_await engine::NextFrame{};
  log.push_back("second");
  co_await engine::NextFrame{};
  log.push_back("third");
}

Routine AfterScaled(std::vector<std::string>& log, float s) {
  co_await engine::WaitSeconds{s};
  log.push_back("scaled");
}

Routine AfterReal(std::vector<std::string>& log, float s) {
  co_await engine::WaitRealSeconds{s};
  log.push_back("real");
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child start");
  co_await engine::NextFrame{};
  log.push_back("child end");
}

Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent start");
  co_await Child(log);
  log.push_back("parent end");
}

}  // namespace

TEST_F(Routines, FirstStepRunsInsideStartThenOneStepPerFrame) {
  auto h = host->StartRoutine(Steps(log));
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(h.IsRunning());
  Step();
  EXPECT_EQ(log.back(), "second");
  Step();
  EXPECT_EQ(log.back(), "third");
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, ScaledSecondsFreezeAtTimeScaleZeroWhileRealSecondsGoOn) {
  host->StartRoutine(AfterScaled(log, 0.5f));
  host->StartRoutine(AfterReal(log, 0.5f));
  engine().SetTimeScale(0);
  Step(30);
  EXPECT_EQ(log, (std::vector<std::string>{"real"}));
  engine().SetTimeScale(1);
  Step(14);
  EXPECT_EQ(log.size(), 1u);
  Step(1);  // 15 frames of 1/30 s: exactly 0.5 s of scaled time
  EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(Routines, ARoutineAwaitingAnotherResumesWhenTheChildEnds) {
  host->StartRoutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(Routines, EndWhenTheComponentIsDisabledOrDestroyedOrTheObjectDeactivated) {
  struct Case {
    const char* name;
    void (*stop)(Host*);
  } cases[] = {
      {"disabled", [](Host* h) { h->SetEnabled(false); }},
      {"deactivated", [](Host* h) { h->sceneObject().SetActive(false); }},
      {"destroyed", [](Host* h) { h->sceneObject().DestroyNow(); }},
      {"stopped", [](Host* h) { h->StopAllRoutines(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* h = SceneObject::Create("h")->AddComponent<Host>();
    std::vector<std::string> out;
    auto r = h->StartRoutine(Steps(out));
    c.stop(h);
    EXPECT_FALSE(r.IsRunning());
    if (h->sceneObject().IsAlive()) {
      h->SetEnabled(true);
      h->sceneObject().SetActive(true);
    }
    Step(3);
    EXPECT_EQ(out, (std::vector<std::string>{"first"}));
  }
}

TEST_F(Routines, NothingStartsOnAnInactiveComponent) {
  host->SetEnabled(false);
  auto h = host->StartRoutine(Steps(log));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.empty());
}

TEST_F(Routines, ARoutineStartedFromARoutineRunsOnItsOwn) {
  auto starter = [](Host* h, std::vector<std::string>& out) -> Routine {
    h->StartRoutine(Steps(out));
    out.push_back("starter done");
    co_return;
  };
  host->StartRoutine(starter(host, log));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "starter done"}));
  Step(2);
  EXPECT_EQ(log.back(), "third");
}

TEST_F(Routines, ConditionEndOfFrameAndFixedStepWaits) {
  bool flag = false;
  auto waiter = [](bool& f, std::vector<std::string>& out) -> Routine {
    co_await engine::WaitUntil{[&f] { return f; }};
    out.push_back("condition");
    co_await engine::EndOfFrame{};
    out.push_back("end of frame");
    co_await engine::NextFixedStep{};
    out.push_back("fixed");
  };
  host->StartRoutine(waiter(flag, log));
  Step(3);
  EXPECT_TRUE(log.empty());
  flag = true;
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"condition", "end of frame"}));
  Step();  // 1/30 s holds one fixed step of 0.02 s
  EXPECT_EQ(log.back(), "fixed");
}

TEST_F(Routines, ARoutineThatDisablesItsOwnComponentEndsCleanly) {
  auto selfStop = [](Host* h, std::vector<std::string>& out) -> Routine {
    out.push_back("before");
    h->SetEnabled(false);
    co_await engine::NextFrame{};
    out.push_back("after");
  };
  auto r = host->StartRoutine(selfStop(host, log));
  EXPECT_FALSE(r.IsRunning());
  Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"before"}));
}

// The condition outlives its own call even when that call ends the routine.
TEST_F(Routines, AConditionThatEndsItsOwnRoutineFinishesItsCallFirst) {
  using Ending = void (*)(Host&);
  const Ending endings[] = {
      [](Host& h) { h.SetEnabled(false); },
      [](Host& h) { h.StopAllRoutines(); },
      [](Host& h) { h.sceneObject().SetActive(false); },
      [](Host& h) { h.sceneObject().DestroyNow(); },
  };
  for (Ending end : endings) {
    Host* h = SceneObject::Create("ending")->AddComponent<Host>();
    std::vector<std::string> out;
    auto waiter = [](Host* self, Ending e, std::vector<std::string>& o) -> Routine {
      auto note = std::make_shared<std::string>("asked after the routine ended");
      engine::WaitUntil ends{[self, e, note, &o] {
        e(*self);
        o.push_back(*note);
        return true;
      }};
      co_await ends;
      o.push_back("resumed");
    };
    auto r = h->StartRoutine(waiter(h, end, out));
    Step(2);
    EXPECT_FALSE(r.IsRunning());
    EXPECT_EQ(out, (std::vector<std::string>{"asked after the routine ended"}));
  }
}

TEST_F(Routines, FrameTimeIsCappedButRealTimeIsNot) {
  Step(1, 2.0f);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 2.0f);
  engine().SetTimeScale(0.5f);
  Step(1, kFrame30);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), kFrame30 * 0.5f);
  EXPECT_EQ(engine::Time::frameCount(), 2);
}

TEST_F(Routines, ARoutineMayStartFromTheCreationHook) {
  struct Early : engine::Component {
    std::vector<std::string>* out;
    explicit Early(std::vector<std::string>* o) : out(o) {}
    void OnCreated() override { StartRoutine(Steps(*out)); }
  };
  SceneObject::Create("early")->AddComponent<Early>(&log);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Routines, ANegativeOrNaNTimeScaleOrFrameTimeLeavesTheClockUsable) {
  host->StartRoutine(AfterScaled(log, 0.1f));
  engine().SetTimeScale(std::nanf(""));
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Step(1, std::nanf(""));
  Step(1, -1.0f);
  EXPECT_EQ(engine::Time::time(), 0.0);
  engine().SetTimeScale(1);
  Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"scaled"}));
}
