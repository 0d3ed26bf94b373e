// Engine modules made on first use from inside another module's hook, as a setting changed by
// a click during input polling does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/EngineModule.h"

namespace {

int g_polls = 0;

template <int N>
class Filler : public engine::EngineModule {
 public:
  void PollInput() override { ++g_polls; }
};

// Its first input poll creates enough modules to make the engine's list grow.
class Spawner : public engine::EngineModule {
 public:
  void PollInput() override {
    if (spawned) return;
    spawned = true;
    auto& e = engine::Engine::Current();
    e.GetOrAddModule<Filler<1>>();
    e.GetOrAddModule<Filler<2>>();
    e.GetOrAddModule<Filler<3>>();
    e.GetOrAddModule<Filler<4>>();
    e.GetOrAddModule<Filler<5>>();
  }
  bool spawned = false;
};

class ModuleTest : public testsupport::EngineTest {};

std::vector<std::string>* g_heard = nullptr;

// Has the hooks of the phases its name lists (p, f, a, r, e); the others stay the base's.
template <char... Phases>
class Hears : public engine::EngineModule {
 public:
  static constexpr bool Has(char p) { return ((p == Phases) || ...); }
  void PollInput() override {
    Hear('p', [this] { EngineModule::PollInput(); });
  }
  void FixedStep(float dt) override {
    Hear('f', [this, dt] { EngineModule::FixedStep(dt); });
  }
  void AfterFrame() override {
    Hear('a', [this] { EngineModule::AfterFrame(); });
  }
  void Render() override {
    Hear('r', [this] { EngineModule::Render(); });
  }
  void EndFrame() override {
    Hear('e', [this] { EngineModule::EndFrame(); });
  }
  std::string name;
  bool leaveOnPoll = false;  // removes itself from the engine in its input hook

 private:
  template <class Base>
  void Hear(char phase, Base base) {
    if (!Has(phase)) return base();  // as if not overridden
    if (g_heard) g_heard->push_back(name + "." + phase);
    if (phase == 'p' && leaveOnPoll) engine::Engine::Current().RemoveModule(this);
  }
};

}  // namespace

TEST_F(ModuleTest, ModuleMadeInsideAnotherModulesHookJoinsSafely) {
  g_polls = 0;
  engine().GetOrAddModule<Spawner>();
  engine().GetOrAddModule<Filler<0>>();  // stands after the spawner in the list
  Step(2);
  EXPECT_EQ(engine().FindModule<Filler<5>>() != nullptr, true);
  EXPECT_GE(g_polls, 2 + 5);
}

// A module without a phase's hook leaves that phase after its first frame, and the others keep
// their order in it; one leaving from inside its hook does not make the next one miss its turn.
TEST_F(ModuleTest, EachPhaseCallsTheModulesWithItsHookInTheOrderTheyWereAdded) {
  std::vector<std::string> heard;
  g_heard = &heard;
  auto& a = engine().GetOrAddModule<Hears<'p', 'r'>>();
  auto& b = engine().GetOrAddModule<Hears<'f', 'a', 'e'>>();
  auto& c = engine().GetOrAddModule<Hears<'p', 'f', 'a', 'r', 'e'>>();
  a.name = "a";
  b.name = "b";
  c.name = "c";
  const std::vector<std::string> frame = {"a.p", "c.p", "b.f", "c.f", "b.a", "c.a", "a.r", "c.r", "b.e", "c.e"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    heard.clear();
    Step(1, 1.0f / 50.0f);  // one fixed step
    EXPECT_EQ(heard, frame);
  }
  auto& leaving = engine().GetOrAddModule<Hears<'p'>>();
  auto& next = engine().GetOrAddModule<Hears<'p', 'p'>>();
  leaving.name = "l";
  leaving.leaveOnPoll = true;
  next.name = "n";
  const std::vector<std::string> rest = {"b.f", "c.f", "b.a", "c.a", "a.r", "c.r", "b.e", "c.e"};
  std::vector<std::string> expected = {"a.p", "c.p", "l.p", "n.p"};
  expected.insert(expected.end(), rest.begin(), rest.end());
  heard.clear();
  Step(1, 1.0f / 50.0f);
  EXPECT_EQ(heard, expected) << "the one after the leaving one still had its turn";
  expected = {"a.p", "c.p", "n.p"};
  expected.insert(expected.end(), rest.begin(), rest.end());
  heard.clear();
  Step(1, 1.0f / 50.0f);
  EXPECT_EQ(heard, expected);
  engine().AddModule(&leaving);
  leaving.leaveOnPoll = false;
  expected = {"a.p", "c.p", "n.p", "l.p"};
  expected.insert(expected.end(), rest.begin(), rest.end());
  heard.clear();
  Step(1, 1.0f / 50.0f);
  EXPECT_EQ(heard, expected) << "added again, at the end";
  g_heard = nullptr;
}

TEST(ModuleLookup, EachEngineFindsItsOwnModulesAndNoneOfAGoneOne) {
  for (int round = 0; round < 2; ++round) {
    engine::Engine e;
    EXPECT_EQ(e.FindModule<Filler<7>>(), nullptr) << "round " << round;
    auto& made = e.GetOrAddModule<Filler<7>>();
    EXPECT_EQ(e.FindModule<Filler<7>>(), &made);
    EXPECT_EQ(&e.GetOrAddModule<Filler<7>>(), &made);
    EXPECT_EQ(e.FindModule<Filler<8>>(), nullptr);
    e.Shutdown();
    EXPECT_EQ(e.FindModule<Filler<7>>(), nullptr) << "round " << round;
  }
}
