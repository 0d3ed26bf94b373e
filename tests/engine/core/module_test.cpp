// Engine modules made on first use from inside another module's hook, as a setting changed by
// a click during input polling does.
#include <gtest/gtest.h>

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

}  // namespace

TEST_F(ModuleTest, ModuleMadeInsideAnotherModulesHookJoinsSafely) {
  g_polls = 0;
  engine().GetOrAddModule<Spawner>();
  engine().GetOrAddModule<Filler<0>>();  // stands after the spawner in the list
  Step(2);
  EXPECT_EQ(engine().FindModule<Filler<5>>() != nullptr, true);
  EXPECT_GE(g_polls, 2 + 5);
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
