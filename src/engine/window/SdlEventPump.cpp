/*
 * Translates SDL's event queue into calls on Input and flags in WindowEvents. Pump drains the
 * queue and Handle sorts each event: keys, the left mouse button, pointer moves and gamepads go
 * straight to Input, while window changes collect in the returned WindowEvents. Focus and
 * minimized state outlive a pump and decide whether the next one polls or waits. Gamepads are
 * opened and closed as SDL reports them, and the destructor closes those still open.
 */
#include "engine/window/SdlEventPump.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"

namespace engine::detail {
namespace {

// Returns false and leaves key unset for other codes, so callers must test the result before using
// it. Some codes share a key: the back button acts as Escape and the keypad's Enter as Enter.
bool MapKey(SDL_Keycode code, Key& key) {
  switch (code) {
    case SDLK_ESCAPE: key = Key::Escape; return true;
    case SDLK_AC_BACK: key = Key::Escape; return true;
    case SDLK_RETURN: key = Key::Enter; return true;
    case SDLK_KP_ENTER: key = Key::Enter; return true;
    case SDLK_SPACE: key = Key::Space; return true;
    case SDLK_BACKSPACE: key = Key::Backspace; return true;
    case SDLK_LEFT: key = Key::Left; return true;
    case SDLK_RIGHT: key = Key::Right; return true;
    case SDLK_UP: key = Key::Up; return true;
    case SDLK_DOWN: key = Key::Down; return true;
    case SDLK_F11: key = Key::F11; return true;
    case SDLK_a: key = Key::A; return true;
    case SDLK_d: key = Key::D; return true;
    default: return false;
  }
}

// Buttons are named by place on the pad, with SDL's A at the bottom as South. Unlisted buttons
// return false and leave out unset.
bool MapButton(Uint8 button, GamepadButton& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::South; return true;
    case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::East; return true;
    case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::West; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::North; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = GamepadButton::DpadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = GamepadButton::DpadRight; return true;
    default: return false;
  }
}

// Only the left stick is mapped; motion on the other axes is dropped by the caller.
bool MapAxis(Uint8 axis, GamepadAxis& out) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: out = GamepadAxis::LeftX; return true;
    case SDL_CONTROLLER_AXIS_LEFTY: out = GamepadAxis::LeftY; return true;
    default: return false;
  }
}

// SDL's axes run -32768..32767; both ends reach exactly -1 and 1.
float AxisValue(Sint16 raw) {
  // Dividing both signs by 32768 would stop the positive end at about 0.99997.
  return raw < 0 ? static_cast<float>(raw) / 32768.0f : static_cast<float>(raw) / 32767.0f;
}

}  // namespace

SdlEventPump::SdlEventPump(std::function<glm::vec2(int, int)> toScreen) : toScreen_(std::move(toScreen)) {
  // Without the controller subsystem the game still plays by mouse and keys.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Info(std::string("No gamepads: ") + SDL_GetError());
    return;
  }
  // SDL counts subsystem starts, so the destructor may quit only what was started here. The flag
  // also keeps OpenController from opening pads after a failed start.
  ownsControllerSystem_ = true;
  // Pads already plugged in arrive as device-added events in the first pump.
}

