// The browser's context: WebGL 2, which is OpenGL ES 3.0, made by SDL on the page's canvas.
#include "engine/render/gl/GlContext.h"

#include <SDL.h>

#include <stdexcept>

namespace engine::detail {
namespace {

bool g_alive = false;
uint64_t g_lastSerial = 0;

}  // namespace

GraphicsRequest GlContext::Request() {
  GraphicsRequest r;
  r.api = GraphicsRequest::Api::OpenGl;
  r.majorVersion = 3;
  r.minorVersion = 0;
  r.coreProfile = false;
  r.depthBits = 24;
  r.doubleBuffer = true;
  return r;
}

// Full precision in both stages, so the bend and the fog come out as on the desktop.
const char* GlContext::ShaderPreamble() { return "#version 300 es\nprecision highp float;\nprecision highp int;\n"; }

// The browser shows each frame when the animation callback returns, on the display's refresh:
// there is no swap interval to ask for, and the frames are paced by the browser.
std::unique_ptr<GlContext> GlContext::Create(std::shared_ptr<WindowBackend> window, bool /*vsync*/,
                                             std::string& error) {
  if (g_alive) throw std::logic_error("A GL context already exists; let it go before making another");
  auto* sdlWindow = window ? static_cast<SDL_Window*>(window->nativeHandle()) : nullptr;
  if (!sdlWindow) {
    error = "WebGL 2 context: no canvas to make it on";
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
  if (!context) {
    error = std::string("WebGL 2 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(sdlWindow, context);
  return std::unique_ptr<GlContext>(new GlContext(std::move(window), context, true));
}

GlContext::GlContext(std::shared_ptr<WindowBackend> window, void* context, bool vsync)
    : window_(std::move(window)), context_(context), serial_(++g_lastSerial), vsync_(vsync) {
  g_alive = true;
}

GlContext::~GlContext() {
  SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  g_alive = false;
}

glm::ivec2 GlContext::drawableSize() const { return window_->drawableSize(); }

void GlContext::Present() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_->nativeHandle())); }

}  // namespace engine::detail
