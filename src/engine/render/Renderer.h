// The renderer: the cameras, mesh renderers and light, drawn every frame on the window (or nowhere).
#pragma once

#include <cstdint>
#include <future>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/render/QuadBatch.h"
#include "engine/window/WindowConfig.h"

namespace engine {

class Camera;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class RenderLayer;
class RenderTexture;
class Window;

namespace detail {
class RenderBackend;
}

// Engine-owned module (Get()). It starts headless, drawing nothing while every camera, renderer
// and material call keeps working; AttachWindow makes an OpenGL 3.3 context on the window the
// window module opened (engine/window/Window) and draws there from then on. Per frame: every
// enabled camera by depth then every layer in the render phase, the picture shown at the end of
// the frame, so end-of-frame routines can still read it. A camera draws only the mesh renderers
// whose box, bent by their material, may show in its view. The window's size, events, full
// screen and pausing are the window module's. Main thread only.
class Renderer : public EngineModule {
 public:
  static Renderer& Get();

  // What the window has to be opened with for this renderer to draw on it (WindowConfig::graphics).
  static GraphicsRequest graphicsRequest();

  Renderer();
  ~Renderer() override;

  // Draws on the open window from now on; false (logged) when no GL 3.3 core context can be
  // made on it, and the renderer stays headless. Without an open window, or when the window
  // was opened without graphicsRequest(), or a second time, it is a programming error.
  bool AttachWindow();
  // Opens the window with `config` and this renderer's graphics request, then attaches to it;
  // false (logged) when either fails, and the window is closed again.
  bool OpenWindow(WindowConfig config = {});
  bool hasWindow() const { return hasWindow_; }
  bool draws() const;
  // The window's swaps wait for the display's refresh, as far as the driver says (GlContext).
  bool vsync() const { return vsync_; }

  // Window pixels (Window::drawableSize); headless, the default portrait size.
  glm::ivec2 screenSize() const;

  // While watched, each frame's render phase sums up what it drew in pictureDigest(): every
  // camera drawn (its pose, projection, viewport and background) and every layer's quads. Equal
  // digests mean a picture that did not change, as far as cameras and UI tell: meshes moving
  // before a camera that stays put are left out, as objects kept out of sight (pools) animate
  // too. Off by default: it costs a pass over the frame's quads.
  void WatchPicture(bool on) { watchPicture_ = on; }
  uint64_t pictureDigest() const { return pictureDigest_; }

  // While on and the picture watched, a frame whose digest is that of the last picture shown
  // draws nothing and presents nothing: the window keeps showing that picture, and the frame
  // costs only the walk that makes the digest. Such a frame still draws and presents when a
  // screenshot is due or the window lost its picture (Window::pictureLost: a new size, an
  // exposure). Meant for frames the caller knows are still (app/loop); off by default.
  void HoldUnchangedPictures(bool on);
  // Whether the last frame presented its picture (false: it was held), and how many have since
  // the renderer was made.
  bool presentedLastFrame() const { return presentedLast_; }
  uint64_t presentedFrames() const { return presentedFrames_; }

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
  // A mesh given to a mesh renderer while drawing is on is uploaded at the next frame drawn,
  // shown or not, so the frame that first shows one built hidden (an explosion's parts, a
  // pooled look switched on in play) uploads nothing. Called by MeshRenderer.
  void UploadSoon(const std::shared_ptr<Mesh>& mesh);
  const std::vector<Camera*>& cameras() const { return cameras_; }

  detail::RenderBackend& backend() { return *backend_; }

  // What the last frame shown drew, for benches and checks.
  struct FrameStats {
    uint32_t draws = 0;      // draw calls: meshes, and runs of screen quads
    uint64_t triangles = 0;  // two per screen quad
    uint32_t culled = 0;     // mesh draws left out as out of their camera's view
    uint64_t fragments = 0;  // written, depth test passed; while counting them is on, else 0
  };
  const FrameStats& lastFrameStats() const { return lastStats_; }
  // Whether the backend can count fragments (desktop OpenGL; not WebGL 2, not headless).
  bool canCountFragments() const;
  // Counting fragments makes each frame wait for its picture: for benches and debugging. Where
  // the backend cannot count, FrameStats::fragments stays 0.
  void SetCountingFragments(bool on);

  void Render() override;
  void EndFrame() override;
  void Shutdown() override;

 private:
  struct PendingShot {
    std::string path;
    std::shared_ptr<RenderTexture> source;
  };

  // One mesh drawn with one of its materials, in the order DrawCamera sorts them.
  struct Draw {
    const Mesh* mesh;
    const Material* material;
    glm::mat4 model;
    int pass;     // opaque, background, translucent
    float depth;  // the nearest the camera sees of it (opaque only)
    uint32_t order;
  };

  void DrawCamera(Camera& camera);
  // Drawing to the window under a screen that covers it all: nothing it draws would show.
  bool Hidden(const Camera& camera) const;
  void TakeScreenshots();

  Window& window_;
  std::unique_ptr<detail::RenderBackend> backend_;
  bool hasWindow_ = false;
  bool vsync_ = false;
  bool watchPicture_ = false;
  uint64_t pictureDigest_ = 0;
  bool holdUnchanged_ = false;
  bool held_ = false;  // this frame draws and presents nothing
  bool windowCovered_ = false;  // this frame's quads cover the whole window opaquely
  bool presentedLast_ = false;
  uint64_t presentedFrames_ = 0;
  uint64_t shownDigest_ = 0;  // the digest of the picture last presented, when known
  bool shownDigestKnown_ = false;
  glm::vec3 ambient_{0.4f};
  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<std::shared_ptr<Mesh>> toUpload_;  // given since the last frame drawn
  std::vector<Light*> lights_;
  std::vector<RenderLayer*> layers_;
  std::vector<QuadBatch> batches_;  // one a layer, keeping their capacity
  std::vector<Draw> draws_;         // keeps its capacity: steady frames do not allocate
  uint32_t culled_ = 0;
  FrameStats lastStats_;
  std::vector<PendingShot> shots_;
  std::vector<std::future<void>> writes_;
};

}  // namespace engine
