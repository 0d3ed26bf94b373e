// The boxes the renderer culls by: placed in camera space, grown by the bend, tested against
// the view.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <ostream>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/ViewBounds.h"

using engine::ViewBox;

namespace {

// A 60-degree square view from the origin along +z, from 0.3 to 100.
glm::mat4 Projection() { return glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f); }

struct CullCase {
  const char* name;
  glm::vec3 centre;  // of a unit box, in camera space
  glm::vec4 bend;
  bool visible;
};

void PrintTo(const CullCase& c, std::ostream* os) { *os << c.name; }

class Culling : public ::testing::TestWithParam<CullCase> {};

}  // namespace

TEST_P(Culling, ABoxIsLeftOutOnlyWhenNothingOfItCanShow) {
  const CullCase& c = GetParam();
  const glm::mat4 place = glm::translate(glm::mat4(1.0f), c.centre);
  const ViewBox box = ViewBox::Around(place, glm::vec3(-0.5f), glm::vec3(0.5f)).Bent(c.bend);
  EXPECT_EQ(box.Visible(Projection()), c.visible);
}

// At depth 50 the bend moves a point by half of its vector squared: a quarter of it.
INSTANTIATE_TEST_SUITE_P(Cases, Culling,
                         ::testing::Values(CullCase{"Ahead", {0, 0, 10}, {0, 0, 0, 0}, true},
                                           CullCase{"Behind", {0, 0, -10}, {0, 0, 0, 0}, false},
                                           CullCase{"AcrossTheNearPlane", {0, 0, 0.2f}, {0, 0, 0, 0}, true},
                                           CullCase{"BeyondTheFarPlane", {0, 0, 102}, {0, 0, 0, 0}, false},
                                           CullCase{"OffToTheRight", {20, 0, 10}, {0, 0, 0, 0}, false},
                                           CullCase{"JustInsideTheLeftEdge", {-6.0f, 0, 10}, {0, 0, 0, 0}, true},
                                           CullCase{"OffToTheRightBentBackIn", {40, 0, 50}, {-100, 0, 0, 0}, true},
                                           CullCase{"AheadBentOutBelow", {0, 0, 50}, {0, -400, 0, 0}, false},
                                           CullCase{"BelowBentUpIntoView", {0, -60, 50}, {0, 200, 0, 0}, true},
                                           CullCase{"BehindIsNeverBent", {0, 0, -10}, {0, 0, 500, 0}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ViewBounds, APlacedBoxIsBoundedAlongTheCameraAxes) {
  // Turned 45 degrees about y: the unit box's half width along x and z becomes half a diagonal.
  const glm::mat4 turned = glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0, 10}), glm::radians(45.0f), {0, 1, 0});
  const ViewBox box = ViewBox::Around(turned, glm::vec3(-0.5f), glm::vec3(0.5f));
  EXPECT_NEAR(box.min.x, -0.7071f, 1e-4f);
  EXPECT_NEAR(box.max.z, 10.7071f, 1e-4f);
  EXPECT_NEAR(box.max.y, 0.5f, 1e-4f);
}

TEST(ViewBounds, TheBendMovesABoxTheWayItPushesBetweenItsNearAndFarFactors) {
  // Depth 50 moves a point by a quarter of the vector, depth 100 (the bend distance) by all of it.
  ASSERT_FLOAT_EQ(engine::Material::kBendDistance, 100.0f);
  const ViewBox box{{-1, -1, 50}, {1, 1, 100}};
  const ViewBox bent = box.Bent({4, -8, 0, 0});
  EXPECT_EQ(bent.min, glm::vec3(-1 + 1, -1 - 8, 50));
  EXPECT_EQ(bent.max, glm::vec3(1 + 4, 1 - 2, 100));
  const ViewBox behind{{-1, -1, -20}, {1, 1, 0}};
  EXPECT_EQ(behind.Bent({4, -8, 9, 0}).min, behind.min) << "nothing behind the camera bends";
}
