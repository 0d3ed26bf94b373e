// The GL context made on the application's window: OpenGL 3.3 core on the desktop, WebGL 2
// (OpenGL ES 3.0) in the browser.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/window/WindowBackend.h"
#include "engine/window/WindowConfig.h"

namespace engine::detail {

// Made on a window opened with Request(), and current on the main thread while it lives. It
// holds on to the window's backend, so a context always goes before the window it was made on,
// whichever module shuts down first. At most one exists at a time.
class GlContext {
 public:
  // What the window must be opened with: OpenGL 3.3 core (ES 3.0 in the browser),
  // double-buffered, 24-bit depth.
  static GraphicsRequest Request();
  // The lines every shader of this context's dialect starts with (its #version line), put before
  // the shared shader sources, which carry none.
  static const char* ShaderPreamble();
  // nullptr with `error` filled when there is no window or the driver cannot make the context.
  // With `vsync` the picture is swapped on the display's refresh, where the driver can.
  static std::unique_ptr<GlContext> Create(std::shared_ptr<WindowBackend> window, bool vsync, std::string& error);

  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  // Swaps wait for the display's refresh: asked for, and the driver took it (it said so and
  // reads it back). Some drivers say so and swap at once anyway; FramePacer finds them out.
  bool vsync() const { return vsync_; }
  // Tells this context from every other one made in the process: GPU objects carry it.
  uint64_t serial() const { return serial_; }
  // Pixels of the window's surface now.
  glm::ivec2 drawableSize() const;
  // Shows the back buffer.
  void Present();

 private:
  GlContext(std::shared_ptr<WindowBackend> window, void* context, bool vsync);

  // What differs by platform (GlPlatform.cpp, its web twin): the version asked for and its
  // shaders' first lines; the context made and current on
  // `window`, with `synced` telling whether swaps wait for the refresh; nullptr with `error`
  // filled when it cannot be made. And its release.
  struct Dialect {
    int majorVersion;
    int minorVersion;
    bool coreProfile;
    const char* shaderPreamble;
  };
  static const Dialect& PlatformDialect();
  static void* MakeCurrent(WindowBackend& window, bool vsync, bool& synced, std::string& error);
  static void Release(void* context);

  std::shared_ptr<WindowBackend> window_;
  void* context_;  // the platform's handle: an SDL_GLContext, or the page's WebGL context
  uint64_t serial_;
  bool vsync_;
};

}  // namespace engine::detail
