// CommonUtil and the optional-action helpers: following without overshoot, weighted picks,
// children keeping the template's placement, invoke-if-set and the two clearing orders.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <stdexcept>
#include <vector>

#include "EngineFixture.h"
#include "common/util/ActionUtil.h"
#include "common/util/CommonUtil.h"
#include "common/util/Extension.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"

using engine::SceneObject;
using testsupport::EngineTest;

namespace {

// Carries no behaviour of its own. The template built below puts one on its root, so the typed
// AddChild has a component to find and return.
class Marker : public engine::Component {};

class CommonUtilTest : public EngineTest {};

TEST_F(CommonUtilTest, FollowStepsTowardTheTargetAndNeverPastIt) {
  struct Case {
    float value, target, speed, expected;
  };
  const Case cases[] = {
      {0.0f, 1.0f, 2.0f, 1.0f},    // the step of 1.5 would pass the target
      {0.0f, 1.0f, 1.0f, 0.75f},   // an ordinary step up
      {1.0f, -1.0f, 1.0f, 0.25f},  // and down
      {1.0f, 0.5f, 4.0f, 0.5f},    // down, clamped
      {2.0f, 2.0f, 5.0f, 2.0f},    // at the target: nothing
  };
  // A single step of 0.75 s would be cut to the 1/3 s cap, so the test steps 0.25 s, under the
  // cap, and lets the scale of 3 bring it to 0.75.
  engine().SetTimeScale(3.0f);  // one frame's time is capped at 1/3 s before scaling
  Step(1, 0.25f);
  ASSERT_EQ(engine().deltaTime(), 0.75f);
  for (const Case& c : cases) {
    float v = c.value;
    CommonUtil::Follow(v, c.target, c.speed);
    // Exact comparison works because the speeds, the 0.75 s frame and the results are all exact
    // binary fractions: 1 - 1 * 0.75 is 0.25 with no rounding.
    EXPECT_EQ(v, c.expected) << c.value << " -> " << c.target;
  }
}

TEST_F(CommonUtilTest, RandPicksEachIndexWithItsShareOfTheWeights) {
  // The fixed seed makes the draws repeat from run to run, so the share measured below doesn't
  // vary by chance.
  engine::Random::InitState(1234);
  int picks[2] = {0, 0};
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) ++picks[CommonUtil::Rand({80, 20})];
  // Over 20000 draws a true share of 0.8 strays by about 0.003 (one standard deviation), so 0.02
  // leaves wide room and still catches wrong weights.
  EXPECT_NEAR(picks[0] / static_cast<double>(kDraws), 0.8, 0.02);
  // An index of weight 0 must never come up, not even on a draw at the very edge of the range.
  for (int i = 0; i < 200; ++i) ASSERT_EQ(CommonUtil::Rand({0, 5}), 1);
  // With no weights, or with weights that add up to 0, the answer is index 0. A caller can't tell
  // this from a real pick of the first entry.
  EXPECT_EQ(CommonUtil::Rand({}), 0);
  EXPECT_EQ(CommonUtil::Rand({0, 0}), 0);
}

TEST_F(CommonUtilTest, AddChildKeepsTheTemplatesLocalPlacementAndWorldRotation) {
  const glm::quat rotation = engine::Transform::EulerToQuat({0.0f, 30.0f, 0.0f});
  engine::Templates::Register("CommonUtilTest/Coin", [rotation](SceneObject& root) {
    root.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    root.transform().SetLocalScale(glm::vec3(0.5f));
    root.transform().SetLocalRotation(rotation);
    root.AddComponent<Marker>();
  });
  SceneObject* parent = SceneObject::Create("parent");
  parent->transform().SetLocalPosition({10.0f, 0.0f, 0.0f});
  parent->transform().SetLocalScale(glm::vec3(2.0f));
  // The parent is moved, scaled and turned so that each part of the placement shows which space it
  // was kept in. An identity parent would give the same numbers either way.
  parent->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});

  SceneObject* copy = CommonUtil::AddChild("CommonUtilTest/Coin", &parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  EXPECT_EQ(copy->transform().localPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(copy->transform().localScale(), glm::vec3(0.5f));
  // World rotation stays at the template's 30 degrees about y. Had the local rotation been kept
  // instead, the parent's 90 would add to it and give 120.
  const glm::quat world = copy->transform().rotation();
  // A quaternion and its negative describe the same rotation, so the dot product may come out as 1
  // or -1; only its size is compared.
  EXPECT_NEAR(std::abs(glm::dot(world, rotation)), 1.0f, 1e-5f);

  // The typed form returns the component on the new copy instead of the object, and a null parent
  // leaves the copy at the top level.
  Marker* marker = CommonUtil::AddChild<Marker>("CommonUtilTest/Coin", nullptr);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->transform().parent(), nullptr);
}

