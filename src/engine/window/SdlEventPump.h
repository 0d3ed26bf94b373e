// The window's SDL events turned into engine input and window events: keys, mouse, gamepads,
// focus and minimising.
#pragma once

#include <SDL.h>

#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/window/WindowEvents.h"

namespace engine {
class Input;
}

namespace engine::detail {

// Opens every game controller SDL knows (and those plugged in later) and feeds them all into
// the one gamepad state of Input. The application counts as active while its window has the
// keyboard focus and is not minimised; it starts active, since a window manager need not send
// a first focus event. Main thread only.
class SdlEventPump {
 public:
  // `toScreen` turns window coordinates into screen pixels, origin bottom left.
  explicit SdlEventPump(std::function<glm::vec2(int, int)> toScreen);
  ~SdlEventPump();
  SdlEventPump(const SdlEventPump&) = delete;
  SdlEventPump& operator=(const SdlEventPump&) = delete;

  // Takes every waiting event. While the application is not active it first waits up to
  // kInactiveWaitMs for one, so a paused game does not spin.
  WindowEvents Pump(Input& input);

  static constexpr int kInactiveWaitMs = 100;

 private:
  void Handle(const SDL_Event& e, Input& input, WindowEvents& out);
  void HandleWindow(const SDL_WindowEvent& e, WindowEvents& out);
  void OpenController(int deviceIndex);
  void CloseController(SDL_JoystickID id, Input& input);

  std::function<glm::vec2(int, int)> toScreen_;
  std::vector<SDL_GameController*> controllers_;
  bool focused_ = true;
  bool minimized_ = false;
  bool ownsControllerSystem_ = false;
};

}  // namespace engine::detail
