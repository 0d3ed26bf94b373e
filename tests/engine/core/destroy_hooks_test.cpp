// Hierarchy changes made by hooks while an object tree is being destroyed or hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

using engine::SceneObject;
using testsupport::EngineTest;

namespace {

enum class Move { ChildToPool, PoolUnderSelf, NewChild };

// On destruction hands its object's hierarchy around the way a pooling owner might.
class Rehomer : public engine::Component {
 public:
  Move move = Move::ChildToPool;
  SceneObject* pool = nullptr;
  engine::Handle<SceneObject>* made = nullptr;  // outlives this component
  void OnDestroyed() override {
    switch (move) {
      case Move::ChildToPool: transform().children().front()->SetParent(&pool->transform()); break;
      case Move::PoolUnderSelf: pool->transform().SetParent(&transform()); break;
      case Move::NewChild: *made = SceneObject::Create("made", &transform()); break;
    }
  }
};

class DestroyHooks : public EngineTest, public ::testing::WithParamInterface<Move> {};

}  // namespace

// Whatever a destroy hook moves, no live object is left pointing at a destroyed one, and an
// object attached to the dying tree dies with it.
TEST_P(DestroyHooks, LeaveNoLinkBetweenLiveAndDestroyedObjects) {
  auto* pool = SceneObject::Create("pool");
  auto* owner = SceneObject::Create("owner");
  auto* item = SceneObject::Create("item", &owner->transform());
  auto* rehomer = owner->AddComponent<Rehomer>();
  rehomer->move = GetParam();
  rehomer->pool = pool;
  engine::Handle<SceneObject> hpool(pool), hitem(item), hmade;
  rehomer->made = &hmade;
  Step();

  owner->Destroy();
  Step();
  Step();  // the graveyard is empty now: any link left would point at freed memory

  EXPECT_FALSE(hitem);
  EXPECT_FALSE(hmade);
  for (const auto& o : engine().objects()) {
    ASSERT_TRUE(o->IsAlive()) << o->name();
    if (const engine::Transform* p = o->transform().parent()) {
      EXPECT_TRUE(p->sceneObject().IsAlive());
    }
    for (const engine::Transform* c : o->transform().children()) EXPECT_TRUE(c->sceneObject().IsAlive());
  }
  if (GetParam() == Move::PoolUnderSelf) {
    EXPECT_FALSE(hpool);  // it joined the dying tree
  } else {
    ASSERT_TRUE(hpool);
    EXPECT_TRUE(pool->transform().children().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Moves, DestroyHooks, ::testing::Values(Move::ChildToPool, Move::PoolUnderSelf, Move::NewChild),
                         [](const ::testing::TestParamInfo<Move>& info) {
                           switch (info.param) {
                             case Move::ChildToPool: return "ChildToPool";
                             case Move::PoolUnderSelf: return "PoolUnderSelf";
                             case Move::NewChild: return "NewChild";
                           }
                           return "Unknown";
                         });

namespace {

// Destroys its own object as soon as it is hidden, as a throwaway popup might.
class GoneWhenHidden : public engine::Component {
 public:
  void OnDisabled() override { sceneObject().DestroyNow(); }
};

class Counter : public engine::Component {
 public:
  int frames = 0;
  void OnFrame() override { ++frames; }
};

class HideHooks : public EngineTest {};

}  // namespace

TEST_F(HideHooks, ReachEveryChildWhenOneDestroysItselfOnTheWay) {
  auto* parent = SceneObject::Create("parent");
  SceneObject::Create("popup", &parent->transform())->AddComponent<GoneWhenHidden>();
  auto* sibling = SceneObject::Create("sibling", &parent->transform());
  auto* counter = sibling->AddComponent<Counter>();
  Step();
  parent->SetActive(false);
  EXPECT_FALSE(sibling->activeInHierarchy());
  EXPECT_FALSE(counter->isActiveAndEnabled());
  Step();
  EXPECT_EQ(counter->frames, 1);
}

namespace {

// Notes which hooks reached it.
class Witness : public engine::Component {
 public:
  explicit Witness(std::vector<std::string>* out) : out_(out) {}
  void OnCreated() override { out_->push_back("created"); }
  void OnDisabled() override { out_->push_back("disabled"); }
  void OnDestroyed() override { out_->push_back("destroyed"); }

 private:
  std::vector<std::string>* out_;
};

// Removes itself as it is created, or an earlier component as it is disabled.
class Remover : public engine::Component {
 public:
  engine::Component* victim = nullptr;
  void OnCreated() override {
    if (victim == this) DestroyNow();
  }
  void OnDisabled() override {
    if (victim && victim != this) victim->DestroyNow();
  }
};

class RemoveHooks : public EngineTest {};

}  // namespace

// Removing a component from a hook must not make the walk over its object's list skip the next.
TEST_F(RemoveHooks, PassOverNoOtherComponentOfTheObject) {
  for (bool self : {true, false}) {
    SCOPED_TRACE(self ? "removes itself as it is created" : "removes an earlier one as it is disabled");
    std::vector<std::string> seen;
    auto* o = SceneObject::Create("o");
    o->SetActive(false);
    engine::Component* earlier = o->AddComponent<Remover>();
    auto* remover = o->AddComponent<Remover>();
    remover->victim = self ? static_cast<engine::Component*>(remover) : earlier;
    o->AddComponent<Witness>(&seen);
    o->SetActive(true);
    EXPECT_EQ(seen, std::vector<std::string>{"created"});
    o->DestroyNow();
    EXPECT_EQ(seen, (std::vector<std::string>{"created", "disabled", "destroyed"}));
    Step();
  }
}
