#include "RenderFixture.h"

#include <cstdlib>

#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Texture2D.h"

namespace testsupport {

Picture ReadTarget(const std::shared_ptr<engine::RenderTexture>& target) {
  auto previous = engine::RenderTexture::active();
  engine::RenderTexture::SetActive(target);
  engine::Texture2D texture(target->width(), target->height());
  texture.ReadPixels({0, 0, target->width(), target->height()}, 0, 0);
  engine::RenderTexture::SetActive(previous);
  return {target->width(), target->height(), texture.GetPixels32()};
}

void RenderTest::SetUp() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display: run under xvfb-run (make test does)";
  engine::WindowConfig config;
  config.title = "curveway test";
  config.width = kSize;
  config.height = kSize;
  config.hidden = true;
  config.vsync = false;
  ASSERT_TRUE(engine::Renderer::Get().OpenWindow(config)) << "a display is set but no GL 3.3 window opens";
}

engine::Camera* RenderTest::MakeCamera(const glm::vec3& position, const glm::vec3& euler) {
  auto* o = engine::SceneObject::Create("Camera");
  o->transform().SetPosition(position);
  o->transform().SetEulerAngles(euler);
  auto* camera = o->AddComponent<engine::Camera>();
  camera->SetBackgroundColor({0, 0, 0, 1});
  target_ = std::make_shared<engine::RenderTexture>(kSize, kSize);
  camera->SetTargetTexture(target_);
  return camera;
}

}  // namespace testsupport
