#include "engine/render/gl/GlContext.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace engine::detail {
namespace {

bool g_alive = false;
uint64_t g_lastSerial = 0;

}  // namespace

GraphicsRequest GlContext::Request() {
  GraphicsRequest r;
  r.api = GraphicsRequest::Api::OpenGl;
  r.majorVersion = 3;
  r.minorVersion = 3;
  r.coreProfile = true;
  r.depthBits = 24;
  r.doubleBuffer = true;
  return r;
}

const char* GlContext::ShaderPreamble() { return "#version 330 core\n"; }

std::unique_ptr<GlContext> GlContext::Create(std::shared_ptr<WindowBackend> window, bool vsync, std::string& error) {
  if (g_alive) throw std::logic_error("A GL context already exists; let it go before making another");
  auto* sdlWindow = window ? static_cast<SDL_Window*>(window->nativeHandle()) : nullptr;
  if (!sdlWindow) {
    error = "OpenGL 3.3 core context: no window to make it on";
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
  if (!context) {
    error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(sdlWindow, context);
  bool synced = false;
  if (!vsync) {
    SDL_GL_SetSwapInterval(0);
  } else {
    // Refused under a virtual display server and on some desktops; a driver may also accept it
    // and keep another interval.
    const bool set = SDL_GL_SetSwapInterval(1) == 0;
    synced = set && SDL_GL_GetSwapInterval() == 1;
    if (!synced) {
      Log::Info(std::string("Swaps do not wait for the display's refresh") +
                (set ? "" : std::string(": ") + SDL_GetError()));
    }
  }
  return std::unique_ptr<GlContext>(new GlContext(std::move(window), context, synced));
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
