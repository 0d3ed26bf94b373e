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

// Tests coroutines that run on a component and advance with the frames. Host is an empty component
// that gives them an owner, and the small routines write a line to a log at each step, so the log
// shows how far a routine got. StartRoutine runs the first step before it returns; Step then
// drives the rest. Tests of endings act on the owner or the handle, then step more frames than the
// routine needs, so that one still alive would give itself away in the log.
class Host : public engine::Component {};

class Routines : public EngineTest {
 protected:
  Host* host = SceneObject::Create("host")->AddComponent<Host>();
  std::vector<std::string> log;
};

// Three entries take the start and two frames, a pattern many tests below rely on to tell an ended
// routine from a running one.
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
  // The child's first step runs inside this await, so "child start" is logged before the parent's
  // StartRoutine returns.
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
  // The handle stops reporting a running routine in the same frame in which the body reaches its
  // end.
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(Routines, ScaledSecondsFreezeAtTimeScaleZeroWhileRealSecondsGoOn) {
  host->StartRoutine(AfterScaled(log, 0.5f));
  host->StartRoutine(AfterReal(log, 0.5f));
  engine().SetTimeScale(0);
  // Thirty frames are one real second, twice the real wait, while the scaled clock stands still.
  Step(30);
  EXPECT_EQ(log, (std::vector<std::string>{"real"}));
  engine().SetTimeScale(1);
  // Fourteen frames give about 0.467 s of scaled time, just short of the 0.5 s asked for.
  Step(14);
  EXPECT_EQ(log.size(), 1u);
  Step(1);  // 15 frames of 1/30 s: exactly 0.5 s of scaled time
  EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(Routines, ARoutineAwaitingAnotherResumesWhenTheChildEnds) {
  host->StartRoutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  Step();
  // The child's end and the parent's next line fall in the same frame; the parent does not lose a
  // frame by waiting.
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(Routines, EndWhenTheComponentIsDestroyedOrTheObjectDeactivatedButNotWhenDisabled) {
  // `act` is applied after the first step, and `ends` says whether the routine must be over as
  // soon as it returns.
  struct Case {
    const char* name;
    void (*act)(Host*);
    bool ends;
  } cases[] = {
      {"disabled", [](Host* h) { h->SetEnabled(false); }, false},
      {"deactivated", [](Host* h) { h->sceneObject().SetActive(false); }, true},
      {"disabled, then deactivated",
       [](Host* h) {
         h->SetEnabled(false);
         h->sceneObject().SetActive(false);
       },
       true},
      {"parent deactivated",
       [](Host* h) {
         auto* parent = SceneObject::Create("parent");
         // The host's own object is never switched off here; it becomes inactive only through its
         // new parent.
         h->transform().SetParent(&parent->transform());
         parent->SetActive(false);
       },
       true},
      {"destroyed", [](Host* h) { h->sceneObject().DestroyNow(); }, true},
      {"component destroyed", [](Host* h) { h->DestroyNow(); }, true},
      {"disabled, then destroyed",
       [](Host* h) {
         h->SetEnabled(false);
         h->DestroyNow();
       },
       true},
      {"stopped", [](Host* h) { h->StopAllRoutines(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* o = SceneObject::Create("h");
    auto* h = o->AddComponent<Host>();
    // Some actions destroy the host, so this handle decides below whether `h` may still be used.
    engine::Handle<Host> alive(h);
    std::vector<std::string> out;
    auto r = h->StartRoutine(Steps(out));
    c.act(h);
    EXPECT_EQ(r.IsRunning(), !c.ends);
    if (alive) {
      // Switching everything back on shows that an ended routine is not merely suspended and does
      // not pick up again.
      h->SetEnabled(true);
      h->sceneObject().SetActive(true);
    }
    // One frame more than Steps needs, so a surviving routine has time to log all three entries.
    Step(3);
    const std::vector<std::string> ended{"first"}, ranOn{"first", "second", "third"};
    EXPECT_EQ(out, c.ends ? ended : ranOn);
  }
}

TEST_F(Routines, ADisabledComponentsRoutineRunsOnAndMayAwaitChildren) {
  auto* p = host;
  // The host and log come in as parameters because those are kept in the coroutine's frame,
  // whereas a lambda's captures stay in the lambda object.
  auto body = [](Host* h, std::vector<std::string>& out) -> Routine {
    // The owner is disabled before the child is awaited, so the child must start although
    // StartRoutine on a disabled component would do nothing.
    h->SetEnabled(false);
    co_await Child(out);
    out.push_back("after child");
  };
  auto r = host->StartRoutine(body(p, log));
  EXPECT_TRUE(r.IsRunning());
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"child start", "child end", "after child"}));
}

TEST_F(Routines, NothingStartsOnAnInactiveComponent) {
  host->SetEnabled(false);
  auto h = host->StartRoutine(Steps(log));
  // The caller still gets a handle, but one that is not running, and the body has not taken even
  // its first step.
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.empty());
}

TEST_F(Routines, ARoutineStartedFromARoutineRunsOnItsOwn) {
  auto starter = [](Host* h, std::vector<std::string>& out) -> Routine {
    // The inner routine takes its first step inside this call, hence "first" before "starter
    // done". It is not awaited, so it goes on after the starter has returned.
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
  // End of frame comes after the condition check, so both waits finish in one frame.
  EXPECT_EQ(log, (std::vector<std::string>{"condition", "end of frame"}));
  Step();  // 1/30 s holds one fixed step of 0.02 s
  EXPECT_EQ(log.back(), "fixed");
}

TEST_F(Routines, ARoutineThatDeactivatesItsOwnObjectEndsCleanly) {
  auto selfStop = [](Host* h, std::vector<std::string>& out) -> Routine {
    out.push_back("before");
    // The routine is ended while its own code is running. The current step carries on to the next
    // co_await and is not resumed from there.
    h->sceneObject().SetActive(false);
    co_await engine::NextFrame{};
    out.push_back("after");
  };
  auto r = host->StartRoutine(selfStop(host, log));
  EXPECT_FALSE(r.IsRunning());
  // Reactivating the object does not revive the routine, so "after" stays out of the log.
  host->sceneObject().SetActive(true);
  Step(2);
  EXPECT_EQ(log, (std::vector<std::string>{"before"}));
}

// The condition outlives its own call even when that call ends the routine.
TEST_F(Routines, AConditionThatEndsItsOwnRoutineFinishesItsCallFirst) {
  using Ending = void (*)(Host&);
  const Ending endings[] = {
      [](Host& h) { h.StopAllRoutines(); },
      [](Host& h) { h.sceneObject().SetActive(false); },
      [](Host& h) { h.sceneObject().DestroyNow(); },
  };
  for (Ending end : endings) {
    Host* h = SceneObject::Create("ending")->AddComponent<Host>();
    std::vector<std::string> out;
    auto waiter = [](Host* self, Ending e, std::vector<std::string>& o) -> Routine {
      auto note = std::make_shared<std::string>("asked after the routine ended");
      // The condition reads its captured `note` after ending the routine that holds it. Were the
      // condition destroyed in the middle of the call, that read would touch freed memory.
      engine::WaitUntil ends{[self, e, note, &o] {
        e(*self);
        o.push_back(*note);
        // The condition reports true, yet the routine must not resume, because it ended during the
        // call.
        return true;
      }};
      co_await ends;
      o.push_back("resumed");
    };
    auto r = h->StartRoutine(waiter(h, end, out));
    Step(2);
    EXPECT_FALSE(r.IsRunning());
    // A single entry after two frames also shows that the condition is not asked again.
    EXPECT_EQ(out, (std::vector<std::string>{"asked after the routine ended"}));
  }
}

TEST_F(Routines, FrameTimeIsCappedButRealTimeIsNot) {
  Step(1, 2.0f);
  // The frame lasted 2 s, but the scaled step is limited to a third of a second; the unscaled
  // value keeps the full length.
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(engine::Time::unscaledDeltaTime(), 2.0f);
  engine().SetTimeScale(0.5f);
  Step(1, kFrame30);
  // Below the cap only the scale matters: 1/30 s at 0.5 gives 1/60 s.
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), kFrame30 * 0.5f);
  EXPECT_EQ(engine::Time::frameCount(), 2);
}

