// The seam between the window module and the platform's windows: SDL's on the desktop, or none.
#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/window/WindowConfig.h"
#include "engine/window/WindowEvents.h"

namespace engine {

class Input;

// One window of the platform, open from construction to destruction. Main thread only.
class WindowBackend {
 public:
  virtual ~WindowBackend() = default;

  // True when there is a window on a display (false headless).
  virtual bool hasWindow() const = 0;
  // Pixels of the surface drawn on; a headless backend reports the size it was given.
  virtual glm::ivec2 drawableSize() const = 0;
  // Takes every waiting event: pointer, key and gamepad events are pushed to `input`, the rest
  // is returned.
  virtual WindowEvents PumpEvents(Input& input) = 0;
  virtual void SetFullScreen(bool fullScreen) = 0;
  // Position and size in desktop pixels while the window is an ordinary one; false when it is
  // full screen, maximised or minimised, or there is no window.
  virtual bool placement(glm::ivec4& /*rect*/) const { return false; }
  // Every display's bounds in desktop pixels: x, y, width, height.
  virtual std::vector<glm::ivec4> displays() const { return {}; }
  // Refreshes a second of the display the window is on; 0 when unknown or there is none.
  virtual double refreshRate() const { return 0.0; }
  // Returns once an event is waiting (left for the next pump) or `seconds` have passed. Where
  // there is nothing to wait on (headless) or the platform's frames come from its own callback
  // (a page), it returns at once.
  virtual void WaitForEvents(double /*seconds*/) {}
  // The platform's own window (an SDL_Window* on the desktop), for the drawing side to make its
  // context on; null when there is none.
  virtual void* nativeHandle() const { return nullptr; }
  // The player has keys to play with: true on the desktop; false in a browser on a touch screen
  // with no mouse or touchpad beside it, where nothing should ask for a key.
  virtual bool hasKeyboard() const { return true; }
};

// What a backend is asked to open.
struct WindowRequest {
  WindowConfig config;
  std::optional<glm::ivec4> remembered;  // where the window was last left: x, y, width, height
  std::string iconPath;                  // the icon's full path, or empty
};

// Opens a backend's window; nullptr with `error` filled when it cannot.
using WindowOpener = std::function<std::shared_ptr<WindowBackend>(const WindowRequest& request, std::string& error)>;

}  // namespace engine
