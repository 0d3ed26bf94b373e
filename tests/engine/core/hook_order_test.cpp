// The per-frame hooks reach live components in creation order, however they were switched on
// and off, and components with no such hook are left out without losing the others; each hook
// of the hook table runs under its own bit and name, in the table's order.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/FrameHook.h"

using engine::FrameHook;
using engine::SceneObject;

namespace engine {
void PrintTo(FrameHook hook, std::ostream* os) { *os << HookName(hook); }
}  // namespace engine

namespace {

std::vector<std::string>* g_calls = nullptr;

class Ticker : public engine::Component {
 public:
  explicit Ticker(std::string name) : name_(std::move(name)) {}
  void OnFixedStep() override { g_calls->push_back(name_ + ".fixed"); }
  void OnFrame() override { g_calls->push_back(name_ + ".frame"); }
  void OnAfterFrame() override { g_calls->push_back(name_ + ".after"); }

 private:
  std::string name_;
};

// Has no per-frame hook of its own.
class Quiet : public engine::Component {};

// Switches another component on during its own frame hook.
class Switcher : public engine::Component {
 public:
  engine::Component* target = nullptr;
  void OnFrame() override {
    if (target) target->SetEnabled(true);
    target = nullptr;
  }
};

std::vector<FrameHook>* g_hooks = nullptr;

void Heard(FrameHook hook, bool fail) {
  g_hooks->push_back(hook);
  if (fail) throw std::runtime_error("on purpose");
}

// Each has one per-frame hook of its own: the walks of the other two drop it at once.
class OnlyFixedStep : public engine::Component {
 public:
  bool fail = false;
  void OnFixedStep() override { Heard(FrameHook::FixedStep, fail); }
};
class OnlyFrame : public engine::Component {
 public:
  bool fail = false;
  void OnFrame() override { Heard(FrameHook::Frame, fail); }
};
class OnlyAfterFrame : public engine::Component {
 public:
  bool fail = false;
  void OnAfterFrame() override { Heard(FrameHook::AfterFrame, fail); }
};
class EveryHook : public engine::Component {
 public:
  void OnFixedStep() override { Heard(FrameHook::FixedStep, false); }
  void OnFrame() override { Heard(FrameHook::Frame, false); }
  void OnAfterFrame() override { Heard(FrameHook::AfterFrame, false); }
};

// Inherits its one hook from the class above.
class InheritsFrame : public OnlyFrame {};

// Has a frame hook, and gives it up when told, from inside it.
class GivesUp : public engine::Component {
 public:
  bool giveUp = false;
  void OnFrame() override {
    g_calls->push_back("gives.frame");
    if (giveUp) Component::OnFrame();
  }
};

// The hooks a class has are read from the class itself: those it or a class above it overrides.
static_assert(engine::detail::FrameHooksOf<Quiet>() == 0);
static_assert(engine::detail::FrameHooksOf<OnlyFixedStep>() == engine::HookBit(FrameHook::FixedStep));
static_assert(engine::detail::FrameHooksOf<OnlyFrame>() == engine::HookBit(FrameHook::Frame));
static_assert(engine::detail::FrameHooksOf<InheritsFrame>() == engine::HookBit(FrameHook::Frame));
static_assert(engine::detail::FrameHooksOf<OnlyAfterFrame>() == engine::HookBit(FrameHook::AfterFrame));
static_assert(engine::detail::FrameHooksOf<EveryHook>() == engine::AllFrameHookBits());

class HookOrder : public testsupport::EngineTest {
 protected:
  HookOrder() {
    g_calls = &calls;
    g_hooks = &hooks;
  }
  ~HookOrder() override {
    g_calls = nullptr;
    g_hooks = nullptr;
  }
  // One frame holding exactly one fixed step, and what it called.
  std::vector<std::string> Frame() {
    calls.clear();
    Step(1, 1.0f / 50.0f);
    return calls;
  }
  std::vector<std::string> calls;
  std::vector<FrameHook> hooks;
};

}  // namespace

TEST_F(HookOrder, LiveComponentsGetEachHookInCreationOrderWhateverOrderTheyWereSwitchedOnIn) {
  auto* o = SceneObject::Create("o");
  o->AddComponent<Quiet>();
  auto* a = o->AddComponent<Ticker>("a");
  o->AddComponent<Quiet>();
  o->AddComponent<Ticker>("b");
  auto* c = o->AddComponent<Ticker>("c");
  Frame();
  const std::vector<std::string> all = {"a.fixed", "b.fixed", "c.fixed", "a.frame", "b.frame",
                                        "c.frame", "a.after", "b.after", "c.after"};
  EXPECT_EQ(Frame(), all) << "the quiet ones left out, the others kept";

  c->SetEnabled(false);
  a->SetEnabled(false);
  EXPECT_EQ(Frame(), (std::vector<std::string>{"b.fixed", "b.frame", "b.after"}));
  c->SetEnabled(true);
  a->SetEnabled(true);
  EXPECT_EQ(Frame(), all) << "switched back on in reverse, called in creation order";

  o->SetActive(false);
  EXPECT_TRUE(Frame().empty());
  o->SetActive(true);
  EXPECT_EQ(Frame(), all);
}

