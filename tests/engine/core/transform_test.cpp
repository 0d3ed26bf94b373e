// World pose from local values through rotated, scaled parents, and back.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "EngineFixture.h"

using engine::SceneObject;
using testsupport::EngineTest;

namespace {

// Checks each axis on its own, so a failure names the axis that is off; 1e-4 leaves room for float
// error in the turns.
void ExpectNear(const glm::vec3& a, const glm::vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class Transforms : public EngineTest {};

}  // namespace

TEST_F(Transforms, WorldPositionGoesThroughARotatedScaledParentAndBack) {
  auto* parent = SceneObject::Create("p");
  parent->transform().SetLocalPosition({10, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 90, 0});  // +z turns to +x
  parent->transform().SetLocalScale({2, 2, 2});
  auto* child = SceneObject::Create("c", &parent->transform());
  child->transform().SetLocalPosition({0, 1, 1});
  // Scale, turn, then move: (0, 1, 1) doubles to (0, 2, 2), turns to (2, 2, 0) and shifts by 10 to
  // (12, 2, 0).
  ExpectNear(child->transform().position(), {12, 2, 0});
  ExpectNear(child->transform().forward(), {1, 0, 0});

  // The way back: the offset from the parent is (0, 0, -4), which unturns to (4, 0, 0) and halves
  // to (2, 0, 0).
  child->transform().SetPosition({10, 0, -4});
  ExpectNear(child->transform().localPosition(), {2, 0, 0});
  ExpectNear(parent->transform().InverseTransformPoint({12, 2, 0}), {0, 1, 1});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
  auto* a = SceneObject::Create("a");
  a->transform().SetLocalPosition({5, 0, 0});
  a->transform().SetLocalEulerAngles({0, 0, 90});
  auto* c = SceneObject::Create("c");
  c->transform().SetLocalPosition({1, 2, 3});
  // By default the local values are rewritten so that the world pose stays the same under the
  // turned parent.
  c->transform().SetParent(&a->transform());
  ExpectNear(c->transform().position(), {1, 2, 3});
  ExpectNear(c->transform().eulerAngles(), {0, 0, 0});
  // With false the world pose may jump; only the links on both sides are checked here.
  c->transform().SetParent(nullptr, false);
  EXPECT_EQ(c->transform().parent(), nullptr);
  EXPECT_TRUE(a->transform().children().empty());
}

TEST_F(Transforms, EulerAnglesRoundTripInDegrees) {
  // Angles are expected back between 0 and 360, so 350 must not return as -10.
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {350, 270, 5}};
  for (const auto& e : cases) {
    glm::quat q = engine::Transform::EulerToQuat(e);
    ExpectNear(engine::Transform::QuatToEuler(q), e);
  }
}

TEST_F(Transforms, TranslateAndRotateUseTheObjectsOwnAxes) {
  auto* o = SceneObject::Create("o");
  o->transform().SetEulerAngles({0, 90, 0});
  o->transform().Translate({0, 0, 2});
  ExpectNear(o->transform().position(), {2, 0, 0});
  o->transform().Translate({0, 0, 2}, engine::Space::World);
  ExpectNear(o->transform().position(), {2, 0, 2});
  // The turn of -90 cancels the 90 set above, so forward is +z again.
  o->transform().Rotate({0, -90, 0});
  ExpectNear(o->transform().forward(), {0, 0, 1});
}
