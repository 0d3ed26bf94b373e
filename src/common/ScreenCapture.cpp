/*
 * Points a camera at a temporary render target, waits for the end of the frame, then copies the
 * pixels into a texture and hands it to the callback as a sprite. Capture checks its arguments and
 * starts the routine that does this. A guard living in the routine's frame returns the camera's
 * target on normal and early exit alike.
 */
#include "common/ScreenCapture.h"

#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"

namespace {

// Puts the camera's own target back when the capture ends, however it ends.
struct TargetRestorer {
  engine::Handle<engine::Camera> cam;
  std::shared_ptr<engine::RenderTexture> previous;
  // Cleared by the first Restore, so the destructor's later call cannot overwrite a target the
  // callback has set.
  bool armed = true;

  void Restore() {
    if (armed && cam) cam->SetTargetTexture(previous);
    armed = false;
  }
  ~TargetRestorer() { Restore(); }
};

}  // namespace

void ScreenCapture::Capture(engine::Component* mono, engine::Camera* cam, int width, int height, Callback callback) {
  if (!mono) throw std::invalid_argument("ScreenCapture::Capture needs a component to run on");
  if (!cam) throw std::invalid_argument("ScreenCapture::Capture needs a camera");
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("ScreenCapture::Capture needs a positive size, not " + std::to_string(width) + " x " +
                                std::to_string(height));
  }
  auto started = mono->StartRoutine(CaptureCo(engine::Handle<engine::Camera>(cam), width, height, std::move(callback)));
  if (!started.IsRunning()) {
    engine::Log::Warning("ScreenCapture: " + mono->sceneObject().name() +
                         " is inactive or disabled; nothing is captured");
  }
}

engine::Routine ScreenCapture::CaptureCo(engine::Handle<engine::Camera> cam, int width, int height, Callback callback) {
  auto target = std::make_shared<engine::RenderTexture>(width, height, 32);
  // Takes the old target before the next line replaces it.
  TargetRestorer restorer{cam, cam->targetTexture()};
  cam->SetTargetTexture(target);

  co_await engine::EndOfFrame{};

  auto previousActive = engine::RenderTexture::active();
  // ReadPixels copies from the active render target, so this must come first.
  engine::RenderTexture::SetActive(target);
  auto texture = std::make_shared<engine::Texture2D>(width, height, false);
  texture->ReadPixels({0, 0, width, height}, 0, 0);
  texture->Apply();

  // Done before the callback, which therefore finds the camera on its own target.
  restorer.Restore();
  engine::RenderTexture::SetActive(previousActive);
  target.reset();  // its pixels are in the texture now

  auto sprite = engine::Sprite::Create(texture, {0, 0, texture->width(), texture->height()}, {0.5f, 0.5f});
  if (callback) callback(sprite);
}