TEST_F(HookOrder, AComponentSwitchedOnDuringAFrameStartsInTheNextOne) {
  auto* o = SceneObject::Create("o");
  auto* switcher = o->AddComponent<Switcher>();
  auto* late = o->AddComponent<Ticker>("late");
  late->SetEnabled(false);
  Frame();
  switcher->target = late;
  EXPECT_TRUE(Frame().empty()) << "not started in the frame it was switched on in";
  EXPECT_EQ(Frame(), (std::vector<std::string>{"late.frame", "late.after"})) << "started after the fixed steps";
  EXPECT_EQ(Frame(), (std::vector<std::string>{"late.fixed", "late.frame", "late.after"}));
}

// The first-frame pass goes once through the components in creation order: one switched on by
// a first-frame hook after its place starts in the same pass, one before its place the next
// frame, and neither gets a per-frame hook before its first frame.
TEST_F(HookOrder, FirstFrameHooksSwitchingOthersOnStartThemInThisPassOrTheNext) {
  struct Starter : engine::Component {
    std::string name;
    std::vector<engine::Component*> targets;
    void OnFirstFrame() override {
      g_calls->push_back(name + ".first");
      for (engine::Component* t : targets) t->SetEnabled(true);
    }
    void OnFrame() override { g_calls->push_back(name + ".frame"); }
  };
  auto* o = SceneObject::Create("o");
  auto* before = o->AddComponent<Starter>();
  auto* switcher = o->AddComponent<Starter>();
  auto* after = o->AddComponent<Starter>();
  before->name = "before";
  switcher->name = "switcher";
  after->name = "after";
  before->SetEnabled(false);
  after->SetEnabled(false);
  switcher->targets = {after, before};
  EXPECT_EQ(Frame(), (std::vector<std::string>{"switcher.first", "after.first", "switcher.frame", "after.frame"}));
  EXPECT_EQ(Frame(), (std::vector<std::string>{"before.first", "before.frame", "switcher.frame", "after.frame"}));
}

// The base body, called from the override, takes the component off that walk for good: switched
// off and on, or resting and woken, it does not come back to it; the others keep their places.
TEST_F(HookOrder, AComponentGivingUpAHookFromItsOverrideIsNeverCalledForItAgain) {
  auto* o = SceneObject::Create("o");
  auto* gives = o->AddComponent<GivesUp>();
  o->AddComponent<Ticker>("b");
  Frame();
  EXPECT_EQ(Frame(), (std::vector<std::string>{"b.fixed", "gives.frame", "b.frame", "b.after"}));
  gives->giveUp = true;
  EXPECT_EQ(Frame(), (std::vector<std::string>{"b.fixed", "gives.frame", "b.frame", "b.after"}));
  const std::vector<std::string> without = {"b.fixed", "b.frame", "b.after"};
  EXPECT_EQ(Frame(), without);
  gives->SetEnabled(false);
  gives->SetEnabled(true);
  EXPECT_EQ(Frame(), without) << "switched off and on";
  gives->SetResting(true);
  gives->SetResting(false);
  EXPECT_EQ(Frame(), without) << "rested and woken";
}

TEST_F(HookOrder, ADestroyedComponentGetsNoHookAndTheRestKeepTheirOrder) {
  auto* o = SceneObject::Create("o");
  auto* a = o->AddComponent<Ticker>("a");
  o->AddComponent<Ticker>("b");
  Frame();
  a->Destroy();
  Frame();  // the end of this frame removes it
  EXPECT_EQ(Frame(), (std::vector<std::string>{"b.fixed", "b.frame", "b.after"}));
}

TEST_F(HookOrder, EachHookOfTheTableRunsInTheTablesOrderUnderItsOwnBitAndName) {
  auto* every = SceneObject::Create("every")->AddComponent<EveryHook>();
  Frame();  // its first frame has its fixed step before OnFirstFrame
  hooks.clear();
  Frame();
  std::vector<FrameHook> tableOrder;
  for (const engine::FrameHookInfo& h : engine::kFrameHooks) tableOrder.push_back(h.hook);
  EXPECT_EQ(hooks, tableOrder) << "the table lists the hooks in the order a frame runs them";
  every->sceneObject().Destroy();
  Frame();

  struct Case {
    FrameHook hook;
    std::function<bool*(SceneObject&)> add;  // returns the component's failure switch
  };
  const Case cases[] = {
      {FrameHook::FixedStep, [](SceneObject& o) { return &o.AddComponent<OnlyFixedStep>()->fail; }},
      {FrameHook::Frame, [](SceneObject& o) { return &o.AddComponent<OnlyFrame>()->fail; }},
      {FrameHook::AfterFrame, [](SceneObject& o) { return &o.AddComponent<OnlyAfterFrame>()->fail; }},
  };
  ASSERT_EQ(std::size(cases), engine::kFrameHookCount);
  for (const Case& k : cases) {
    const std::string name = engine::HookName(k.hook);
    SCOPED_TRACE(name);
    SceneObject* o = SceneObject::Create("only " + name);
    bool* fail = k.add(*o);
    Frame();
    hooks.clear();
    Frame();
    Frame();
    EXPECT_EQ(hooks, (std::vector<FrameHook>{k.hook, k.hook})) << "kept on its own hook's list, off the others";
    testsupport::LogRecorder log;
    *fail = true;
    Frame();
    EXPECT_TRUE(log.Contains(name + " of only " + name + " failed: on purpose")) << "logged under the table's name";
    o->Destroy();
    Frame();
  }
}
