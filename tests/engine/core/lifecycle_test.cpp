// Hook order of components over their life, handles after destruction, templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Scenes.h"

using engine::SceneObject;
using testsupport::EngineTest;

namespace {

// Shared by every component in these tests, so entries of different objects stand in the one order
// in which their hooks ran.
std::vector<std::string> g_events;

class Recorder : public engine::Component {
 public:
  explicit Recorder(std::string name = "r") : id(std::move(name)) {}
  std::string id;
  int frames = 0;
  void OnCreated() override { g_events.push_back(id + ":created"); }
  void OnEnabled() override { g_events.push_back(id + ":enabled"); }
  void OnFirstFrame() override { g_events.push_back(id + ":first"); }
  void OnFrame() override {
    ++frames;
    g_events.push_back(id + ":frame");
  }
  void OnDisabled() override { g_events.push_back(id + ":disabled"); }
  void OnDestroyed() override { g_events.push_back(id + ":destroyed"); }
};

// Adds a Recorder to its own object during its first OnFrame.
class Spawner : public engine::Component {
 public:
  bool spawned = false;
  void OnFrame() override {
    // The flag is set before the component is added, and later frames return here, so exactly one
    // Recorder is made.
    if (spawned) return;
    spawned = true;
    sceneObject().AddComponent<Recorder>("late");
    g_events.push_back("spawned");
  }
};

class Lifecycle : public EngineTest {
 protected:
  // The list is global and outlives each test, so it has to start empty here.
  void SetUp() override { g_events.clear(); }
};

}  // namespace

TEST_F(Lifecycle, HooksRunInOrderFromCreationToDestruction) {
  auto* o = SceneObject::Create("o");
  o->AddComponent<Recorder>();
  Step(2);
  o->SetActive(false);
  o->SetActive(true);
  o->Destroy();
  // The seven are created, enabled, first, two frames, then disabled and enabled from the switch
  // off and on. Destroy() adds none: the next step still gives the object a frame hook before it
  // is disabled and destroyed. OnCreated and OnFirstFrame do not run again on reactivation.
  EXPECT_EQ(g_events.size(), 7u);  // nothing until the end of the frame
  Step();
  EXPECT_EQ(g_events, (std::vector<std::string>{"r:created", "r:enabled", "r:first", "r:frame", "r:frame", "r:disabled",
                                                "r:enabled", "r:frame", "r:disabled", "r:destroyed"}));
}

TEST_F(Lifecycle, ComponentAddedDuringAFrameGetsFirstFrameBeforeItsFirstFrameHook) {
  auto* o = SceneObject::Create("o");
  o->AddComponent<Spawner>();
  Step();
  // The created and enabled hooks run inside AddComponent, hence before "spawned", while the first
  // frame waits for the next step.
  ASSERT_EQ(g_events, (std::vector<std::string>{"late:created", "late:enabled", "spawned"}));
  Step();
  EXPECT_EQ(g_events,
            (std::vector<std::string>{"late:created", "late:enabled", "spawned", "late:first", "late:frame"}));
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameHooksAndInactiveParentSilencesChildren) {
  auto* parent = SceneObject::Create("parent");
  auto* child = SceneObject::Create("child", &parent->transform());
  auto* r = child->AddComponent<Recorder>();
  Step();
  r->SetEnabled(false);
  Step();
  EXPECT_EQ(r->frames, 1);
  // Enabled again before the parent is hidden, so that only the parent's state can hold the count
  // at 1 below.
  r->SetEnabled(true);
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  // The child's own flag is untouched by the parent, which is why showing the parent again is
  // enough to bring its hooks back.
  EXPECT_TRUE(child->activeSelf());
  Step();
  EXPECT_EQ(r->frames, 1);
  parent->SetActive(true);
  Step();
  EXPECT_EQ(r->frames, 2);
}

