// The seam between the renderer and what draws: OpenGL over a window, or nothing (headless).
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Input;
class Mesh;
class Material;
class QuadBatch;
class RenderTexture;

namespace detail {

enum class ClearMode { Color, Depth, None };

// One camera's pass: where it draws, how it clears, how it sees.
struct ViewSetup {
  const RenderTexture* target = nullptr;  // nullptr: the window
  glm::ivec4 viewport{0};                 // pixels of the target: x, y, width, height
  ClearMode clear = ClearMode::Color;
  glm::vec4 clearColor{0.0f};
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels, world space
  glm::vec3 lightColor{0.0f};                   // zero when there is no light
  glm::vec3 ambient{0.0f};
  glm::vec3 fogColor{0.0f};
  glm::vec2 fogRange{0.0f};  // start, end; no fog while end <= start
};

// Events the window saw; the renderer acts on them after pumping.
struct WindowEvents {
  bool quit = false;
  bool resized = false;
  bool moved = false;
  bool toggleFullScreen = false;
  bool activeChanged = false;  // focus or minimising changed whether the game is in front
  bool active = true;          // with activeChanged: the new state
};

// Main thread only. A backend that does not draw keeps every call cheap and harmless.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool draws() const = 0;
  // Window pixels; headless backends report the size they were given.
  virtual glm::ivec2 drawableSize() const = 0;
  // Feeds pointer and key events to `input`.
  virtual WindowEvents PumpEvents(Input& input) = 0;
  virtual void SetFullScreen(bool fullScreen) = 0;
  // The window's position and size in desktop coordinates while it is an ordinary window; false
  // when full screen, maximised or there is no window.
  virtual bool windowPlacement(glm::ivec4& /*rect*/) const { return false; }
  virtual void BeginView(const ViewSetup& view) = 0;
  virtual void DrawMesh(const Mesh& mesh, const Material& material, const glm::mat4& model) = 0;
  virtual void DrawQuads(const QuadBatch& batch) = 0;
  // Reads `rect` (already inside the source) bottom row first into `out`; false if nothing was
  // drawn, in which case `out` is untouched.
  virtual bool ReadPixels(const RenderTexture* source, const glm::ivec4& rect, glm::u8vec4* out) = 0;
  virtual void Present() = 0;
};

// Headless: remembers the screen size it was given and draws nothing.
class NullBackend final : public RenderBackend {
 public:
  explicit NullBackend(glm::ivec2 size) : size_(size) {}
  bool draws() const override { return false; }
  glm::ivec2 drawableSize() const override { return size_; }
  WindowEvents PumpEvents(Input&) override { return {}; }
  void SetFullScreen(bool) override {}
  void BeginView(const ViewSetup&) override {}
  void DrawMesh(const Mesh&, const Material&, const glm::mat4&) override {}
  void DrawQuads(const QuadBatch&) override {}
  bool ReadPixels(const RenderTexture*, const glm::ivec4&, glm::u8vec4*) override { return false; }
  void Present() override {}

 private:
  glm::ivec2 size_;
};

}  // namespace detail
}  // namespace engine