SdlEventPump::~SdlEventPump() {
  // Pads are closed before their subsystem is shut down, while the handles are still valid.
  for (SDL_GameController* c : controllers_) SDL_GameControllerClose(c);
  controllers_.clear();
  if (ownsControllerSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

WindowEvents SdlEventPump::Pump(Input& input) {
  WindowEvents out;
  SDL_Event e;
  // An active window polls and never blocks. An inactive one sleeps up to kInactiveWaitMs, which
  // keeps the loop from spinning, though an event ends the sleep early. Either way the first event
  // is already in e, so the loop below handles it before polling for more.
  if (focused_ && !minimized_) {
    if (!SDL_PollEvent(&e)) return out;
  } else if (!SDL_WaitEventTimeout(&e, kInactiveWaitMs)) {
    return out;
  }
  do {
    Handle(e, input, out);
  } while (SDL_PollEvent(&e));
  return out;
}

void SdlEventPump::Handle(const SDL_Event& e, Input& input, WindowEvents& out) {
  switch (e.type) {
    case SDL_QUIT: out.quit = true; break;
    case SDL_WINDOWEVENT: HandleWindow(e.window, out); break;
    case SDL_KEYDOWN: {
      // Auto-repeat is dropped, otherwise holding F11 would keep asking to toggle full screen and
      // a held key would send repeated presses.
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_F11) out.toggleFullScreen = true;
      Key key;
      if (MapKey(e.key.keysym.sym, key)) input.PushKeyDown(key);
      break;
    }
    case SDL_KEYUP: {
      Key key;
      if (MapKey(e.key.keysym.sym, key)) input.PushKeyUp(key);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      // Presses, releases and moves all go through toScreen_, so Input gets them in one coordinate
      // space.
      if (e.button.button == SDL_BUTTON_LEFT) input.PushPointerDown(toScreen_(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) input.PushPointerUp(toScreen_(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION: input.PushPointerMove(toScreen_(e.motion.x, e.motion.y)); break;
    // SDL gives a device index when a pad is added but an instance id when it is removed, so the
    // two functions take different kinds of number.
    case SDL_CONTROLLERDEVICEADDED: OpenController(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: CloseController(e.cdevice.which, input); break;
    case SDL_CONTROLLERAXISMOTION: {
      GamepadAxis axis;
      if (MapAxis(e.caxis.axis, axis)) input.PushGamepadAxis(axis, AxisValue(e.caxis.value));
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton button;
      if (!MapButton(e.cbutton.button, button)) break;
      if (e.type == SDL_CONTROLLERBUTTONDOWN) {
        input.PushGamepadButtonDown(button);
      } else {
        input.PushGamepadButtonUp(button);
      }
      break;
    }
    default: break;
  }
}

void SdlEventPump::HandleWindow(const SDL_WindowEvent& e, WindowEvents& out) {
  // Comparing the state before and after reports real changes only: minimizing and then losing
  // focus gives one change, not two. If focus is lost and regained within one pump, activeChanged
  // stays set and active holds the final state.
  const bool wasActive = focused_ && !minimized_;
  switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: out.resized = true; break;
    case SDL_WINDOWEVENT_MOVED: out.moved = true; break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN: out.exposed = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    // A window can go from minimized straight to maximized, so this clears the flag as well.
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimized_ = false;
      out.exposed = true;
      break;
    default: break;
  }
  const bool active = focused_ && !minimized_;
  if (active != wasActive) {
    out.activeChanged = true;
    out.active = active;
  }
}

void SdlEventPump::OpenController(int deviceIndex) {
  if (!ownsControllerSystem_ || !SDL_IsGameController(deviceIndex)) return;
  // Device indices shift as pads come and go, while an instance id stays with its pad, so ids are
  // used to spot one that is already open.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* c : controllers_) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;  // already open
  }
  if (SDL_GameController* c = SDL_GameControllerOpen(deviceIndex)) {
    controllers_.push_back(c);
    const char* name = SDL_GameControllerName(c);
    // SDL may return a null name, which must not be appended to a std::string.
    Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
  }
}

void SdlEventPump::CloseController(SDL_JoystickID id, Input& input) {
  auto it = std::find_if(controllers_.begin(), controllers_.end(), [&](SDL_GameController* c) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id;
  });
  // A removed device that was never opened here ends the call, so no releases are sent for it.
  if (it == controllers_.end()) return;
  SDL_GameControllerClose(*it);
  controllers_.erase(it);
  // An unplugged pad lets go of everything, so nothing stays steered or held.
  for (int a = 0; a < static_cast<int>(GamepadAxis::Count); ++a)
    input.PushGamepadAxis(static_cast<GamepadAxis>(a), 0.0f);
  // The pump keeps no record of pressed buttons, so a release goes out for each one, held or not.
  for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b) {
    input.PushGamepadButtonUp(static_cast<GamepadButton>(b));
  }
}

}  // namespace engine::detail
