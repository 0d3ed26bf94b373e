// The desktop's side of the GL context: OpenGL 3.3 core, made by SDL on its window.
#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/GlContext.h"

namespace engine::detail {

const GlContext::Dialect& GlContext::PlatformDialect() {
  static constexpr Dialect kDialect{3, 3, true, "#version 330 core\n"};
  return kDialect;
}

void* GlContext::MakeCurrent(WindowBackend& window, bool vsync, bool& synced, std::string& error) {
  auto* sdlWindow = static_cast<SDL_Window*>(window.nativeHandle());
  SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
  if (!context) {
    error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_MakeCurrent(sdlWindow, context);
  synced = false;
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
  return context;
}

void GlContext::Release(void* context) { SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context)); }

void GlContext::Present() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_->nativeHandle())); }

}  // namespace engine::detail
