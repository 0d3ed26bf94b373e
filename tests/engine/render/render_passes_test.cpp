// What a frame draws under a real (hidden) window, and what it counts.
#include <gtest/gtest.h>

#include <string>

#include "RenderFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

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

MeshRenderer* AddBox(const glm::vec3& position, float size, const glm::vec4& color,
                     Material::Shading shading = Material::Shading::Unlit) {
  auto* o = SceneObject::Create("Box");
  o->transform().SetPosition(position);
  return o->AddComponent<MeshRenderer>(Mesh::Box(glm::vec3(size)), Material(color, shading));
}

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
  MakeCamera();
  AddBox({0, 0, 10}, 2, kRed);
  const uint64_t fragments = CountedFrame();
  EXPECT_EQ(fragments, static_cast<uint64_t>(ReadTarget(target_).Count(IsRed)));
  Step();
  EXPECT_EQ(Renderer::Get().lastFrameStats().fragments, 0u) << "counting stopped";
}
