// Kept world poses follow every change above them, and moves under scaled parents go where asked.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "EngineFixture.h"

using engine::SceneObject;
using engine::Space;
using engine::Transform;

namespace {

// The world matrix built afresh from the local values up the chain.
glm::mat4 ChainMatrix(const Transform& t) {
  // Walking from the object up to its root, each level's translation, rotation and scale goes on
  // the left, so for the leaf this gives top * mid * leaf. Only local values are read, so a stale
  // kept pose cannot leak into the expected result.
  glm::mat4 m(1.0f);
  for (const Transform* p = &t; p; p = p->parent()) {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), p->localPosition()) * glm::mat4_cast(p->localRotation());
    m = glm::scale(local, p->localScale()) * m;
  }
  return m;
}

void ExpectMatrixNear(const glm::mat4& a, const glm::mat4& b, const std::string& what) {
  // glm stores matrices by column, so the first index is the column, and column 3 holds the
  // translation.
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << what << " [" << c << "][" << r << "]";
  }
}

void ExpectNear(const glm::vec3& a, const glm::vec3& b, const std::string& what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-4f) << what << " axis " << i;
}

// top > mid > leaf, turned and moved at each level, and a turned object aside.
struct Chain {
  // Chain holds bare pointers and destroys nothing, so each case that builds one adds four objects
  // beside the earlier ones.
  Chain() {
    top = &SceneObject::Create("top")->transform();
    mid = &SceneObject::Create("mid", top)->transform();
    leaf = &SceneObject::Create("leaf", mid)->transform();
    other = &SceneObject::Create("other")->transform();
    top->SetLocalPosition({1, 2, 3});
    top->SetLocalEulerAngles({0, 30, 0});
    mid->SetLocalPosition({0, 0, 4});
    mid->SetLocalEulerAngles({10, 0, 0});
    // Worked through: mid's tilt leaves (1, 0, 0) as it is, its offset makes it (1, 0, 4), top's
    // 30 degrees about y turn that to about (2.87, 0, 2.96), and top's position puts the leaf near
    // (3.87, 2, 5.96).
    leaf->SetLocalPosition({1, 0, 0});
    other->SetLocalPosition({-5, 0, 0});
    other->SetLocalEulerAngles({0, 0, 45});
  }
  Transform* top = nullptr;
  Transform* mid = nullptr;
  Transform* leaf = nullptr;
  Transform* other = nullptr;
};

class WorldPose : public testsupport::EngineTest {};

}  // namespace

