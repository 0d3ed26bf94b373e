// What a frame draws under a real (hidden) window: draws out of view left out (bend included),
// opaque draws nearest first with the background after them, each variant of the mesh shader,
// and what the frame counts.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "RenderFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;
using engine::Renderer;
using engine::SceneObject;
using testsupport::IsRed;
using testsupport::Picture;
using testsupport::ReadTarget;
using testsupport::RenderTest;

namespace {

const glm::vec4 kRed{1, 0, 0, 1};
const glm::vec4 kGreen{0, 1, 0, 1};

using testsupport::AddBox;

bool IsGreen(glm::u8vec4 p) { return p.g > 150 && p.r < 60 && p.b < 60; }

class Passes : public RenderTest {
 protected:
  // One frame with its fragments counted.
  uint64_t CountedFrame() {
    Renderer::Get().SetCountingFragments(true);
    Step();
    Renderer::Get().SetCountingFragments(false);
    return Renderer::Get().lastFrameStats().fragments;
  }
};

}  // namespace

TEST_F(Passes, ADrawOutOfViewIsLeftOutUnlessTheBendBringsItIn) {
  MakeCamera();
  MeshRenderer* box = AddBox({30, 0, 40}, 2, kRed);  // far off to the right
  Step();
  EXPECT_EQ(Renderer::Get().lastFrameStats().culled, 1u);
  EXPECT_EQ(Renderer::Get().lastFrameStats().draws, 0u);
  // Bent left by about 30 at its depth, it comes into view.
  box->material().SetVector(Material::QOffsetID(), {-190, 0, 0, 0});
  Step();
  EXPECT_EQ(Renderer::Get().lastFrameStats().culled, 0u);
  EXPECT_GT(ReadTarget(target_).Count(IsRed), 0);
}

TEST_F(Passes, TheFrameCountsItsDrawsAndTriangles) {
  MakeCamera();
  AddBox({0, 0, 10}, 2, kRed);
  MeshRenderer* twice = AddBox({0, 3, 10}, 1, kGreen);
  twice->SetMaterials({Material(kGreen), Material({0, 0, 1, 0.5f})});
  Step();
  const Renderer::FrameStats& s = Renderer::Get().lastFrameStats();
  EXPECT_EQ(s.draws, 3u);
  EXPECT_EQ(s.triangles, 3u * 12u);
  EXPECT_EQ(s.fragments, 0u) << "fragments are counted only when asked for";
}

TEST_F(Passes, CountedFragmentsAreThePixelsDrawn) {
  ASSERT_TRUE(Renderer::Get().canCountFragments()) << "desktop OpenGL has a sample-counting query";
  MakeCamera();
  AddBox({0, 0, 10}, 2, kRed);
  const uint64_t fragments = CountedFrame();
  EXPECT_EQ(fragments, static_cast<uint64_t>(ReadTarget(target_).Count(IsRed)));
  Step();
  EXPECT_EQ(Renderer::Get().lastFrameStats().fragments, 0u) << "counting stopped";
}

TEST_F(Passes, OpaqueDrawsGoNearestFirstSoWhatTheyHideIsNotShaded) {
  MakeCamera();
  // Made first, hidden whole behind the nearer one.
  AddBox({0, 0, 30}, 4, kGreen);
  AddBox({0, 0, 6}, 4, kRed);
  const uint64_t fragments = CountedFrame();
  const Picture p = ReadTarget(target_);
  EXPECT_EQ(p.Count(IsGreen), 0);
  EXPECT_EQ(fragments, static_cast<uint64_t>(p.Count(IsRed)));
}

TEST_F(Passes, TheBackgroundIsDrawnAfterwardsOnlyWhereNothingStands) {
  MakeCamera();
  // Made first, filling the view far behind.
  AddBox({0, 0, 60}, 100, kGreen)->material().SetBackground(true);
  AddBox({0, 0, 10}, 2, kRed);
  const uint64_t fragments = CountedFrame();
  const Picture p = ReadTarget(target_);
  EXPECT_GT(p.Count(IsRed), 0);
  EXPECT_EQ(p.Count(IsRed) + p.Count(IsGreen), kSize * kSize);
  EXPECT_EQ(fragments, static_cast<uint64_t>(kSize * kSize)) << "each pixel shaded once";
}

namespace {

struct VariantCase {
  const char* name;
  bool lit, fogged, textured;
  glm::vec3 expected;  // the middle pixel, 0..1
};

void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.name; }

