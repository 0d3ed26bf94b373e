// Scene loading keeps only objects marked to survive; shutdown destroys the rest.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/Scenes.h"

using engine::SceneObject;
using testsupport::EngineTest;

namespace {

// Checks which objects outlive a scene load and a shutdown. The fixture registers two small
// scenes, each making one object whose Counted component raises a shared counter when destroyed.
// Tests request a load, call Step to have it carried out, then compare the objects by name and the
// counter. The counter is global, so SetUp resets it.
int g_destroyed = 0;

class Counted : public engine::Component {
 public:
  void OnDestroyed() override { ++g_destroyed; }
};

class SceneLoading : public EngineTest {
 protected:
  void SetUp() override {
    g_destroyed = 0;
    engine::Scenes::Register("Test/A", [] { SceneObject::Create("a")->AddComponent<Counted>(); });
    engine::Scenes::Register("Test/B", [] { SceneObject::Create("b")->AddComponent<Counted>(); });
  }
  int CountNamed(const std::string& name) {
    int n = 0;
    // The engine's list holds children as well as roots, so "keptChild" can be found here.
    for (auto& o : engine().objects()) n += o->name() == name;
    return n;
  }
};

}  // namespace

TEST_F(SceneLoading, LoadReplacesTheSceneButKeepsSurvivors) {
  engine::Scenes::Load("Test/A");
  Step();
  auto* keeper = SceneObject::Create("keeper");
  keeper->AddComponent<Counted>();
  auto* keptChild = SceneObject::Create("keptChild", &keeper->transform());
  keptChild->SetSurvivesSceneLoads();  // marks the root
  EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Test/A");

  engine::Scenes::Load("Test/B");
  EXPECT_EQ(CountNamed("a"), 1);  // carried out at the start of the next frame
  Step();
  EXPECT_EQ(CountNamed("a"), 0);
  EXPECT_EQ(CountNamed("b"), 1);
  EXPECT_EQ(CountNamed("keeper"), 1);
  EXPECT_EQ(CountNamed("keptChild"), 1);
  // Only "a" was lost. The keeper carries a Counted too, so its destruction would have made this
  // 2.
  EXPECT_EQ(g_destroyed, 1);
  EXPECT_EQ(engine::Scenes::ActiveSceneName(), "Test/B");

  engine::Scenes::Load("Test/B");  // reloading gives a fresh copy
  Step();
  EXPECT_EQ(CountNamed("b"), 1);
  EXPECT_EQ(g_destroyed, 2);
}

TEST_F(SceneLoading, UnknownSceneIsLoggedAndTheCurrentSceneStays) {
  testsupport::LogRecorder log;
  engine::Scenes::Load("Test/A");
  Step();
  engine::Scenes::Load("Test/Nowhere");
  Step();
  EXPECT_TRUE(log.Contains("Test/Nowhere"));
  // The old scene is still whole after the failed request was handled, so nothing is unloaded for
  // a name that is not registered.
  EXPECT_EQ(CountNamed("a"), 1);
}

TEST_F(SceneLoading, ShutdownRunsQuittingThenDestroyHooksOfEverything) {
  struct Order : engine::Component {
    std::vector<std::string>* out;
    explicit Order(std::vector<std::string>* o) : out(o) {}
    void OnApplicationQuitting() override { out->push_back("quit"); }
    void OnDestroyed() override { out->push_back("destroyed"); }
  };
  std::vector<std::string> order;
  auto* o = SceneObject::Create("survivor");
  // Surviving scene loads does not spare an object from Shutdown, which still runs both hooks on
  // it.
  o->SetSurvivesSceneLoads();
  o->AddComponent<Order>(&order);
  Step();
  engine().Shutdown();
  EXPECT_EQ(order, (std::vector<std::string>{"quit", "destroyed"}));
  EXPECT_TRUE(engine().objects().empty());
}
