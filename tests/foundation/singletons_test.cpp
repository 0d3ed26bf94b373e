// Instance rules of the five singleton bases: who becomes the instance, what clears it, what
// survives a scene load, and what happens to a second copy.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/core/Scenes.h"
#include "foundation/AutoCreateInstance.h"
#include "foundation/DontDestroyMonoSingleon.h"
#include "foundation/MonoPersistent.h"
#include "foundation/MonoReference.h"
#include "foundation/Service.h"

using engine::SceneObject;
using engine::Scenes;

namespace {

// Checks how five singleton base classes fill, keep and clear their instance. Each small class
// below derives from one base, and some of them count their callbacks in globals that SetUp
// resets. Tests create components directly or load a registered scene, then compare Instance with
// the pointers they hold. Scene loads and Destroy need a Step before their effect can be read,
// while DestroyNow acts at once.
int g_awakes = 0;
int g_destroyObjs = 0;
bool g_markedAtAwake = false;

class Car : public MonoReference<Car> {
 public:
  void OnAwake() override { ++g_awakes; }
  void OnDestroyObj() override {
    ++g_destroyObjs;
    // Reads the slot from inside the callback to show whether it is cleared before or after
    // OnDestroyObj.
    destroyObjSawInstance = Instance() != nullptr;
  }
  // Static, so that it can be read after the component that wrote it is gone.
  static inline bool destroyObjSawInstance = false;
};

class Controller : public MonoPersistent<Controller> {
 public:
  void OnAwake() override { ++g_awakes; }
};

class AdManager : public DontDestroyMonoSingleon<AdManager> {
 protected:
  void OnAwake() override {
    ++g_awakes;
    g_markedAtAwake = sceneObject().survivesSceneLoads();
  }
};

class Host : public AutoCreateInstance<Host> {
 public:
  // The scene object made for Host is expected to carry this name.
  static constexpr const char* kClassName = "Host";
};

class Counter : public Service<Counter> {
 public:
  int calls = 0;
};

class Singletons : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    g_awakes = 0;
    g_destroyObjs = 0;
    // Starts as true so that a later false proves OnAwake ran and saw an unmarked object.
    g_markedAtAwake = true;
  }
  // Registers a scene holding one object with a T on it and loads it.
  template <class T>
  void LoadSceneWith(const std::string& scene) {
    // The builder runs on every load of this name, so loading the scene again makes another copy.
    Scenes::Register(scene, [] { SceneObject::Create("holder")->AddComponent<T>(); });
    Scenes::Load(scene);
    Step();
  }
};

}  // namespace

TEST_F(Singletons, MonoReferenceIsEmptyUntilAComponentExistsAndNeverCreatesOne) {
  EXPECT_EQ(Car::Instance(), nullptr);
  // Reading Instance must not have created a component as a side effect.
  EXPECT_EQ(engine().FindObjectOfType<Car>(), nullptr);
}

TEST_F(Singletons, MonoReferenceFirstIsInstanceBothAwakeAndDestroyingEitherClearsTheSlot) {
  auto* first = SceneObject::Create("a")->AddComponent<Car>();
  auto* second = SceneObject::Create("b")->AddComponent<Car>();
  // A later component does not displace the instance, though it still runs OnAwake.
  EXPECT_EQ(Car::Instance(), first);
  EXPECT_EQ(g_awakes, 2);

  // Destroys the component that is not the instance, and the slot is emptied all the same.
  second->sceneObject().Destroy();
  Step();
  EXPECT_EQ(g_destroyObjs, 1);
  EXPECT_TRUE(Car::destroyObjSawInstance) << "OnDestroyObj runs before the slot is cleared";
  EXPECT_EQ(Car::Instance(), nullptr) << "any component of the class clears the slot";
  EXPECT_TRUE(first->IsAlive());

  // The first component is alive but does not return to the slot, so the next one created takes
  // it.
  auto* third = SceneObject::Create("c")->AddComponent<Car>();
  EXPECT_EQ(Car::Instance(), third);
}

TEST_F(Singletons, MonoReferenceGoesWithItsSceneAndTheNextSceneFillsTheSlot) {
  LoadSceneWith<Car>("RefScene");
  auto* old = Car::Instance();
  ASSERT_NE(old, nullptr);
  Scenes::Register("Empty", [] {});
  Scenes::Load("Empty");
  Step();
  EXPECT_EQ(Car::Instance(), nullptr);
  Scenes::Load("RefScene");
  Step();
  // Only a filled slot is checked, not a different address, since new memory may reuse the old
  // one.
  EXPECT_NE(Car::Instance(), nullptr);
}