class Variants : public RenderTest, public ::testing::WithParamInterface<VariantCase> {};

}  // namespace

// A white box tinted (1, 0.5, 0.5), its face 9 away; lit by a light of 0.5
// straight onto it over an ambient of 0.25; fog from 5 to 13 (half) in blue; a
// texture of (0.5, 1, 1).
TEST_P(Variants, EachCombinationShadesAsItsPartsSay) {
  const VariantCase& c = GetParam();
  engine::Camera* camera = MakeCamera();
  camera->SetFog({{0, 0, 1}, 5.0f, 13.0f});
  Renderer::Get().SetAmbientColor(glm::vec3(0.25f));
  auto* sun = SceneObject::Create("Sun");
  sun->AddComponent<engine::Light>()->SetIntensity(0.5f);
  MeshRenderer* box = AddBox({0, 0, 10}, 2, {1, 0.5f, 0.5f, 1},
                             c.lit ? Material::Shading::Lit : Material::Shading::Unlit);
  box->material().SetFogged(c.fogged);
  if (c.textured) {
    auto texture = std::make_shared<engine::Texture2D>(2, 2);
    texture->SetPixels32(std::vector<glm::u8vec4>(4, glm::u8vec4(128, 255, 255, 255)));
    texture->Apply();
    box->material().SetTexture(texture);
  }
  Step();
  const glm::u8vec4 p = ReadTarget(target_).at(kSize / 2, kSize / 2);
  EXPECT_NEAR(p.r, 255.0f * c.expected.r, 2.0f);
  EXPECT_NEAR(p.g, 255.0f * c.expected.g, 2.0f);
  EXPECT_NEAR(p.b, 255.0f * c.expected.b, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Variants,
                         ::testing::Values(VariantCase{"Plain", false, false, false, {1, 0.5f, 0.5f}},
                                           VariantCase{"Lit", true, false, false, {0.75f, 0.375f, 0.375f}},
                                           VariantCase{"Fogged", false, true, false, {0.5f, 0.25f, 0.75f}},
                                           VariantCase{"Textured", false, false, true, {0.502f, 0.5f, 0.5f}},
                                           VariantCase{"LitFogged", true, true, false, {0.375f, 0.1875f, 0.6875f}},
                                           VariantCase{"LitTextured", true, false, true, {0.3765f, 0.375f, 0.375f}},
                                           VariantCase{"FoggedTextured", false, true, true, {0.251f, 0.25f, 0.75f}},
                                           VariantCase{
                                               "LitFoggedTextured", true, true, true, {0.188f, 0.1875f, 0.6875f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Passes, EachCameraOfAFrameShadesWithItsOwnFog) {
  engine::Camera* first = MakeCamera();
  first->SetFog({{0, 0, 1}, 0.0f, 5.0f});  // all fog at the box: blue
  const auto firstTarget = target_;
  engine::Camera* second = MakeCamera();
  second->SetFog({{0, 1, 0}, 0.0f, 5.0f});  // green
  second->SetDepth(1.0f);
  AddBox({0, 0, 10}, 2, kRed);
  Step();
  EXPECT_EQ(ReadTarget(firstTarget).at(kSize / 2, kSize / 2), glm::u8vec4(0, 0, 255, 255));
  EXPECT_EQ(ReadTarget(target_).at(kSize / 2, kSize / 2), glm::u8vec4(0, 255, 0, 255));
}

// A face whose corners differ in colour is smoothed across; one whose triangles are each of one
// colour is drawn a colour a triangle, with no blend between them.
TEST_F(Passes, CornersOfDifferentColoursAreBlendedAndFlatTrianglesKeepTheirOwn) {
  const glm::vec4 kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};
  MakeCamera();
  const std::shared_ptr<Mesh> box = Mesh::Box(glm::vec3(6.0f));
  auto front = [&](uint32_t corner) { return box->normals()[corner].z < -0.5f; };  // toward the camera
  auto* o = SceneObject::Create("Face");
  o->transform().SetPosition({0, 0, 10});
  auto* renderer = o->AddComponent<MeshRenderer>(nullptr, Material({1, 1, 1, 1}, Material::Shading::Unlit));

  // Red on the face's left corners, blue on its right ones.
  auto smooth = std::make_shared<Mesh>();
  smooth->SetVertices(box->vertices());
  smooth->SetNormals(box->normals());
  std::vector<glm::vec4> colors;
  for (uint32_t i = 0; i < box->vertices().size(); ++i) {
    colors.push_back(!front(i) ? kBlack : box->vertices()[i].x < 0 ? kRed : kBlue);
  }
  smooth->SetColors(colors);
  smooth->SetTriangles(box->triangles());
  renderer->SetMesh(smooth);
  Step();
  const glm::u8vec4 middle = ReadTarget(target_).at(kSize / 2, kSize / 2);
  EXPECT_NEAR(middle.r, 128, 8) << "halfway from red to blue";
  EXPECT_NEAR(middle.b, 128, 8);

  // The face's first triangle red and its second blue, each corner its triangle's own.
  auto flat = std::make_shared<Mesh>();
  std::vector<glm::vec3> positions, normals;
  std::vector<uint32_t> corners;
  colors.clear();
  int faceTriangles = 0;
  for (size_t t = 0; t < box->triangles().size(); t += 3) {
    const bool onFace = front(box->triangles()[t]);
    const glm::vec4 colour = !onFace ? kBlack : faceTriangles++ == 0 ? kRed : kBlue;
    for (size_t k = 0; k < 3; ++k) {
      const uint32_t corner = box->triangles()[t + k];
      positions.push_back(box->vertices()[corner]);
      normals.push_back(box->normals()[corner]);
      colors.push_back(colour);
      corners.push_back(static_cast<uint32_t>(corners.size()));
    }
  }
  flat->SetVertices(positions);
  flat->SetNormals(normals);
  flat->SetColors(colors);
  flat->SetTriangles(corners);
  renderer->SetMesh(flat);
  Step();
  const Picture p = ReadTarget(target_);
  const int red = p.Count(IsRed);
  const int blue = p.Count([](glm::u8vec4 c) { return c.b > 150 && c.r < 60 && c.g < 60; });
  EXPECT_GT(red, kSize * kSize / 8);
  EXPECT_GT(blue, kSize * kSize / 8);
  EXPECT_EQ(p.Count([](glm::u8vec4 c) { return c.r > 60 && c.b > 60; }), 0) << "no pixel between the two";
}

// The fog is left out of a mesh only where it cannot reach any of it: its whole box nearer the
// camera than where the fog starts, by the camera's depth whichever way the camera is turned.
TEST_F(Passes, AMeshIsFoggedWhereverAnyOfItStandsPastTheFogsStart) {
  struct Case {
    const char* name;
    glm::vec3 cameraEuler;
    glm::vec3 cameraAt;
    std::shared_ptr<Mesh> mesh;
    glm::vec3 at;
    float fogStart, fogEnd;
    float fog;  // in the middle pixel: how far it went from the mesh's red to the fog's blue
  };
  const auto box = Mesh::Box(glm::vec3(2.0f));     // its face toward the camera 1 nearer than its centre
  const auto floor = Mesh::Plane({40, 40}, 1, 1);  // from 0 to 40 ahead
  const Case cases[] = {
      {"wholly before the fog", {0, 0, 0}, {0, 0, 0}, box, {0, 0, 10}, 20, 30, 0.0f},
      {"its face a fifth into the fog", {0, 0, 0}, {0, 0, 0}, box, {0, 0, 10}, 8, 13, 0.2f},
      // Its world z is 0, wholly before the fog start; its depth from the camera is not.
      {"turned toward +x: the depth is the camera's", {0, 90, 0}, {0, 0, 0}, box, {10, 0, 0}, 8, 13, 0.2f},
      // Looking down at it from 5 up, so the middle pixel is 11.18 away: its near edge stands
      // before the fog's start, the rest past it.
      {"a floor reaching into the fog from before it",
       {26.565f, 0, 0},
       {0, 5, 0},
       floor,
       {0, 0, 20},
       5,
       30,
       (11.1803f - 5) / 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Camera* camera = MakeCamera(c.cameraAt, c.cameraEuler);
    camera->SetFog({{0, 0, 1}, c.fogStart, c.fogEnd});
    auto* thing = SceneObject::Create("Thing");
    thing->transform().SetPosition(c.at);
    thing->AddComponent<MeshRenderer>(c.mesh, Material(kRed, Material::Shading::Unlit));
    Step();
    const glm::u8vec4 p = ReadTarget(target_).at(kSize / 2, kSize / 2);
    EXPECT_NEAR(p.r, 255.0f * (1.0f - c.fog), 2.0f);
    EXPECT_NEAR(p.b, 255.0f * c.fog, 2.0f);
    thing->Destroy();
    camera->sceneObject().Destroy();
    Step();  // both gone before the next case
  }
}
