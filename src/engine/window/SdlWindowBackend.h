// The desktop window over SDL2: one window, its events, its place on the displays.
#pragma once

#include <memory>
#include <string>

#include "engine/window/WindowBackend.h"

struct SDL_Window;

namespace engine {

namespace detail {
class SdlEventPump;
}

// At most one exists at a time; it owns SDL's video subsystem while it lives. The window is
// made for the request's graphics surface (an OpenGL one gets SDL's GL attributes first); the
// context itself is the drawing side's, made on nativeHandle().
class SdlWindowBackend final : public WindowBackend {
 public:
  // The window the request asks for, placed by PlaceWindow over the displays SDL reports;
  // nullptr with `error` filled when there is no display. SDL's offscreen and dummy drivers,
  // which it falls back to without one, count as none unless SDL_VIDEODRIVER names them. A
  // missing icon is logged and skipped.
  static std::shared_ptr<WindowBackend> Open(const WindowRequest& request, std::string& error);

  SdlWindowBackend(SDL_Window* window, bool glSurface);
  ~SdlWindowBackend() override;
  SdlWindowBackend(const SdlWindowBackend&) = delete;
  SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

  bool hasWindow() const override;
  glm::ivec2 drawableSize() const override;
  WindowEvents PumpEvents(Input& input) override;
  void SetFullScreen(bool fullScreen) override;
  bool placement(glm::ivec4& rect) const override;
  std::vector<glm::ivec4> displays() const override;
  double refreshRate() const override;
  void WaitForEvents(double seconds) override;
  void* nativeHandle() const override;
  bool hasKeyboard() const override;

 private:
  // Window coordinates to screen pixels, origin bottom left.
  glm::vec2 ToScreen(int x, int y) const;

  // What differs by platform (SdlWindowPlatform.cpp, its web twin), with the overrides above
  // but hasWindow and nativeHandle: the window made for the request once SDL's video is up
  // (nullptr with `error` filled); the pixels of its GL surface; what is undone before it goes;
  // what a pump adds to SDL's own events.
  static SDL_Window* MakeWindow(const WindowRequest& request, std::string& error);
  glm::ivec2 GlSurfaceSize() const;
  void ReleasePlatform();
  void AddPlatformEvents(WindowEvents& events);

  SDL_Window* window_;
  bool glSurface_;
  std::unique_ptr<detail::SdlEventPump> pump_;  // from the first pump on
};

}  // namespace engine
