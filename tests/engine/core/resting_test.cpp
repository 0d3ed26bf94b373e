// A resting component is passed over by the per-frame walks as if each of its hooks returned at
// once: woken or put to rest in the middle of a walk, it is reached exactly when a hook testing
// the same state would have acted; switching, first frames, destruction and the end-of-frame
// compaction keep its place in creation order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Routine.h"

using engine::SceneObject;

namespace {

std::vector<std::string>* g_calls = nullptr;

// Also heard as the fixture's engine shuts down, after the test let go of its list.
void Heard(const std::string& call) {
  if (g_calls) g_calls->push_back(call);
}

class Ticker : public engine::Component {
 public:
  explicit Ticker(std::string name) : name_(std::move(name)) {}
  void OnFirstFrame() override { Heard(name_ + ".first"); }
  void OnFixedStep() override { Heard(name_ + ".fixed"); }
  void OnFrame() override { Heard(name_ + ".frame"); }
  void OnAfterFrame() override { Heard(name_ + ".after"); }
  void OnDisabled() override { Heard(name_ + ".disabled"); }
  void OnEnabled() override { Heard(name_ + ".enabled"); }

 private:
  std::string name_;
};

// Sets another component's rest from its own OnFrame, once armed.
class Switch : public engine::Component {
 public:
  engine::Component* target = nullptr;
  bool armed = false;
  bool rest = false;
  void OnFrame() override {
    if (armed && target) target->SetResting(rest);
    armed = false;
  }
};

class Resting : public testsupport::EngineTest {
 protected:
  Resting() { g_calls = &calls; }
  ~Resting() override { g_calls = nullptr; }
  // One frame holding exactly one fixed step, and what it called.
  std::vector<std::string> Frame() {
    calls.clear();
    Step(1, 1.0f / 50.0f);
    return calls;
  }
  std::vector<std::string> calls;
};

const std::vector<std::string> kBoth = {"a.fixed", "b.fixed", "a.frame", "b.frame", "a.after", "b.after"};
const std::vector<std::string> kOnlyB = {"b.fixed", "b.frame", "b.after"};
const std::vector<std::string> kAll = {"t.fixed", "t.frame", "t.after"};

engine::Routine CountFrames(int* frames) {
  for (;;) {
    ++*frames;
    co_await engine::NextFrame{};
  }
}

}  // namespace

TEST_F(Resting, ARestingComponentGetsNoPerFrameHookButStaysEnabledWithItsRoutinesAndComesBackInOrder) {
  auto* o = SceneObject::Create("o");
  auto* a = o->AddComponent<Ticker>("a");
  o->AddComponent<Ticker>("b");
  int frames = 0;
  a->StartRoutine(CountFrames(&frames));
  Frame();
  a->SetResting(true);
  EXPECT_TRUE(a->resting());
  const int before = frames;
  EXPECT_EQ(Frame(), kOnlyB);
  EXPECT_EQ(Frame(), kOnlyB) << "still resting after the end of the frame tidied the lists";
  EXPECT_TRUE(a->isActiveAndEnabled());
  EXPECT_EQ(frames, before + 2) << "its routines go on";
  a->SetResting(false);
  EXPECT_EQ(Frame(), kBoth) << "back in its place";
}

// The walk reaches the woken component if it has not passed its place, and passes over one put
// to rest before its place: as a hook that tested the state would.
TEST_F(Resting, SwitchedDuringAWalkItIsReachedExactlyWhenAHookTestingTheStateWouldAct) {
  struct Case {
    const char* name;
    bool switchFirst;  // the switch runs before the target in the walk
    bool rest;         // puts it to rest, else wakes it
    std::vector<std::string> frame;
  };
  const Case cases[] = {
      {"woken before its place", true, false, {"t.frame", "t.after"}},
      {"woken after its place", false, false, {"t.after"}},
      {"rested before its place", true, true, {"t.fixed"}},
      {"rested after its place", false, true, {"t.fixed", "t.frame"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Switch* sw = nullptr;
    if (k.switchFirst) sw = SceneObject::Create("switch")->AddComponent<Switch>();
    auto* t = SceneObject::Create("target")->AddComponent<Ticker>("t");
    if (!sw) sw = SceneObject::Create("switch")->AddComponent<Switch>();
    Frame();
    t->SetResting(!k.rest);
    Frame();
    sw->target = t;
    sw->rest = k.rest;
    sw->armed = true;
    EXPECT_EQ(Frame(), k.frame);
    const std::vector<std::string> next = k.rest ? std::vector<std::string>{} : kAll;
    EXPECT_EQ(Frame(), next);
    sw->sceneObject().DestroyNow();
    t->sceneObject().DestroyNow();
    Frame();
  }
}

TEST_F(Resting, RestingFromTheStartItHasItsFirstFrameAndNothingMoreUntilWoken) {
  auto* a = SceneObject::Create("o")->AddComponent<Ticker>("a");
  a->SetResting(true);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"a.first"}));
  EXPECT_TRUE(Frame().empty());
  a->SetResting(false);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"a.fixed", "a.frame", "a.after"}));
}

TEST_F(Resting, SwitchedOffAndOnOrMovedPastWhileRestingItKeepsRestingAndAnotherLeavingLosesItNothing) {
  auto* o = SceneObject::Create("o");
  auto* a = o->AddComponent<Ticker>("a");
  auto* b = o->AddComponent<Ticker>("b");
  o->AddComponent<Ticker>("c");
  Frame();
  b->SetResting(true);
  b->SetEnabled(false);
  b->SetEnabled(true);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"a.fixed", "c.fixed", "a.frame", "c.frame", "a.after", "c.after"}));
  a->DestroyNow();  // its entries go at the end of the frame, around the resting ones
  Frame();
  EXPECT_EQ(Frame(), (std::vector<std::string>{"c.fixed", "c.frame", "c.after"}));
  b->SetResting(false);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"b.fixed", "c.fixed", "b.frame", "c.frame", "b.after", "c.after"}));

  b->SetResting(true);
  o->SetActive(false);
  o->SetActive(true);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"c.fixed", "c.frame", "c.after"})) << "reactivated, still resting";
  b->SetResting(false);
  b->SetResting(true);
  b->SetResting(false);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"b.fixed", "c.fixed", "b.frame", "c.frame", "b.after", "c.after"}));
}

TEST_F(Resting, DestroyedWhileRestingItIsGoneFromTheWalksForGood) {
  auto* o = SceneObject::Create("o");
  auto* a = o->AddComponent<Ticker>("a");
  o->AddComponent<Ticker>("b");
  Frame();
  a->SetResting(true);
  a->Destroy();
  std::vector<std::string> destroyed = kOnlyB;
  destroyed.push_back("a.disabled");  // at the end of the frame
  EXPECT_EQ(Frame(), destroyed);
  EXPECT_EQ(Frame(), kOnlyB);
}
