// The show/hide pools: ListPool over ObjectPool members, and the growing MonoObjectPool.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "foundation/ListPool.h"
#include "foundation/MonoObjectPool.h"
#include "foundation/ObjectPool.h"
#include "foundation/PooledMonoObject.h"

namespace {

// A member that records its hides, as the game's members park themselves there.
class Counted : public ObjectPool {
 public:
  int hides = 0;
  void Hide() override {
    // The base call does the hiding itself; without it the count would rise while the member
    // stayed visible.
    ObjectPool::Hide();
    ++hides;
  }
};

const std::string kCounted = "Test/Counted";
const std::string kPooled = "Test/Pooled";
const std::string kBare = "Test/Bare";

class PoolTest : public testsupport::EngineTest {
 protected:
  // The scales 2 and 3 differ from each other and from a unit scale, so a copy that lost its
  // template's scale, or took the wrong one, fails the checks below.
  void SetUp() override {
    engine::Templates::Register(kCounted, [](engine::SceneObject& root) {
      root.transform().SetLocalScale(glm::vec3(2.0f));
      root.AddComponent<Counted>();
    });
    engine::Templates::Register(kPooled, [](engine::SceneObject& root) {
      root.transform().SetLocalScale(glm::vec3(3.0f));
      root.AddComponent<PooledMonoObject>();
    });
    // Gives its copies neither component, so a pool that looks for Counted on them finds nothing.
    engine::Templates::Register(kBare, [](engine::SceneObject&) {});
  }
};

TEST_F(PoolTest, AddMakesHiddenCopiesUnderTheParentWithTheTemplatesScale) {
  engine::SceneObject* parent = engine::SceneObject::Create("Parent");
  ListPool<Counted> pool;
  pool.Add(kCounted, &parent->transform(), 3);
  ASSERT_EQ(pool.Count(), 3u);
  for (const auto& m : pool.List()) {
    EXPECT_FALSE(m->IsVisible());
    // Add hides each new copy once, through the override, so a fresh member stands at 1 and not at
    // 0.
    EXPECT_EQ(m->hides, 1);
    EXPECT_EQ(m->transform().parent(), &parent->transform());
    EXPECT_EQ(m->transform().localScale(), glm::vec3(2.0f));
  }
  // A count of zero adds nothing, and the three members already there stay.
  pool.Add(kCounted, nullptr, 0);
  EXPECT_EQ(pool.Count(), 3u);
}

TEST_F(PoolTest, FindOneGivesTheFirstHiddenMemberInOrderAndNullWhenAllAreShown) {
  ListPool<Counted> pool;
  pool.Add(kCounted, nullptr, 2);
  Counted* first = pool.FindOne();
  EXPECT_EQ(first, pool.List()[0].get());
  first->Show();
  Counted* second = pool.FindOne();
  EXPECT_EQ(second, pool.List()[1].get());
  second->Show();
  EXPECT_EQ(pool.FindOne(), nullptr);
  EXPECT_TRUE(pool.AvailableList().empty());
  // Hiding is all it takes to give a member back: with 0 hidden and 1 shown, the search ends at 0
  // again.
  first->Hide();
  EXPECT_EQ(pool.FindOne(), first);
}

TEST_F(PoolTest, AvailableListHoldsEveryHiddenMemberInOrderAndRefillsAKeptList) {
  ListPool<Counted> pool;
  pool.Add(kCounted, nullptr, 4);
  // With member 1 of 0 to 3 shown, the hidden ones are 0, 2 and 3, in list order.
  pool.List()[1]->Show();
  std::vector<Counted*> expected{pool.List()[0].get(), pool.List()[2].get(), pool.List()[3].get()};
  EXPECT_EQ(pool.AvailableList(), expected);

  // The kept list starts with the one member that is shown. If the call appended instead of
  // refilling, the result would be 1, 0, 2, 3 and the comparison would fail.
  std::vector<Counted*> kept{pool.List()[1].get()};
  pool.AvailableList(kept);
  EXPECT_EQ(kept, expected);
}

TEST_F(PoolTest, MembersDestroyedWithTheirSceneAreSkipped) {
  ListPool<Counted> pool;
  pool.Add(kCounted, nullptr, 2);
  // The pool keeps its entry for the destroyed member, so the living one is still at index 1.
  // Entry 0 must not be followed from here on.
  pool.List()[0]->sceneObject().DestroyNow();
  EXPECT_EQ(pool.FindOne(), pool.List()[1].get());
  EXPECT_EQ(pool.AvailableList().size(), 1u);
}

TEST_F(PoolTest, ATemplateWithoutTheMemberClassAddsNothingAndLeavesNoCopyBehind) {
  engine::SceneObject* parent = engine::SceneObject::Create("Parent");
  // Counted after the parent is made, so any difference later can only come from the copies Add
  // tried to make.
  const size_t objects = engine().objects().size();
  ListPool<Counted> pool;
  pool.Add(kBare, &parent->transform(), 2);
  EXPECT_EQ(pool.Count(), 0u);
  // The counts are taken after one step, so the rejected copies only have to be gone once a frame
  // has run.
  Step();
  EXPECT_EQ(engine().objects().size(), objects);
  EXPECT_EQ(parent->transform().childCount(), 0);
}

// A component resting while its pool member is hidden follows every way the member is shown or
// hidden, from the state the member is in when it is registered; one destroyed first is skipped.
TEST_F(PoolTest, AComponentRestsExactlyWhileItsMemberIsHidden) {
  ListPool<Counted> pool;
  pool.Add(kCounted, nullptr, 1);
  Counted* member = pool.List()[0].get();
  auto* own = member->sceneObject().AddComponent<engine::Component>();
  auto* gone = member->sceneObject().AddComponent<engine::Component>();
  member->RestWhileHidden(*own);
  member->RestWhileHidden(*gone);
  EXPECT_TRUE(own->resting()) << "registered while hidden";
  // Destroyed while still registered, so each change below also has to pass over a registration
  // whose component is gone.
  gone->DestroyNow();

  struct Change {
    const char* name;
    void (*apply)(Counted&);
    bool visible;
  };
  // The rows run in turn on one member that starts hidden, so each one flips the state: shown,
  // hidden, shown, hidden. A call that did nothing would leave the state of the row before and
  // fail. Keep them alternating when adding a row.
  const Change changes[] = {
      {"Show", [](Counted& m) { m.Show(); }, true},
      {"Hide", [](Counted& m) { m.Hide(); }, false},
      {"SetIsVisible(true)", [](Counted& m) { m.SetIsVisible(true); }, true},
      {"SetIsVisible(false)", [](Counted& m) { m.SetIsVisible(false); }, false},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.apply(*member);
    EXPECT_EQ(member->IsVisible(), c.visible);
    EXPECT_EQ(own->resting(), !c.visible);
  }
  // The last row left the member hidden. It has to be shown before the next registration, which
  // checks the opposite starting state to the one at the top.
  member->Show();
  auto* late = member->sceneObject().AddComponent<engine::Component>();
  member->RestWhileHidden(*late);
  EXPECT_FALSE(late->resting()) << "registered while shown";
  Step();
}

TEST_F(PoolTest, MonoPoolMakesNewObjectsWhileEmptyAndHandsBackAHiddenOne) {
  engine::SceneObject* parent = engine::SceneObject::Create("Parent");
  auto* pool = engine::SceneObject::Create("Pool")->AddComponent<MonoObjectPool>();
  // Template and Parent are set before the first GetObject, which makes its object from them.
  pool->Template = kPooled;
  pool->Parent = parent;

  // Nothing has been handed back yet, so both calls make an object, and each comes back already
  // showing.
  PooledMonoObject* a = pool->GetObject();
  PooledMonoObject* b = pool->GetObject();
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_TRUE(a->IsShowing());
  EXPECT_EQ(a->transform().parent(), &parent->transform());
  EXPECT_EQ(a->transform().localScale(), glm::vec3(3.0f));

  pool->HideObject(a);
  EXPECT_FALSE(a->IsShowing());
  // The object handed back is used again before a new one is made. Taking it also shows it and
  // removes it from the available ones, hence the count of 0 below.
  EXPECT_EQ(pool->GetObject(), a);
  EXPECT_TRUE(a->IsShowing());
  EXPECT_EQ(pool->AvailableCount(), 0u);
}

TEST_F(PoolTest, MonoPoolHandsAnObjectHiddenTwiceToOneCallerOnly) {
  auto* pool = engine::SceneObject::Create("Pool")->AddComponent<MonoObjectPool>();
  pool->Template = kPooled;
  PooledMonoObject* a = pool->GetObject();
  pool->HideObject(a);
  // The second hide must not list the object again. With two entries for it, both GetObject calls
  // below would return the same pointer.
  pool->HideObject(a);
  EXPECT_EQ(pool->AvailableCount(), 1u);
  PooledMonoObject* first = pool->GetObject();
  // The first call took the only entry, so this one finds the pool empty and makes a new object.
  PooledMonoObject* second = pool->GetObject();
  EXPECT_EQ(first, a);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, a) << "one object handed to two callers";
  EXPECT_TRUE(a->IsShowing());
}

TEST_F(PoolTest, MonoPoolSkipsAHandedBackObjectThatWasDestroyed) {
  auto* pool = engine::SceneObject::Create("Pool")->AddComponent<MonoObjectPool>();
  pool->Template = kPooled;
  PooledMonoObject* a = pool->GetObject();
  pool->HideObject(a);
  // The object dies while the pool still lists it as available. The next GetObject has to drop
  // that entry and make another; the old pointer is not used again.
  a->sceneObject().DestroyNow();
  PooledMonoObject* fresh = pool->GetObject();
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->IsShowing());
}

}  // namespace
