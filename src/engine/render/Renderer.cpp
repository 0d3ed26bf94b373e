#include "engine/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/core/Log.h"
#include "engine/core/TaskLauncher.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/platform/Png.h"
#include "engine/render/RenderLayer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ViewBounds.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/PictureDigest.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlDrawer.h"
#include "engine/window/Window.h"

namespace engine {
namespace {

// Registering the same object twice has no effect; a duplicate entry would be drawn twice.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// Order matters to the callers: it settles camera depth ties, the stacking of layers and which
// light comes first. Removing an item that is not listed does nothing.
template <class T>
void RemoveKeepingOrder(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

detail::ClearMode ToClearMode(Camera::ClearFlags flags) {
  switch (flags) {
    case Camera::ClearFlags::SolidColor: return detail::ClearMode::Color;
    case Camera::ClearFlags::Depth: return detail::ClearMode::Depth;
    case Camera::ClearFlags::Nothing: return detail::ClearMode::None;
  }
  // Reached just for a value outside the enumerators; it is treated as a colour clear.
  return detail::ClearMode::Color;
}

// Where a camera looks from and how, and where it draws.
void AddToDigest(const Camera& camera, detail::PictureDigest& digest) {
  const glm::mat4 view = camera.worldToCameraMatrix();
  const glm::mat4 projection = camera.projectionMatrix();
  const glm::ivec4 rect = camera.pixelRect();
  const glm::vec4 background = camera.backgroundColor();
  const RenderTexture* target = camera.targetTexture().get();
  digest.Add(&view, sizeof view);
  digest.Add(&projection, sizeof projection);
  digest.Add(&rect, sizeof rect);
  digest.Add(&background, sizeof background);
  digest.Add(&target, sizeof target);
}

// A plain opaque quad over the whole window, unclipped and upright: nothing drawn before it
// shows through.
bool CoversWindow(const QuadBatch::Quad& q, const glm::vec2& size) {
  if (q.texture || q.color.a < 1.0f || q.clip.z >= 0) return false;
  const glm::vec2* c = q.corners;  // bottom-left, top-left, top-right, bottom-right
  if (c[0].x != c[1].x || c[2].x != c[3].x || c[0].y != c[3].y || c[1].y != c[2].y) return false;
  const glm::vec2 lo = glm::min(c[0], c[2]), hi = glm::max(c[0], c[2]);
  return lo.x <= 0.0f && lo.y <= 0.0f && hi.x >= size.x && hi.y >= size.y;
}

}  // namespace

Renderer& Renderer::Get() { return Engine::Current().GetOrAddModule<Renderer>(); }

GraphicsRequest Renderer::graphicsRequest() { return detail::GlContext::Request(); }

// The window comes first among the modules: its input phase takes the frame's input in before
// anything reads it, and it outlives this module.
Renderer::Renderer() : window_(Window::Get()), backend_(std::make_unique<detail::NullRenderBackend>()) {
  RenderTexture::SetActive(nullptr);
}

Renderer::~Renderer() {
  FlushScreenshots();
  // Releases the shared target while `backend_` still exists, as members are destroyed after this
  // body.
  RenderTexture::SetActive(nullptr);
}

bool Renderer::AttachWindow() {
  if (hasWindow_) throw std::logic_error("Renderer::AttachWindow: already drawing on the window");
  if (!window_.isOpen()) throw std::logic_error("Renderer::AttachWindow: open the window first (Window::Open)");
  if (window_.config().graphics.api != GraphicsRequest::Api::OpenGl) {
    throw std::logic_error("Renderer::AttachWindow: open the window with Renderer::graphicsRequest() as its graphics");
  }
  std::string error;
  std::unique_ptr<detail::GlDrawer> drawer;
  bool vsync = false;
  if (auto context = detail::GlContext::Create(window_.backend(), window_.config().vsync, error)) {
    vsync = context->vsync();
    drawer = detail::GlDrawer::Create(std::move(context), error);
  }
  if (!drawer) {
    Log::Error("Renderer: cannot draw on the window (" + error + ")");
    return false;
  }
  backend_ = std::move(drawer);
  hasWindow_ = true;
  vsync_ = vsync;
  return true;
}

bool Renderer::OpenWindow(WindowConfig config) {
  config.graphics = graphicsRequest();
  if (!window_.Open(config)) return false;
  if (AttachWindow()) return true;
  window_.Close();
  return false;
}

glm::ivec2 Renderer::screenSize() const { return window_.drawableSize(); }

bool Renderer::draws() const { return backend_->draws(); }

void Renderer::AddLayer(RenderLayer* layer) { AddOnce(layers_, layer); }
void Renderer::RemoveLayer(RenderLayer* layer) { RemoveKeepingOrder(layers_, layer); }
void Renderer::AddCamera(Camera* camera) { AddOnce(cameras_, camera); }
void Renderer::RemoveCamera(Camera* camera) { RemoveKeepingOrder(cameras_, camera); }
void Renderer::AddMeshRenderer(MeshRenderer* renderer) {
  AddOnce(renderers_, renderer);
  // Room for a draw or two of each renderer, taken now rather than in a frame that draws them.
  if (draws_.capacity() < 2 * renderers_.size()) draws_.reserve(4 * renderers_.size());
}
void Renderer::RemoveMeshRenderer(MeshRenderer* renderer) { RemoveKeepingOrder(renderers_, renderer); }
void Renderer::UploadSoon(const std::shared_ptr<Mesh>& mesh) {
  // Headless nothing is uploaded, so nothing is kept.
  if (mesh && backend_->draws()) toUpload_.push_back(mesh);
}
void Renderer::AddLight(Light* light) { AddOnce(lights_, light); }
void Renderer::RemoveLight(Light* light) { RemoveKeepingOrder(lights_, light); }

void Renderer::Render() {
  const bool drawing = backend_->draws();
  if (!toUpload_.empty()) {
    static const Material kUntextured;
    if (drawing) {
      for (const std::shared_ptr<Mesh>& mesh : toUpload_) backend_->Prepare(*mesh, kUntextured);
    }
    toUpload_.clear();
  }
  if (drawing) {
    // Stable by depth; insertion sort keeps enabling order for ties and never allocates.
    for (size_t i = 1; i < cameras_.size(); ++i) {
      for (size_t j = i; j > 0 && cameras_[j - 1]->depth() > cameras_[j]->depth(); --j) {
        std::swap(cameras_[j - 1], cameras_[j]);
      }
    }
  }
  // Every layer's quads first, so the whole picture's digest is known before anything is drawn,
  // and whether a screen over the whole window hides what the cameras draw there.
  if (batches_.size() < layers_.size()) batches_.resize(layers_.size());
  windowCovered_ = false;
  const glm::vec2 size(screenSize());
  for (size_t i = 0; i < layers_.size(); ++i) {
    QuadBatch& batch = batches_[i];
    batch.Clear();
    layers_[i]->DrawLayer(batch);
    if (!drawing || windowCovered_) continue;
    for (const QuadBatch::Quad& q : batch.quads()) {
      if (CoversWindow(q, size)) {
        windowCovered_ = true;
        break;
      }
    }
  }
  detail::PictureDigest digest;
  if (watchPicture_ && drawing) {
    for (Camera* camera : cameras_) {
      if (!Hidden(*camera)) AddToDigest(*camera, digest);
    }
  }
  for (size_t i = 0; watchPicture_ && i < layers_.size(); ++i) {
    digest = detail::PictureDigest(batches_[i].Digest(digest.value()));
  }
  pictureDigest_ = watchPicture_ ? digest.value() : 0;
  held_ = holdUnchanged_ && watchPicture_ && shownDigestKnown_ && pictureDigest_ == shownDigest_ && shots_.empty() &&
          !window_.pictureLost();
  if (!held_) {
    if (drawing) {
      for (Camera* camera : cameras_) DrawCamera(*camera);
    }
    for (size_t i = 0; i < layers_.size(); ++i) backend_->DrawQuads(batches_[i]);
    TakeScreenshots();
  }
  // The quads name textures that need not outlive the frame.
  for (size_t i = 0; i < layers_.size(); ++i) batches_[i].Clear();
}

bool Renderer::Hidden(const Camera& camera) const { return windowCovered_ && !camera.targetTexture(); }

void Renderer::DrawCamera(Camera& camera) {
  static const Material kDefaultMaterial;
  detail::ViewSetup v;
  v.target = camera.targetTexture().get();
  v.viewport = camera.pixelRect();
  if (v.viewport.z <= 0 || v.viewport.w <= 0) return;
  v.clear = ToClearMode(camera.clearFlags());
  v.clearColor = camera.backgroundColor();
  v.view = camera.worldToCameraMatrix();
  v.projection = camera.projectionMatrix();
  v.ambient = ambient_;
  if (camera.fog().enabled()) {
    v.fogColor = camera.fog().color;
    v.fogRange = {camera.fog().start, camera.fog().end};
  }
  if (!lights_.empty()) {
    Light* light = lights_.front();
    v.lightDirection = light->transform().forward();
    v.lightColor = light->color() * light->intensity();
  }
  backend_->BeginView(v);
  if (Hidden(camera)) return;  // cleared, as a new frame is, and nothing of it would show
  // Opaque surfaces nearest first, so the depth test spares the shading of what they hide; the
  // background after them, to fill only what they left; translucent ones last, in the order they
  // came, over everything opaque so that what lies behind them is there to show. Draws wholly
  // out of view, bend included, are left out.
  enum Pass { kOpaque, kBackground, kTranslucent };
  draws_.clear();
  for (MeshRenderer* r : renderers_) {
    const Mesh* mesh = r->mesh().get();
    if (!mesh) continue;
    const glm::mat4 model = r->transform().localToWorldMatrix();
    const ViewBox box = ViewBox::Around(v.view * model, mesh->boundsMin(), mesh->boundsMax());
    const Material* first = r->materials().empty() ? &kDefaultMaterial : r->materials().data();
    const Material* end = r->materials().empty() ? first + 1 : first + r->materials().size();
    for (const Material* m = first; m != end; ++m) {
      const ViewBox bent = box.Bent(m->GetVector(Material::QOffsetID()));
      if (!bent.Visible(v.projection)) {
        backend_->Prepare(*mesh, *m);
        ++culled_;
        continue;
      }
      const int pass = m->translucent() ? kTranslucent : m->background() ? kBackground : kOpaque;
      draws_.push_back(
          {mesh, m, model, pass, pass == kOpaque ? bent.min.z : 0.0f, static_cast<uint32_t>(draws_.size())});
    }
  }
  std::sort(draws_.begin(), draws_.end(), [](const Draw& a, const Draw& b) {
    if (a.pass != b.pass) return a.pass < b.pass;
    if (a.depth != b.depth) return a.depth < b.depth;
    return a.order < b.order;
  });
  for (const Draw& d : draws_) backend_->DrawMesh(*d.mesh, *d.material, d.model);
}

void Renderer::CaptureScreenshot(std::string path, std::shared_ptr<RenderTexture> source) {
  if (!backend_->draws()) {
    Log::Info("Screenshot " + path + " skipped: nothing is drawn without a window");
    return;
  }
  // The request holds a share of the source, keeping it alive until its pixels are read.
  shots_.push_back({std::move(path), std::move(source)});
}

void Renderer::TakeScreenshots() {
  for (PendingShot& shot : shots_) {
    glm::ivec2 size = shot.source ? glm::ivec2(shot.source->width(), shot.source->height()) : screenSize();
    if (size.x <= 0 || size.y <= 0) continue;
    std::vector<glm::u8vec4> pixels(static_cast<size_t>(size.x) * size.y);
    if (!backend_->ReadPixels(shot.source.get(), {0, 0, size.x, size.y}, pixels.data())) continue;
    // Encoding and writing stay off the main thread.
    writes_.push_back(LaunchTask([path = std::move(shot.path), size, pixels = std::move(pixels)] {
      if (Png::Write(path, size.x, size.y, pixels.data())) Log::Info("Screenshot saved: " + path);
    }));
  }
  shots_.clear();
}

void Renderer::FlushScreenshots() {
  for (auto& w : writes_) w.wait();
  writes_.clear();
}

bool Renderer::canCountFragments() const { return backend_->canCountFragments(); }
void Renderer::SetCountingFragments(bool on) { backend_->SetCountingFragments(on); }

void Renderer::HoldUnchangedPictures(bool on) { holdUnchanged_ = on; }

void Renderer::EndFrame() {
  if (held_) {
    lastStats_ = {};
  } else {
    backend_->Present();
    window_.PictureShown();
    ++presentedFrames_;
    shownDigest_ = pictureDigest_;
    shownDigestKnown_ = watchPicture_;
    const detail::DrawCounts& drawn = backend_->lastFrame();
    lastStats_ = {drawn.draws, drawn.triangles, culled_, drawn.fragments};
  }
  presentedLast_ = !held_;
  held_ = false;
  culled_ = 0;
  std::erase_if(writes_,
                [](std::future<void>& w) { return w.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
}

void Renderer::Shutdown() {
  FlushScreenshots();
  cameras_.clear();
  renderers_.clear();
  toUpload_.clear();
  lights_.clear();
  layers_.clear();
  // The context goes here, and with it the last hold on the window.
  backend_ = std::make_unique<detail::NullRenderBackend>();
  hasWindow_ = false;
  vsync_ = false;
}

}  // namespace engine
