// ScreenCapture: the sprite it hands back, the camera's target before and after, headless and drawn.
#include <gtest/gtest.h>

#include <memory>

#include "EngineFixture.h"
#include "RenderFixture.h"
#include "common/ScreenCapture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Texture2D.h"

using engine::Camera;
using engine::RenderTexture;
using engine::SceneObject;
using engine::Sprite;

namespace {

// Capture needs a component to run on, and an empty one will do. Destroying its object cuts a
// pending capture short.
class Host : public engine::Component {};

class Capture : public testsupport::EngineTest {
 protected:
  Host* host = SceneObject::Create("Host")->AddComponent<Host>();
  Camera* cam = SceneObject::Create("Camera")->AddComponent<Camera>();
};

}  // namespace

TEST_F(Capture, GivesASpriteOfTheAskedSizeAtTheEndOfTheFrameAndGivesTheCameraItsTargetBack) {
  struct Case {
    const char* name;
    std::shared_ptr<RenderTexture> before;
  };
  // A null target stands for drawing to the screen. Both cases must come back exactly as they
  // were.
  const Case cases[] = {{"the screen", nullptr}, {"its own target", std::make_shared<RenderTexture>(64, 64)}};
  for (const Case& c : cases) {
    cam->SetTargetTexture(c.before);
    // An unrelated active target is set, so that the check further down can tell whether the
    // capture puts it back.
    auto active = std::make_shared<RenderTexture>(8, 8);
    RenderTexture::SetActive(active);
    std::shared_ptr<Sprite> got;
    int calls = 0;
    ScreenCapture::Capture(host, cam, 256, 128, [&](std::shared_ptr<Sprite> s) {
      got = std::move(s);
      ++calls;
    });
    // For this frame the camera draws into the capture.
    ASSERT_NE(cam->targetTexture(), c.before) << c.name;
    EXPECT_EQ(cam->targetTexture()->width(), 256);
    // The callback must wait for the end of the frame, so it has not run when Capture returns.
    EXPECT_EQ(calls, 0);
    Step();
    ASSERT_EQ(calls, 1) << c.name;
    EXPECT_EQ(got->texture()->width(), 256);
    EXPECT_EQ(got->texture()->height(), 128);
    // The sprite covers the whole texture, with its pivot in the middle.
    EXPECT_EQ(got->rect(), glm::vec4(0, 0, 256, 128));
    EXPECT_EQ(got->pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(cam->targetTexture(), c.before) << c.name;
    EXPECT_EQ(RenderTexture::active(), active) << c.name;
    // The active target is shared by all code using RenderTexture, so it is cleared before the
    // next case.
    RenderTexture::SetActive(nullptr);
  }
}

TEST_F(Capture, ACaptureCutShortStillGivesTheCameraItsTargetBack) {
  auto own = std::make_shared<RenderTexture>(32, 32);
  cam->SetTargetTexture(own);
  bool called = false;
  ScreenCapture::Capture(host, cam, 16, 16, [&](std::shared_ptr<Sprite>) { called = true; });
  // The host goes before the frame has ended. The camera must have its target back at once,
  // without waiting for another step, and the callback must not run later either.
  host->sceneObject().DestroyNow();
  EXPECT_EQ(cam->targetTexture(), own);
  Step();
  EXPECT_FALSE(called);
  EXPECT_EQ(cam->targetTexture(), own);
}

TEST_F(Capture, AnEmptyCallbackIsSkippedAndBadArgumentsThrow) {
  ScreenCapture::Capture(host, cam, 16, 16, nullptr);
  Step();
  // Even with no callback to call, the capture runs its course and the camera goes back to the
  // screen.
  EXPECT_EQ(cam->targetTexture(), nullptr);
  EXPECT_THROW(ScreenCapture::Capture(nullptr, cam, 16, 16, nullptr), std::invalid_argument);
  EXPECT_THROW(ScreenCapture::Capture(host, nullptr, 16, 16, nullptr), std::invalid_argument);
  // A width of 0 is refused in the same way as a missing host or camera.
  EXPECT_THROW(ScreenCapture::Capture(host, cam, 0, 16, nullptr), std::invalid_argument);
}

TEST_F(Capture, OnAnInactiveHostNothingHappensAndItIsLogged) {
  testsupport::LogRecorder log;
  // With its host disabled the capture does not start, so the camera's target is left alone and
  // the callback is dropped. The log line is the only sign of it.
  host->SetEnabled(false);
  bool called = false;
  ScreenCapture::Capture(host, cam, 16, 16, [&](std::shared_ptr<Sprite>) { called = true; });
  Step();
  EXPECT_FALSE(called);
  EXPECT_EQ(cam->targetTexture(), nullptr);
  EXPECT_TRUE(log.Contains("nothing is captured"));
}

namespace {
class DrawnCapture : public testsupport::RenderTest {};
}  // namespace

TEST_F(DrawnCapture, TheSpriteHoldsWhatTheCameraSaw) {
  Camera* camera = MakeCamera();
  auto* box = SceneObject::Create("Box");
  box->transform().SetPosition({0, 0, 10});
  // An unlit material keeps the box plain red without any light in the scene, so the pixel checks
  // need no tolerance for shading.
  box->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(glm::vec3(2.0f)),
                                          engine::Material({1, 0, 0, 1}, engine::Material::Shading::Unlit));
  auto* host = SceneObject::Create("Host")->AddComponent<Host>();
  std::shared_ptr<Sprite> got;
  ScreenCapture::Capture(host, camera, 256, 128, [&](std::shared_ptr<Sprite> s) { got = std::move(s); });
  Step();
  ASSERT_TRUE(got);
  // The pixel (128, 64) is the middle of the 256 by 128 picture, where the box stands; (2, 2) lies
  // near a corner, where only the opaque black background shows.
  EXPECT_TRUE(testsupport::IsRed(got->texture()->GetPixel(128, 64)));
  EXPECT_EQ(got->texture()->GetPixel(2, 2), glm::u8vec4(0, 0, 0, 255));
  EXPECT_EQ(camera->targetTexture(), target_);
  // The next frame draws into the camera's own target again.
  Step();
  EXPECT_TRUE(testsupport::IsRed(testsupport::ReadTarget(target_).at(kSize / 2, kSize / 2)));
}
