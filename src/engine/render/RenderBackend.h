// The seam between the renderer and what draws: OpenGL on the window, or nothing (headless).
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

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

// What one frame drew, counted by the backend as it draws it.
struct DrawCounts {
  uint32_t draws = 0;      // draw calls: meshes, and runs of screen quads
  uint64_t triangles = 0;  // two per screen quad
  uint64_t fragments = 0;  // samples that passed the depth test, while counting them is on
};

// Drawing only: the window, its size and its events are the window module's. Main thread
// only. A backend that does not draw keeps every call cheap and harmless.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual bool draws() const = 0;
  virtual void BeginView(const ViewSetup& view) = 0;
  virtual void DrawMesh(const Mesh& mesh, const Material& material, const glm::mat4& model) = 0;
  // Uploads what drawing `mesh` with `material` takes without drawing it: a draw left out as out
  // of view, so that coming into view later costs its frame no upload.
  virtual void Prepare(const Mesh& mesh, const Material& material) = 0;
  // Screen quads over the whole window, in window pixels.
  virtual void DrawQuads(const QuadBatch& batch) = 0;
  // Reads `rect` (already inside the source) bottom row first into `out`; false if nothing was
  // drawn, in which case `out` is untouched.
  virtual bool ReadPixels(const RenderTexture* source, const glm::ivec4& rect, glm::u8vec4* out) = 0;
  // Shows the frame's picture; what it drew becomes lastFrame().
  virtual void Present() = 0;
  virtual const DrawCounts& lastFrame() const = 0;
  // Whether this backend can count fragments: desktop OpenGL can, WebGL 2 (OpenGL ES 3.0, no
  // sample-counting query) and the null backend cannot, and leave DrawCounts::fragments at 0.
  virtual bool canCountFragments() const = 0;
  // Counting fragments waits for every picture to be finished before the next frame begins, so
  // it is off unless asked for.
  virtual void SetCountingFragments(bool on) = 0;
};

}  // namespace detail
}  // namespace engine