TEST_F(CommonUtilTest, AddChildOfNoTemplateIsAProgrammingErrorAndCreatesNothing) {
  const size_t before = engine().objects().size();
  EXPECT_THROW(CommonUtil::AddChild("", nullptr), std::invalid_argument);
  EXPECT_THROW(CommonUtil::AddChild("CommonUtilTest/Missing", nullptr), std::invalid_argument);
  // The object count shows that a failed call leaves no half-built object behind in the scene.
  EXPECT_EQ(engine().objects().size(), before);
}

TEST_F(CommonUtilTest, SetActiveIgnoresEmptyAndDestroyedObjects) {
  SceneObject* o = SceneObject::Create("o");
  engine::Handle<SceneObject> handle(o);
  CommonUtil::SetActive(handle, false);
  EXPECT_FALSE(o->activeSelf());
  o->DestroyNow();
  // The handle now refers to a destroyed object and must read as empty. From here on only the
  // handle is used, since the raw pointer is no longer valid.
  CommonUtil::SetActive(handle, true);
  CommonUtil::SetActive(nullptr, true);
  EXPECT_FALSE(handle);
}

TEST(OptionalActions, InvokeIfSetSkipsEmptyActions) {
  int calls = 0;
  int sum = 0;
  std::function<void()> none;
  std::function<void(int)> noneInt;
  std::function<void()> count = [&] { ++calls; };
  std::function<void(int)> add = [&](int v) { sum += v; };
  using Run = void (*)(const std::function<void()>&);
  // The Run(...) casts choose the overload without arguments from each overloaded helper, so one
  // loop can run all three through the same pointer type.
  for (Run run : {Run(&CommonUtil::DoAction), Run(&ActionUtil::Execute), Run(&ActionExtension::Extension::Execute)}) {
    run(none);
    run(count);
  }
  CommonUtil::DoAction(noneInt, 1);
  CommonUtil::DoAction(add, 1);
  ActionUtil::Execute(noneInt, 2);
  ActionUtil::Execute(add, 2);
  ActionExtension::Extension::Execute(noneInt, 4);
  ActionExtension::Extension::Execute(add, 4);
  EXPECT_EQ(calls, 3);
  // Each helper adds its own power of two, 1 + 2 + 4 = 7, so the sum tells which one was skipped
  // or ran twice.
  EXPECT_EQ(sum, 7);
}

TEST(OptionalActions, DoTriggerClearsAfterAndExecuteOnceClearsBefore) {
  int replaced = 0;
  std::function<void()> slot;
  // While it runs, this action stores a new one in the slot that holds it. Whether the new one
  // survives depends on when the helper clears the slot.
  auto replacing = [&] { slot = [&] { ++replaced; }; };

  slot = replacing;
  CommonUtil::DoTrigger(slot);
  EXPECT_FALSE(slot);  // the action stored during the call is lost

  slot = replacing;
  ActionUtil::ExecuteOnce(slot);
  ASSERT_TRUE(slot);  // and kept here
  ActionUtil::ExecuteOnce(slot);
  // A count of 1 comes from the action kept by ExecuteOnce alone, so the one DoTrigger dropped
  // never ran.
  EXPECT_EQ(replaced, 1);
  EXPECT_FALSE(slot);

  int reentered = 0;
  // The slot must be empty before the action starts; otherwise the inner call would run the same
  // action again without end.
  slot = [&] {
    ++reentered;
    ActionUtil::ExecuteOnce(slot);  // finds it empty
  };
  ActionUtil::ExecuteOnce(slot);
  EXPECT_EQ(reentered, 1);

  int value = 0;
  std::function<void(int)> typed = [&](int v) { value = v; };
  ActionUtil::ExecuteOnce(typed, 9);
  EXPECT_EQ(value, 9);
  EXPECT_FALSE(typed);
  CommonUtil::DoTrigger(slot);  // empty: nothing
}

}  // namespace