TEST_F(Lifecycle, ComponentsOfAnInactiveObjectAreCreatedOnFirstActivation) {
  auto* o = SceneObject::Create("o");
  o->SetActive(false);
  o->AddComponent<Recorder>();
  Step();
  EXPECT_TRUE(g_events.empty());
  // The hooks held back since AddComponent run inside this call, without waiting for a step.
  o->SetActive(true);
  EXPECT_EQ(g_events, (std::vector<std::string>{"r:created", "r:enabled"}));
}

TEST_F(Lifecycle, HandlesTestFalseOnceTheObjectIsDestroyed) {
  auto* o = SceneObject::Create("o");
  auto* child = SceneObject::Create("child", &o->transform());
  engine::Handle<SceneObject> ho(o), hchild(child);
  engine::Handle<Recorder> hr(child->AddComponent<Recorder>());
  o->Destroy();
  // Destroy() takes effect at the end of the frame, so until then the object, its child and the
  // child's component all still count as live.
  EXPECT_TRUE(ho && hchild && hr);
  Step();
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hchild);
  EXPECT_FALSE(hr);
  EXPECT_TRUE(hr.IsSet());  // the plain "was assigned" test still holds
  EXPECT_EQ(hr.get(), nullptr);
}

TEST_F(Lifecycle, DestroyNowRunsHooksAtOnceAndKeepsMemoryUntilFrameEnd) {
  auto* o = SceneObject::Create("o");
  o->AddComponent<Recorder>();
  engine::Handle<SceneObject> h(o);
  o->DestroyNow();
  EXPECT_FALSE(h);
  // No step has run yet, so the hook can only have come from the DestroyNow() call itself.
  EXPECT_EQ(g_events.back(), "r:destroyed");
  EXPECT_EQ(engine().objects().size(), 0u);
  Step();
}

TEST_F(Lifecycle, TemplateFieldsAreSetBeforeCreationHooksRun) {
  std::string seenAtCreation;
  class Tuned : public engine::Component {
   public:
    std::string* out = nullptr;
    std::string value;
    // Writes through a pointer that is null until the template sets it, so this hook must not run
    // inside AddComponent while the template is being built.
    void OnCreated() override { *out = value; }
  };
  engine::Templates::Register("Test/Tuned", [&](SceneObject& root) {
    auto* t = root.AddComponent<Tuned>();
    t->out = &seenAtCreation;
    t->value = "tuned";
    auto* child = SceneObject::Create("Wheel", &root.transform());
    // Hidden before the Recorder is added, so no creation hook is due for it when the copy is
    // finished.
    child->SetActive(false);
    child->AddComponent<Recorder>();
  });
  auto* parent = SceneObject::Create("holder");
  SceneObject* copy = engine::Templates::Instantiate("Test/Tuned", &parent->transform());
  ASSERT_NE(copy, nullptr);
  // The copy is named after the last part of the template's path.
  EXPECT_EQ(copy->name(), "Tuned");
  EXPECT_EQ(seenAtCreation, "tuned");
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  // The search passes over inactive objects unless its argument asks for them.
  EXPECT_EQ(copy->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_NE(copy->GetComponentInChildren<Recorder>(true), nullptr);
  EXPECT_TRUE(g_events.empty());  // the inactive child was not created
}

TEST_F(Lifecycle, UnknownTemplateIsLoggedAndGivesNothing) {
  testsupport::LogRecorder log;
  EXPECT_EQ(engine::Templates::Instantiate("Test/Missing"), nullptr);
  EXPECT_TRUE(log.Contains("Test/Missing"));
}

TEST_F(Lifecycle, ThrowingHookIsLoggedAndTheFrameGoesOn) {
  class Thrower : public engine::Component {
   public:
    void OnFrame() override { throw std::runtime_error("boom"); }
  };
  testsupport::LogRecorder log;
  // Made before the good one, so its exception comes first in each frame and would cost the
  // Recorder its call if it ended the walk.
  SceneObject::Create("bad")->AddComponent<Thrower>();
  auto* r = SceneObject::Create("good")->AddComponent<Recorder>();
  Step(2);
  EXPECT_EQ(r->frames, 2);
  // One entry for each of the two frames: a component that throws is not switched off and is
  // called again.
  EXPECT_EQ(log.Count("boom"), 2);
}
