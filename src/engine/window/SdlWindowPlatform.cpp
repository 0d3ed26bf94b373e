// The desktop's side of the SDL window: placed on the displays, with its icon, resizable and
// full screen on F11; its size, place and refresh rate as SDL reports them.
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Png.h"
#include "engine/window/SdlWindowBackend.h"
#include "engine/window/WindowPlacement.h"

namespace engine {
namespace {

std::vector<glm::ivec4> DisplayBounds() {
  std::vector<glm::ivec4> out;
  for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
    SDL_Rect b;
    if (SDL_GetDisplayBounds(i, &b) == 0) out.emplace_back(b.x, b.y, b.w, b.h);
  }
  return out;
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

SDL_Window* SdlWindowBackend::MakeWindow(const WindowRequest& request, std::string& error) {
  const WindowConfig& config = request.config;
  if (ShowsNothing(SDL_GetCurrentVideoDriver()) && !DriverAskedFor()) {
    error = std::string("no display; SDL could offer only its ") + SDL_GetCurrentVideoDriver() +
            " video driver, which shows nothing (name it in SDL_VIDEODRIVER to use it anyway)";
    return nullptr;
  }
  const bool gl = config.graphics.api == GraphicsRequest::Api::OpenGl;
  const Uint32 flags = (gl ? SDL_WINDOW_OPENGL : 0) | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  const WindowPlacement place = PlaceWindow(config, request.remembered, DisplayBounds());
  const int x = place.centred ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : place.position.x;
  const int y = place.centred ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : place.position.y;
  SDL_Window* window = SDL_CreateWindow(config.title.c_str(), x, y, place.size.x, place.size.y, flags);
  if (!window) {
    error = std::string("window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, std::max(place.minimumSize.x, 1), std::max(place.minimumSize.y, 1));
  SetIcon(window, request.iconPath);
  return window;
}

void SdlWindowBackend::ReleasePlatform() {}

void SdlWindowBackend::AddPlatformEvents(WindowEvents& /*events*/) {}

glm::ivec2 SdlWindowBackend::GlSurfaceSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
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

bool SdlWindowBackend::hasKeyboard() const { return true; }

}  // namespace engine