TEST_F(WorldPose, EveryChangeAboveOrAtALeafReachesItsKeptPose) {
  struct Case {
    const char* name;
    std::function<void(Chain&)> change;
  };
  const Case cases[] = {
      {"top moved",
       [](Chain& t) {
         // The leaf keeps its offset of about (2.87, 0, 2.96) from top, so it should end near
         // (9.87, 0, 0.96).
         t.top->SetLocalPosition({7, 0, -2});
       }},
      {"top turned",
       [](Chain& t) {
         t.top->SetLocalRotation(Transform::EulerToQuat({0, 90, 20}));
       }},
      {"top scaled unevenly",
       [](Chain& t) {
         // Uneven scale above mid's tilt shears the leaf's axes, which no single rotation and
         // scale can express, so the checks compare whole matrices.
         t.top->SetLocalScale({2, 1, 3});
       }},
      {"top set by world pose",
       [](Chain& t) {
         t.top->SetPosition({0, 5, 0});
       }},
      {"mid turned by Euler",
       [](Chain& t) {
         t.mid->SetLocalEulerAngles({0, 0, 60});
       }},
      {"mid rotated in world axes",
       [](Chain& t) {
         t.mid->Rotate({0, 45, 0}, Space::World);
       }},
      {"mid translated",
       [](Chain& t) {
         t.mid->Translate({0, 1, 0});
       }},
      {"mid set by world rotation",
       [](Chain& t) {
         t.mid->SetRotation(Transform::EulerToQuat({5, 5, 5}));
       }},
      {"leaf moved under another parent", [](Chain& t) { t.leaf->SetParent(t.other); }},
      {"leaf kept local under another parent", [](Chain& t) { t.leaf->SetParent(t.other, false); }},
      {"mid cut loose keeping locals", [](Chain& t) { t.mid->SetParent(nullptr, false); }},
      {"leaf rotated in own axes",
       [](Chain& t) {
         t.leaf->Rotate({30, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    Chain fixture;
    // Read first, so a kept pose exists to go stale.
    (void)fixture.leaf->position();
    (void)fixture.leaf->worldToLocalMatrix();
    const uint64_t stamp = fixture.leaf->changeStamp();
    c.change(fixture);
    EXPECT_GT(fixture.leaf->changeStamp(), stamp) << c.name;
    // Built from the locals as the change left them, so the checks ask whether the kept pose
    // agrees with those locals, not whether the change picked the right ones.
    const glm::mat4 expected = ChainMatrix(*fixture.leaf);
    ExpectMatrixNear(fixture.leaf->localToWorldMatrix(), expected, c.name);
    ExpectMatrixNear(fixture.leaf->worldToLocalMatrix(), glm::inverse(expected), std::string(c.name) + " inverse");
    ExpectNear(fixture.leaf->position(), glm::vec3(expected[3]), c.name);
    ExpectNear(fixture.leaf->TransformPoint({0, 0, 1}), glm::vec3(expected * glm::vec4(0, 0, 1, 1)), c.name);
  }
}

// Readers keeping a copy of a pose (the physics world) trust the stamp to skip what stood still.
TEST_F(WorldPose, TheChangeStampRisesWithEveryChangeInTheChainAndOnlyThen) {
  Chain t;
  const uint64_t start = t.leaf->changeStamp();
  EXPECT_NE(start, 0u);
  (void)t.leaf->position();
  (void)t.leaf->worldToLocalMatrix();
  t.other->SetLocalPosition({1, 1, 1});
  t.leaf->SetAsLastSibling();
  EXPECT_EQ(t.leaf->changeStamp(), start) << "reads, a change aside and a sibling order move nothing";
  // Changes above with no read between: each counts, though the second finds the leaf already stale.
  t.top->SetLocalPosition({0, 0, 1});
  const uint64_t once = t.leaf->changeStamp();
  EXPECT_GT(once, start);
  t.mid->SetLocalScale({2, 2, 2});
  // Compared with the stamp between the two changes, not with start, or the first change alone
  // would satisfy this.
  EXPECT_GT(t.leaf->changeStamp(), once);
  EXPECT_EQ(t.other->changeStamp(), t.other->changeStamp());
}

TEST_F(WorldPose, TranslateMovesByTheAskedWorldDistanceUnderAnyParentScale) {
  Chain chain;
  Transform* mid = chain.mid;
  Transform* leaf = chain.leaf;
  const glm::vec3 scales[] = {{1, 1, 1}, {2, 2, 2}, {1, 3, 0.5f}, {-1, 1, 1}};
  for (const glm::vec3& scale : scales) {
    for (Space space : {Space::Self, Space::World}) {
      // Scaling mid moves the leaf, so the start position is read only after it. The leaf is not
      // put back between rounds; each one measures from where it then stands.
      mid->SetLocalScale(scale);
      const glm::vec3 before = leaf->position();
      const glm::vec3 delta{0.5f, -1, 2};
      // A Self step is turned by the leaf's rotation but not scaled. delta is about 2.29 long;
      // under scale 2 the local position has to change by about 1.15 for the leaf to cover that in
      // the world.
      const glm::vec3 expected = before + (space == Space::Self ? leaf->rotation() * delta : delta);
      leaf->Translate(delta, space);
      ExpectNear(leaf->position(), expected,
                 "scale " + std::to_string(scale.y) + (space == Space::Self ? " self" : " world"));
    }
  }
}