TEST_F(Singletons, MonoPersistentFirstSurvivesAndASecondCopyStaysInItsScene) {
  LoadSceneWith<Controller>("PersistScene");
  Controller* first = Controller::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->sceneObject().survivesSceneLoads());

  Scenes::Load("PersistScene");  // the same scene again: a second controller is built
  Step();
  EXPECT_EQ(g_awakes, 2) << "the second copy runs OnAwake too";
  EXPECT_EQ(Controller::Instance(), first);
  std::vector<Controller*> all;
  // Instance gives only one controller, so the other has to be found by walking the scene objects.
  for (auto& o : engine().objects()) {
    if (auto* c = o->GetComponent<Controller>()) all.push_back(c);
  }
  ASSERT_EQ(all.size(), 2u);
  // Picks the copy that is not the instance without relying on the order of the objects.
  Controller* second = all[0] == first ? all[1] : all[0];
  EXPECT_FALSE(second->sceneObject().survivesSceneLoads());

  Scenes::Register("Empty", [] {});
  Scenes::Load("Empty");
  Step();
  EXPECT_TRUE(first->IsAlive());
  EXPECT_EQ(engine().objects().size(), 1u) << "the unmarked copy went with its scene";
}

TEST_F(Singletons, MonoPersistentSlotRefillsOnlyOnceTheInstanceIsDestroyed) {
  auto* first = SceneObject::Create("a")->AddComponent<Controller>();
  first->sceneObject().DestroyNow();
  // The slot is free again, so this controller becomes the instance and is marked to survive scene
  // loads, as the first was.
  auto* next = SceneObject::Create("b")->AddComponent<Controller>();
  EXPECT_EQ(Controller::Instance(), next);
  EXPECT_TRUE(next->sceneObject().survivesSceneLoads());
}

TEST_F(Singletons, DontDestroySecondCopyIsDestroyedAtOnceWithoutAwake) {
  auto* first = SceneObject::Create("first")->AddComponent<AdManager>();
  EXPECT_EQ(AdManager::Instance(), first);
  EXPECT_FALSE(g_markedAtAwake) << "OnAwake runs before the object is marked";
  EXPECT_TRUE(first->sceneObject().survivesSceneLoads());

  SceneObject* holder = SceneObject::Create("second");
  // A child is added to show that the second copy takes its whole scene object down, not just the
  // component.
  SceneObject* child = SceneObject::Create("child", &holder->transform());
  // The returned pointer refers to a component already destroyed; it can still be asked IsAlive
  // because its memory stays until the frame ends.
  auto* second = holder->AddComponent<AdManager>();
  EXPECT_FALSE(second->IsAlive()) << "destroyed inside its creation, not at the end of the frame";
  EXPECT_FALSE(holder->IsAlive());
  EXPECT_FALSE(child->IsAlive()) << "the whole scene object goes";
  EXPECT_EQ(g_awakes, 1);
  EXPECT_EQ(AdManager::Instance(), first);
  // Ends the frame after the last check, since the destroyed objects must not be touched beyond
  // this point.
  Step();
}

TEST_F(Singletons, DontDestroySlotStaysSetAfterItsInstanceIsDestroyed) {
  auto* first = SceneObject::Create("first")->AddComponent<AdManager>();
  first->sceneObject().DestroyNow();
  // Instance reads as null for a destroyed object, yet the slot still counts as taken, so the next
  // component is treated as a second copy.
  EXPECT_EQ(AdManager::Instance(), nullptr);
  auto* late = SceneObject::Create("late")->AddComponent<AdManager>();
  EXPECT_FALSE(late->IsAlive()) << "a plain reference test: the slot was set once";
  EXPECT_EQ(g_awakes, 1);
}

TEST_F(Singletons, DontDestroyInstanceSurvivesSceneLoadsAndTheSceneCopyIsRemoved) {
  LoadSceneWith<AdManager>("AdScene");
  AdManager* first = AdManager::Instance();
  ASSERT_NE(first, nullptr);
  Scenes::Load("AdScene");
  Step();
  EXPECT_EQ(AdManager::Instance(), first);
  // The surviving instance is the one object left: the holder built by the second load was
  // destroyed with its AdManager.
  EXPECT_EQ(engine().objects().size(), 1u);
  EXPECT_EQ(g_awakes, 1);
}

TEST_F(Singletons, AutoCreateInstanceIsMadeOnFirstReadAndRemadeAfterDestruction) {
  Host* host = Host::Instance();
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(Host::Instance(), host);
  EXPECT_EQ(host->sceneObject().name(), "Host");
  EXPECT_TRUE(host->sceneObject().survivesSceneLoads());
  // Two reads of Instance made just one object.
  EXPECT_EQ(engine().objects().size(), 1u);

  host->sceneObject().Destroy();
  Step();
  // Reading Instance after the destruction builds a new host; the count below shows that the old
  // one has left the object list.
  Host* fresh = Host::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->IsAlive());
  EXPECT_EQ(engine().objects().size(), 1u);
}

TEST_F(Singletons, ServiceIsOneObjectForTheProcess) {
  Counter* a = Counter::Instance();
  a->calls++;
  EXPECT_EQ(Counter::Instance(), a);
  // Uses at least 1 because SetUp does not reset the counter: a repeat in the same process could
  // read 2.
  EXPECT_GE(Counter::Instance()->calls, 1);
}
