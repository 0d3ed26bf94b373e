/*
 * Opens a hidden window for drawing tests, builds simple scenes of boxes and a camera that draws
 * into a texture, and reads that texture back as pixels. A test's camera leaves its texture in
 * target_, which can be handed to ReadTarget once a frame is drawn. Whether there is a display,
 * and whether one is demanded, is read from the environment.
 */
#include "RenderFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/render/Renderer.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"

namespace testsupport {

bool HasDisplay() {
  const char* display = std::getenv("DISPLAY");
  // Set but empty counts as no display.
  return display && *display;
}

std::string PictureFolder(const std::string& name) {
  const std::filesystem::path folder = std::filesystem::path(CURVEWAY_PICTURES_DIR) / name;
  std::filesystem::create_directories(folder);
  return folder.string();
}

bool DisplayRequired() {
  const char* required = std::getenv("CURVEWAY_REQUIRE_DISPLAY");
  // Unset, empty and exactly "0" mean not required; any other value, even "00" or "no", means
  // required.
  return required && *required && std::string_view(required) != "0";
}

Picture ReadTarget(const std::shared_ptr<engine::RenderTexture>& target) {
  // ReadPixels takes from the active target, so the wanted one is made active for the read and the
  // former one put back for whatever draws next.
  auto previous = engine::RenderTexture::active();
  engine::RenderTexture::SetActive(target);
  engine::Texture2D texture(target->width(), target->height());
  texture.ReadPixels({0, 0, target->width(), target->height()}, 0, 0);
  engine::RenderTexture::SetActive(previous);
  return {target->width(), target->height(), texture.GetPixels32()};
}

// The GL driver and the windowing libraries keep allocations until the process ends, some made
// from shader code compiled at run time that no suppression can name. Drawing tests therefore
// leave leak checking to the headless tests, which run the same engine code.
DriverLeakScope::DriverLeakScope() {
#if defined(__SANITIZE_ADDRESS__)
  // LeakSanitizer counts these calls per thread, so each disable needs its enable on the same
  // thread; scopes may nest.
  __lsan_disable();
#endif
}

DriverLeakScope::~DriverLeakScope() {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

RenderTest::~RenderTest() { engine_.reset(); }  // while the leak scope still holds

void RenderTest::SetUp() {
  CW_NEED_DISPLAY();
  engine::WindowConfig config;
  config.title = "curveway test";
  config.width = kSize;
  config.height = kSize;
  config.hidden = true;
  config.vsync = false;
  // The assertion returns from a void function on failure, which works in SetUp but would not
  // compile in a constructor.
  ASSERT_TRUE(engine::Renderer::Get().OpenWindow(config)) << "a display is set but no GL 3.3 window opens";
}

engine::MeshRenderer* AddBox(const glm::vec3& position, float size, const glm::vec4& color,
                             engine::Material::Shading shading) {
  auto* o = engine::SceneObject::Create("Box");
  o->transform().SetPosition(position);
  return o->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(glm::vec3(size)), engine::Material(color, shading));
}

engine::Camera* RenderTest::MakeCamera(const glm::vec3& position, const glm::vec3& euler) {
  auto* o = engine::SceneObject::Create("Camera");
  o->transform().SetPosition(position);
  o->transform().SetEulerAngles(euler);
  auto* camera = o->AddComponent<engine::Camera>();
  camera->SetBackgroundColor({0, 0, 0, 1});
  // Each call puts a new texture in target_, so after two cameras it holds the second one's; keep
  // a copy of the first to read it later.
  target_ = std::make_shared<engine::RenderTexture>(kSize, kSize);
  camera->SetTargetTexture(target_);
  return camera;
}

}  // namespace testsupport
