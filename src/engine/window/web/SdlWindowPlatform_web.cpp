// The browser's side of the SDL window: SDL's canvas filling the page at the device's pixel
// ratio (capped), the tap as the mouse, the browser's back as Escape, a hidden page as a window
// left behind; keys where the page has a mouse or touchpad beside its touch screen.
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/window/SdlWindowBackend.h"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";
// A phone's pixel ratio of 3 would triple the pixels drawn in each direction for little to see;
// the page may lower the cap (Module.engineMaxPixelRatio, from its address).
constexpr double kMaxPixelRatio = 2.0;

bool g_keyboard = true;  // the page has keys, as told when the window was made
bool g_resized = false;  // the page's size changed since the last pump
bool g_hidden = false;   // the page is hidden; the game was paused when it went
bool g_shown = false;    // shown again since the last pump

struct PageSize {
  int cssWidth;
  int cssHeight;
  int pixelWidth;
  int pixelHeight;
};

PageSize MeasurePage() {
  const double w = EM_ASM_DOUBLE({ return window.innerWidth; });
  const double h = EM_ASM_DOUBLE({ return window.innerHeight; });
  const double cap = EM_ASM_DOUBLE({ return Module.engineMaxPixelRatio || 0; });
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0,
                                  cap >= 1.0 ? std::min(cap, kMaxPixelRatio) : kMaxPixelRatio);
  PageSize s;
  s.cssWidth = std::max(1, static_cast<int>(std::lround(w)));
  s.cssHeight = std::max(1, static_cast<int>(std::lround(h)));
  s.pixelWidth = std::max(1, static_cast<int>(std::lround(w * ratio)));
  s.pixelHeight = std::max(1, static_cast<int>(std::lround(h * ratio)));
  return s;
}

// SDL's window keeps the page's size in CSS pixels, so pointer positions arrive in them; the
// canvas's drawing buffer is that times the pixel ratio, and the page's style stretches it.
void FitCanvas(SDL_Window* window) {
  const PageSize s = MeasurePage();
  SDL_SetWindowSize(window, s.cssWidth, s.cssHeight);
  emscripten_set_canvas_element_size(kCanvas, s.pixelWidth, s.pixelHeight);
  emscripten_set_element_css_size(kCanvas, s.cssWidth, s.cssHeight);
}

EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
  g_resized = true;
  return EM_FALSE;
}

// Called as SDL takes each event in, inside the browser's own event. A hidden page gets no more
// frames, so the game is paused at once, as losing the front pauses it on the desktop; coming
// back resumes it in the next frame's input phase. Focus alone does not pause a page: it stays
// in view, and waiting out an unfocused window would block the browser's only thread.
int FilterEvent(void*, SDL_Event* e) {
  if (e->type != SDL_WINDOWEVENT) return 1;
  switch (e->window.event) {
    case SDL_WINDOWEVENT_HIDDEN:
      if (!g_hidden && Engine::HasCurrent()) Engine::Current().SetApplicationPaused(true);
      g_hidden = true;
      return 0;
    case SDL_WINDOWEVENT_SHOWN:
      if (g_hidden) g_shown = true;
      g_hidden = false;
      return 0;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return 0;
    default: return 1;
  }
}

void PushKey(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&e);
}

// The browser's back button (or a phone's back gesture) steps back in the page's history; one
// extra entry is kept in front, so each step back is caught here as the back key.
// clang-format off
EM_JS(void, engine_catch_back, (), {
  history.pushState({engineBack: 1}, document.title);
  window.addEventListener('popstate', function() {
    history.pushState({engineBack: 1}, document.title);
    Module._engine_back_pressed();
  });
});
// A page with only a touch screen to point with (a phone, a tablet) is taken to have no keys;
// one with a mouse or touchpad, or no touch at all, to have a keyboard.
EM_JS(int, engine_page_has_keyboard, (), {
  var fine = window.matchMedia && window.matchMedia('(any-pointer: fine)').matches;
  var touch = (navigator.maxTouchPoints || 0) > 0 || 'ontouchstart' in window;
  return fine || !touch ? 1 : 0;
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void engine_back_pressed() {
  PushKey(SDL_KEYDOWN, SDLK_AC_BACK);
  PushKey(SDL_KEYUP, SDLK_AC_BACK);
}

SDL_Window* SdlWindowBackend::MakeWindow(const WindowRequest& request, std::string& error) {
  const bool gl = request.config.graphics.api == GraphicsRequest::Api::OpenGl;
  // The page decides the size; the window's own size and place have no meaning here.
  const PageSize s = MeasurePage();
  SDL_Window* window = SDL_CreateWindow(request.config.title.c_str(), 0, 0, s.cssWidth, s.cssHeight,
                                        (gl ? SDL_WINDOW_OPENGL : 0) | SDL_WINDOW_SHOWN);
  if (!window) {
    error = std::string("window: ") + SDL_GetError();
    return nullptr;
  }
  FitCanvas(window);
  SDL_SetEventFilter(FilterEvent, nullptr);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
  engine_catch_back();
  g_keyboard = engine_page_has_keyboard() != 0;
  g_resized = false;
  g_hidden = false;
  g_shown = false;
  return window;
}

void SdlWindowBackend::ReleasePlatform() {
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
  SDL_SetEventFilter(nullptr, nullptr);
}

void SdlWindowBackend::AddPlatformEvents(WindowEvents& events) {
  if (g_resized) {
    g_resized = false;
    FitCanvas(window_);
    events.resized = true;
  }
  if (g_shown) {
    g_shown = false;
    events.activeChanged = true;
    events.active = true;
  }
}

// SDL counts the window in CSS pixels; the canvas's drawing buffer is what is drawn on.
glm::ivec2 SdlWindowBackend::GlSurfaceSize() const {
  int w = 0, h = 0;
  emscripten_get_canvas_element_size(kCanvas, &w, &h);
  return {w, h};
}

// The page fills the browser's view already; the browser's own full screen is the player's.
void SdlWindowBackend::SetFullScreen(bool) {}

bool SdlWindowBackend::placement(glm::ivec4&) const { return false; }

std::vector<glm::ivec4> SdlWindowBackend::displays() const { return {}; }

// The browser's animation callback keeps the refresh; the game need not know it.
double SdlWindowBackend::refreshRate() const { return 0.0; }

// Frames come from the browser's animation callback, and its events between them: a frame waits
// for nothing.
void SdlWindowBackend::WaitForEvents(double) {}

bool SdlWindowBackend::hasKeyboard() const { return g_keyboard; }

}  // namespace engine