TEST_F(Routines, ARoutineMayStartFromTheCreationHook) {
  struct Early : engine::Component {
    std::vector<std::string>* out;
    explicit Early(std::vector<std::string>* o) : out(o) {}
    // `out` is set by the constructor, which has finished by the time this hook runs, so the first
    // step can already log.
    void OnCreated() override { StartRoutine(Steps(*out)); }
  };
  SceneObject::Create("early")->AddComponent<Early>(&log);
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Routines, ANegativeOrNaNTimeScaleOrFrameTimeLeavesTheClockUsable) {
  host->StartRoutine(AfterScaled(log, 0.1f));
  engine().SetTimeScale(std::nanf(""));
  // A NaN scale is read back as zero, which also keeps time still during the next two steps.
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Step(1, std::nanf(""));
  Step(1, -1.0f);
  EXPECT_EQ(engine::Time::time(), 0.0);
  engine().SetTimeScale(1);
  // Three frames of 1/30 s make up the 0.1 s wait. A NaN let into the clock would stay in every
  // later sum and the wait could not be met.
  Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"scaled"}));
}

namespace {

using Ending = void (*)(Host&, engine::RoutineHandle&);

// The child's first step ends its parent; the parent must not take one more step.
Routine EndingChild(Host& h, engine::RoutineHandle& parent, Ending end, std::vector<std::string>& out) {
  out.push_back("child start");
  // This runs inside the parent's co_await, so the parent is ended while it is still in the act of
  // starting its child.
  end(h, parent);
  co_await engine::NextFrame{};
  out.push_back("child end");
}

Routine AwaitingParent(Host& h, engine::RoutineHandle& self, Ending end, std::vector<std::string>& out) {
  co_await engine::NextFrame{};  // so that `self` is set
  out.push_back("parent start");
  co_await EndingChild(h, self, end, out);
  out.push_back("parent after child");
}

Routine LongChild(std::vector<std::string>& out) {
  out.push_back("child start");
  for (int i = 0; i < 5; ++i) co_await engine::NextFrame{};
  out.push_back("child end");
}

Routine LongParent(std::vector<std::string>& out) {
  co_await LongChild(out);
  out.push_back("parent after child");
}

}  // namespace

