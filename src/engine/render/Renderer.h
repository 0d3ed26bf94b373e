// The renderer: the window (or none), the cameras, mesh renderers and light, drawn every frame.
#pragma once

#include <future>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/QuadBatch.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class RenderLayer;
class RenderTexture;

namespace detail {
class RenderBackend;
}

struct WindowConfig {
  std::string title = "Curveway";
  int width = 540;  // portrait, as on a phone
  int height = 960;
  bool hidden = false;  // tests draw without showing a window
  bool vsync = true;
};

// Engine-owned module (Get()). It starts headless, drawing nothing while every camera, renderer
// and material call keeps working; OpenWindow switches to an OpenGL 3.3 window. Per frame: the
// window's events in the input phase (quit, resize, F11 for full screen, pointer, keys), every
// enabled camera by depth then every layer in the render phase, the picture shown at the end of
// the frame, so end-of-frame routines can still read it. Main thread only.
class Renderer : public EngineModule {
 public:
  static Renderer& Get();

  Renderer();
  ~Renderer() override;

  // False (logged) when no window or GL 3.3 core context can be made; the renderer then stays
  // headless. Opening a second window is a programming error.
  bool OpenWindow(const WindowConfig& config = {});
  bool hasWindow() const { return hasWindow_; }
  bool draws() const;

  // Window pixels; headless, the default portrait size.
  glm::ivec2 screenSize() const { return screenSize_; }
  bool fullScreen() const { return fullScreen_; }
  void SetFullScreen(bool fullScreen);

  const glm::vec3& ambientColor() const { return ambient_; }
  void SetAmbientColor(const glm::vec3& color) { ambient_ = color; }

  // Saves the picture of the window (or of `source`) as PNG once this frame has been drawn; the
  // file is written on a worker thread. Headless, nothing is drawn and it is logged and skipped.
  void CaptureScreenshot(std::string path, std::shared_ptr<RenderTexture> source = nullptr);
  // Waits until every screenshot asked for so far is on disk.
  void FlushScreenshots();

  void AddLayer(RenderLayer* layer);
  void RemoveLayer(RenderLayer* layer);

  // Registration by the components themselves while they are enabled.
  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  void AddMeshRenderer(MeshRenderer* renderer);
  void RemoveMeshRenderer(MeshRenderer* renderer);
  void AddLight(Light* light);
  void RemoveLight(Light* light);
  const std::vector<Camera*>& cameras() const { return cameras_; }

  detail::RenderBackend& backend() { return *backend_; }

  void PollInput() override;
  void Render() override;
  void EndFrame() override;
  void Shutdown() override;

 private:
  struct PendingShot {
    std::string path;
    std::shared_ptr<RenderTexture> source;
  };

  void DrawCamera(Camera& camera);
  void TakeScreenshots();

  std::unique_ptr<detail::RenderBackend> backend_;
  bool hasWindow_ = false;
  bool fullScreen_ = false;
  glm::ivec2 screenSize_;
  glm::vec3 ambient_{0.4f};
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Light*> lights_;
  std::vector<RenderLayer*> layers_;
  QuadBatch batch_;
  std::vector<PendingShot> shots_;
  std::vector<std::future<void>> writes_;
};

}  // namespace engine
