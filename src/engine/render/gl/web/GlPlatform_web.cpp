// The browser's side of the GL context: WebGL 2, which is OpenGL ES 3.0, on the page's canvas.
// Made here rather than through SDL, whose way enables every extension the browser offers (a
// tenth of a second of start-up where the browser draws on the CPU) though none is used.
#include <emscripten/html5.h>

#include <cstdint>
#include <string>

#include "engine/render/gl/GlContext.h"

namespace engine::detail {
namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

// Full precision in both stages, so the bend and the fog come out as on the desktop.
const GlContext::Dialect& GlContext::PlatformDialect() {
  static constexpr Dialect kDialect{3, 0, false, "#version 300 es\nprecision highp float;\nprecision highp int;\n"};
  return kDialect;
}

// The drawing buffer as the desktop's window has it: no alpha, a depth buffer, no stencil, no
// multisampling. The browser shows each frame when the animation callback returns, on the
// display's refresh: there is no swap interval to ask for, and the frames are paced by it.
void* GlContext::MakeCurrent(WindowBackend& /*window*/, bool /*vsync*/, bool& synced, std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  attributes.antialias = EM_FALSE;
  attributes.enableExtensionsByDefault = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (context <= 0) {
    error = "WebGL 2 context: the browser gave none (error " + std::to_string(context) + ")";
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  synced = true;
  return reinterpret_cast<void*>(static_cast<intptr_t>(context));
}

void GlContext::Release(void* context) {
  emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(reinterpret_cast<intptr_t>(context)));
}

void GlContext::Present() {}

}  // namespace engine::detail
