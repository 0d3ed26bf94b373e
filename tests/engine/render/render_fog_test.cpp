// Distance fog and translucent materials under a real (hidden) window.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "RenderFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

using engine::Camera;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::SceneObject;
using testsupport::Picture;
using testsupport::ReadTarget;
using testsupport::RenderTest;

namespace {

// Puts the box on the z axis. With the default size of 2 its near face is one unit closer than z,
// so a box at 10 shows a face at 9.
MeshRenderer* AddBox(float z, const glm::vec4& color, float size = 2.0f) {
  return testsupport::AddBox({0.0f, 0.0f, z}, size, color);
}

glm::u8vec4 Middle(const Picture& p) { return p.at(RenderTest::kSize / 2, RenderTest::kSize / 2); }

struct FogCase {
  const char* name;
  float start, end;
  bool fogged;
  // The values follow a linear ramp, (9 - start) / (end - start), held between 0 and 1. From 5 to
  // 13 that is 4 / 8 = 0.5; from 0 to 5 it is 1.8, held at 1.
  float blue;  // expected share of the fog colour in the middle pixel (the box's face is 9 away)
};

// Gives gtest a readable parameter; it has to share a namespace with FogCase to be found.
void PrintTo(const FogCase& c, std::ostream* os) { *os << c.name; }

class Fog : public RenderTest, public ::testing::WithParamInterface<FogCase> {};

TEST_P(Fog, MixesTheFogColourInByDistance) {
  const FogCase& c = GetParam();
  Camera* camera = MakeCamera();
  // Blue fog over a red box: the two colours share no channel, so blue reads as the fog's share
  // and red as what is left of the box.
  camera->SetFog({{0.0f, 0.0f, 1.0f}, c.start, c.end});
  AddBox(10.0f, {1, 0, 0, 1})->material().SetFogged(c.fogged);
  Step();
  glm::u8vec4 p = Middle(ReadTarget(target_));
  EXPECT_NEAR(p.b, 255.0f * c.blue, 4.0f);
  EXPECT_NEAR(p.r, 255.0f * (1.0f - c.blue), 4.0f);
}

// In the last case start equals end, so the ramp would divide by zero. The face at 9 lies past
// both, yet no fog is expected.
INSTANTIATE_TEST_SUITE_P(Cases, Fog,
                         ::testing::Values(FogCase{"BeyondTheEndAllFog", 0.0f, 5.0f, true, 1.0f},
                                           FogCase{"BeforeTheStartNoFog", 20.0f, 40.0f, true, 0.0f},
                                           FogCase{"HalfwayHalfFog", 5.0f, 13.0f, true, 0.5f},
                                           FogCase{"UnfoggedMaterialStaysClear", 0.0f, 5.0f, false, 0.0f},
                                           FogCase{"EmptyRangeIsNoFog", 5.0f, 5.0f, true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class Translucent : public RenderTest {};

TEST_F(Translucent, AHalfClearBoxBlendsOverWhatIsBehindItWhicheverWasMadeFirst) {
  MakeCamera();
  // If this were drawn in the order of creation, it would blend with the background and the red
  // box would be missing from the mix.
  AddBox(6.0f, {0, 1, 0, 0.5f});  // in front, made first
  AddBox(12.0f, {1, 0, 0, 1}, 4.0f);
  Step();
  glm::u8vec4 p = Middle(ReadTarget(target_));
  // Half of the red behind and half of the green in front: 255 * 0.5 is about 128 in each channel.
  EXPECT_NEAR(p.r, 128, 4);
  EXPECT_NEAR(p.g, 128, 4);
}

TEST_F(Translucent, AnOpaqueBoxInFrontStillHidesIt) {
  MakeCamera();
  AddBox(12.0f, {0, 1, 0, 0.5f});
  AddBox(6.0f, {1, 0, 0, 1});
  Step();
  glm::u8vec4 p = Middle(ReadTarget(target_));
  // Exact values, because even a faint blend of the green box would show here. It was made first
  // and lies farther away, so depth has to reject it.
  EXPECT_EQ(p.r, 255);
  EXPECT_EQ(p.g, 0);
}

}  // namespace
