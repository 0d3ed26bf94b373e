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
  // The smallest the player can make it, keeping the portrait UI legible; never more than the
  // size asked for.
  int minWidth = 360;
  int minHeight = 640;
  bool hidden = false;  // tests draw without showing a window
  bool vsync = true;
  // A shown window opens where and as large as it last was (kept in the settings store, written
  // when the renderer shuts down); a remembered place no display shows any more is dropped.
  bool rememberPlacement = true;
  // The window's icon, a PNG file in the packaged assets; empty or unreadable: none.
  std::string iconFile = "Icons/curveway-64.png";
};

// Engine-owned module (Get()). It starts headless, drawing nothing while every camera, renderer
// and material call keeps working; OpenWindow switches to an OpenGL 3.3 window. Per frame: the
// window's events in the input phase (quit, resize, F11 for full screen, pointer, keys,
// gamepads; losing the focus or being minimised pauses the application, coming back resumes
// it, see Engine::SetApplicationPaused), every
// enabled camera by depth then every layer in the render phase, the picture shown at the end of
// the frame, so end-of-frame routines can still read it. Main thread only.
class Renderer : public EngineModule {
 public:
  static Renderer& Get();

  // Settings store keys of the remembered window placement (integers, desktop pixels).
  static constexpr const char* kWindowXKey = "WindowX";
  static constexpr const char* kWindowYKey = "WindowY";
  static constexpr const char* kWindowWidthKey = "WindowWidth";
  static constexpr const char* kWindowHeightKey = "WindowHeight";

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
  void TrackPlacement();
  void SavePlacement();

  std::unique_ptr<detail::RenderBackend> backend_;
  bool hasWindow_ = false;
  bool fullScreen_ = false;
  bool rememberPlacement_ = false;
  bool hasPlacement_ = false;
  glm::ivec4 placement_{0};  // the last ordinary-window position and size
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
