#include "engine/window/SdlWindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/platform/Png.h"
#include "engine/window/SdlEventPump.h"
#include "engine/window/WindowPlacement.h"

namespace engine {
namespace {

SdlWindowBackend* g_live = nullptr;

std::vector<glm::ivec4> DisplayBounds() {
  std::vector<glm::ivec4> out;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect b;
    if (SDL_GetDisplayBounds(i, &b) == 0) out.emplace_back(b.x, b.y, b.w, b.h);
  }
  return out;
}

// Set before the window is made: SDL picks the window's visual from them.
void SetGlAttributes(const GraphicsRequest& g) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, g.majorVersion);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, g.minorVersion);
  if (g.coreProfile) SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, g.doubleBuffer ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, g.depthBits);
}

void SetIcon(SDL_Window* window, const std::string& path) {
  if (path.empty()) return;
  int w = 0, h = 0;
  std::vector<glm::u8vec4> pixels;
  if (!Png::Read(path, w, h, pixels)) {
    Log::Warning("Window icon not set: cannot read " + path);
    return;
  }
  // Png gives the bottom row first; a surface starts at the top.
  std::vector<glm::u8vec4> rows(pixels.size());
  for (int y = 0; y < h; ++y) {
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                rows.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w);
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
}

// SDL falls back to these when no display answers: a window there shows nothing and takes no
// input, so a game in it could be neither seen, played nor closed.
bool ShowsNothing(const char* driver) {
  return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

// Named in SDL_VIDEODRIVER (SDL reads the environment through its hint).
bool DriverAskedFor() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return asked && *asked;
}

}  // namespace

std::shared_ptr<WindowBackend> SdlWindowBackend::Open(const WindowRequest& request, std::string& error) {
  const WindowConfig& config = request.config;
  if (g_live) throw std::logic_error("A window is already open; close it before opening another");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("video: ") + SDL_GetError();
    return nullptr;
  }
  if (ShowsNothing(SDL_GetCurrentVideoDriver()) && !DriverAskedFor()) {
    error = std::string("no display; SDL could offer only its ") + SDL_GetCurrentVideoDriver() +
            " video driver, which shows nothing (name it in SDL_VIDEODRIVER to use it anyway)";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  const bool gl = config.graphics.api == GraphicsRequest::Api::OpenGl;
  if (gl) SetGlAttributes(config.graphics);
  const Uint32 flags = (gl ? SDL_WINDOW_OPENGL : 0) | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  const WindowPlacement place = PlaceWindow(config, request.remembered, DisplayBounds());
  const int x = place.centred ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : place.position.x;
  const int y = place.centred ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : place.position.y;
  SDL_Window* window = SDL_CreateWindow(config.title.c_str(), x, y, place.size.x, place.size.y, flags);
  if (!window) {
    error = std::string("window: ") + SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, std::max(place.minimumSize.x, 1), std::max(place.minimumSize.y, 1));
  SetIcon(window, request.iconPath);
  return std::make_shared<SdlWindowBackend>(window, gl);
}

SdlWindowBackend::SdlWindowBackend(SDL_Window* window, bool glSurface) : window_(window), glSurface_(glSurface) {
  g_live = this;
}

SdlWindowBackend::~SdlWindowBackend() {
  pump_.reset();
  SDL_DestroyWindow(window_);
  g_live = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // SDL keeps process-wide state (its desktop-bus connection) until the last subsystem goes.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlWindowBackend::hasWindow() const { return true; }

glm::ivec2 SdlWindowBackend::drawableSize() const {
  int w = 0, h = 0;
  if (glSurface_) {
    SDL_GL_GetDrawableSize(window_, &w, &h);
  } else {
    SDL_GetWindowSizeInPixels(window_, &w, &h);
  }
  return {w, h};
}

WindowEvents SdlWindowBackend::PumpEvents(Input& input) {
  // Made at the first pump, once the drawing side has made its context on the window: with the
  // game controller subsystem started before the GL driver is loaded, the address sanitizer's
  // leak check at exit crashes now and then.
  if (!pump_) pump_ = std::make_unique<detail::SdlEventPump>([this](int x, int y) { return ToScreen(x, y); });
  return pump_->Pump(input);
}

void SdlWindowBackend::SetFullScreen(bool fullScreen) {
  SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool SdlWindowBackend::placement(glm::ivec4& rect) const {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) {
    return false;
  }
  SDL_GetWindowPosition(window_, &rect.x, &rect.y);
  SDL_GetWindowSize(window_, &rect.z, &rect.w);
  return rect.z > 0 && rect.w > 0;
}

std::vector<glm::ivec4> SdlWindowBackend::displays() const { return DisplayBounds(); }

double SdlWindowBackend::refreshRate() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  // The mode it would take full screen, which is mostly the desktop's.
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  return 0.0;
}

void SdlWindowBackend::WaitForEvents(double seconds) {
  // SDL sleeps on the display connection here, so an event ends the wait at once; the event
  // itself stays queued for the next pump.
  const int ms = static_cast<int>(seconds * 1000.0);
  if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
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