TEST_F(Routines, AChildThatEndsItsParentAtOnceLetsTheParentTakeNoFurtherStep) {
  struct Case {
    const char* name;
    Ending end;
    bool objectGoes;
  } cases[] = {
      {"destroys the object", [](Host& h, engine::RoutineHandle&) { h.sceneObject().DestroyNow(); }, true},
      {"destroys the component", [](Host& h, engine::RoutineHandle&) { h.DestroyNow(); }, true},
      {"deactivates the object", [](Host& h, engine::RoutineHandle&) { h.sceneObject().SetActive(false); }, false},
      {"stops every routine", [](Host& h, engine::RoutineHandle&) { h.StopAllRoutines(); }, false},
      {"stops the parent", [](Host&, engine::RoutineHandle& parent) { parent.Stop(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* h = SceneObject::Create("owner")->AddComponent<Host>();
    std::vector<std::string> out;
    engine::RoutineHandle parent;
    // The first step runs before StartRoutine returns, when `parent` is not yet assigned. The
    // routine takes the handle by reference and waits a frame, so that Stop later acts on the real
    // one.
    parent = h->StartRoutine(AwaitingParent(*h, parent, c.end, out));
    Step();
    EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start"}));
    EXPECT_FALSE(parent.IsRunning());
    // Only the cases that keep the object may touch `h` again; reactivating it would expose a
    // routine that was merely suspended.
    if (!c.objectGoes) h->sceneObject().SetActive(true);
    Step(3);
    EXPECT_EQ(out, (std::vector<std::string>{"parent start", "child start"})) << "the child ends with its parent";
    // The fixture's own host has started nothing, so zero means that both the parent and the child
    // are gone.
    EXPECT_EQ(engine().runningRoutineCount(), 0u);
  }
}

TEST_F(Routines, StoppingAParentEndsTheChildItAwaits) {
  auto parent = host->StartRoutine(LongParent(log));
  // After two frames the child is at the third of its five waits; the ten frames below would be
  // ample for it to finish.
  Step(2);
  parent.Stop();
  EXPECT_FALSE(parent.IsRunning());
  EXPECT_EQ(engine().runningRoutineCount(), 0u);
  Step(10);
  EXPECT_EQ(log, (std::vector<std::string>{"child start"}));
}

// Every routine waiting on one target resumes in the frame and phase in which it ends, however
// many wait and wherever the target stands in the running order.
TEST_F(Routines, EveryWaiterOnARoutineResumesWhenItEnds) {
  // The target ends in the end-of-frame phase of the first stepped frame, after the ordinary
  // routine steps of that frame.
  auto target = [](std::vector<std::string>& out) -> Routine {
    co_await engine::NextFrame{};
    co_await engine::EndOfFrame{};
    out.push_back("target end");
  };
  auto waiter = [](engine::RoutineHandle* awaited, const char* name, std::vector<std::string>& out,
                   std::vector<int64_t>& frames) -> Routine {
    // The handle is read in the waiter's first step, so this routine must be started after `t` has
    // been assigned.
    engine::WaitRoutine ended{*awaited};
    co_await ended;
    out.push_back(name);
    frames.push_back(engine::Time::frameCount());
  };
  engine::RoutineHandle t;
  std::vector<int64_t> frames;
  auto* early = SceneObject::Create("early")->AddComponent<Host>();
  // Waiters started before the target: they await it from their second step on.
  auto lateStart = [](engine::RoutineHandle* awaited, std::vector<std::string>& out,
                      std::vector<int64_t>& frames) -> Routine {
    co_await engine::NextFrame{};
    co_await engine::WaitRoutine{*awaited};  // a temporary operand works as well as a named one
    out.push_back("waiter 0");
    frames.push_back(engine::Time::frameCount());
  };
  // This waiter starts ahead of the target and the other two after it, which covers both sides of
  // the running order.
  early->StartRoutine(lateStart(&t, log, frames));
  t = host->StartRoutine(target(log));
  host->StartRoutine(waiter(&t, "waiter 1", log, frames));
  host->StartRoutine(waiter(&t, "waiter 2", log, frames));
  Step(3);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0], "target end");
  // Three frames were stepped, so a waiter that resumed a frame late would show up here as 2.
  EXPECT_EQ(frames, (std::vector<int64_t>{1, 1, 1}));
}
