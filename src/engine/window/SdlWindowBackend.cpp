#include "engine/window/SdlWindowBackend.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/window/SdlEventPump.h"

namespace engine {
namespace {

SdlWindowBackend* g_live = nullptr;

// Set before the window is made: SDL picks the window's visual from them.
void SetGlAttributes(const GraphicsRequest& g) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, g.majorVersion);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, g.minorVersion);
  if (g.coreProfile) SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, g.doubleBuffer ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, g.depthBits);
}

}  // namespace

std::shared_ptr<WindowBackend> SdlWindowBackend::Open(const WindowRequest& request, std::string& error) {
  if (g_live) throw std::logic_error("A window is already open; close it before opening another");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("video: ") + SDL_GetError();
    return nullptr;
  }
  const bool gl = request.config.graphics.api == GraphicsRequest::Api::OpenGl;
  if (gl) SetGlAttributes(request.config.graphics);
  SDL_Window* window = MakeWindow(request, error);
  if (!window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::make_shared<SdlWindowBackend>(window, gl);
}

SdlWindowBackend::SdlWindowBackend(SDL_Window* window, bool glSurface) : window_(window), glSurface_(glSurface) {
  g_live = this;
}

SdlWindowBackend::~SdlWindowBackend() {
  pump_.reset();
  ReleasePlatform();
  SDL_DestroyWindow(window_);
  g_live = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // SDL keeps process-wide state (its desktop-bus connection) until the last subsystem goes.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlWindowBackend::hasWindow() const { return true; }

glm::ivec2 SdlWindowBackend::drawableSize() const {
  if (glSurface_) return GlSurfaceSize();
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window_, &w, &h);
  return {w, h};
}

WindowEvents SdlWindowBackend::PumpEvents(Input& input) {
  // Made at the first pump, once the drawing side has made its context on the window: with the
  // game controller subsystem started before the GL driver is loaded, the address sanitizer's
  // leak check at exit crashes now and then.
  if (!pump_) pump_ = std::make_unique<detail::SdlEventPump>([this](int x, int y) { return ToScreen(x, y); });
  WindowEvents events = pump_->Pump(input);
  AddPlatformEvents(events);
  return events;
}

void* SdlWindowBackend::nativeHandle() const { return window_; }

glm::vec2 SdlWindowBackend::ToScreen(int x, int y) const {
  int w = 1, h = 1;
  SDL_GetWindowSize(window_, &w, &h);
  const glm::ivec2 d = drawableSize();
  const float sx = w > 0 ? static_cast<float>(d.x) / static_cast<float>(w) : 1.0f;
  const float sy = h > 0 ? static_cast<float>(d.y) / static_cast<float>(h) : 1.0f;
  return {static_cast<float>(x) * sx, static_cast<float>(d.y) - static_cast<float>(y) * sy};
}

}  // namespace engine
