// Pointer, key and gamepad input of one frame, fed by the window or synthetically by tests and bots.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

enum class Key { Escape, Enter, Space, Backspace, Left, Right, Up, Down, F11, A, D, Count };

// A gamepad laid out as the usual twin-stick controller; face buttons by their place.
enum class GamepadAxis { LeftX, LeftY, Count };
enum class GamepadButton { South, East, West, North, Back, Start, DpadLeft, DpadRight, Count };

enum class PointerPhase { Down, Drag, Up };

// Positions are screen pixels, origin at the bottom-left of the window, y up.
struct PointerEvent {
  PointerPhase phase;
  glm::vec2 position;
};

// One pushed event as it waits in the queue; the fields its kind does not use keep their defaults.
struct InputEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Axis, ButtonDown, ButtonUp } kind;
  glm::vec2 position{0.0f};
  Key key = Key::Escape;
  GamepadButton button = GamepadButton::South;
  GamepadAxis axis = GamepadAxis::LeftX;
  float value = 0.0f;
  // A release the engine made up on resuming from a pause, not one anything pushed.
  bool afterPause = false;
};

// Sees every pushed event as the input phase takes it in, in order; releases made up after a
// pause are left out, as a replayed pause makes them again.
class InputTap {
 public:
  virtual ~InputTap() = default;
  virtual void Taken(const InputEvent& event) = 0;
};

// Engine-owned module (Get()). Pushed events wait until the next input phase, which makes them
// that frame's events, in the order they were pushed; a frame sees only its own events. Held
// state (the pointer, keys) follows the events as they are taken in. Events pushed during a
// frame, after its input phase, belong to the next frame. Gamepad axes and buttons are held
// state like keys; every connected pad feeds the same state. The window module
// (engine/window) is the one producer: it pushes what the window saw and takes everything in
// (Latch) once per frame.
//
// While the application is paused nothing it is given is taken in; on pausing, everything
// held is let go with the first frame after the resume (key and button releases, a pointer
// release where it was, the axes at rest), so a car steered by a key stops steering and no
// press outlives the pause. Main thread only.
class Input : public EngineModule {
 public:
  // Room for a frame's events up front, so a frame of play never grows the list.
  Input() { frameEvents_.reserve(16); }
  static Input& Get();

  void PushPointerDown(glm::vec2 position);
  // A move while the pointer is held is a drag; otherwise it only moves the pointer.
  void PushPointerMove(glm::vec2 position);
  void PushPointerUp(glm::vec2 position);
  void PushKeyDown(Key key);
  void PushKeyUp(Key key);
  // `value` in -1..1 (clamped): left and up are negative, as the pad reports them.
  void PushGamepadAxis(GamepadAxis axis, float value);
  void PushGamepadButtonDown(GamepadButton button);
  void PushGamepadButtonUp(GamepadButton button);
  // Queues a recorded event as it was pushed, also while live input is off.
  void Inject(const InputEvent& event);

  // Not owned; null for none. Costs one test per event when unset.
  void SetTap(InputTap* tap) { tap_ = tap; }
  // Off, every Push* is dropped (a replay plays recorded events only); Inject still queues.
  void SetLiveInput(bool on) { live_ = on; }
  bool liveInput() const { return live_; }

  // Takes the pushed events in as this frame's: the frame's lists start afresh with them. Called
  // once per frame, in the input phase, by the window module alone; a second call would drop
  // what the first took in.
  void Latch();

  // How many pushed events this frame's input phase took in (pointer moves without a press too).
  size_t eventsTaken() const { return taken_; }
  // The pointer, a key or a pad button is held, or a stick is off its rest.
  bool anythingHeld() const;

  const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
  bool pointerHeld() const { return pointerHeld_; }
  glm::vec2 pointerPosition() const { return pointerPosition_; }
  bool GetKey(Key key) const { return held_[Index(key)]; }
  bool GetKeyDown(Key key) const { return pressed_[Index(key)]; }
  bool GetKeyUp(Key key) const { return released_[Index(key)]; }
  // The back key of the phone: Escape on this platform.
  bool backPressed() const { return GetKeyDown(Key::Escape); }
  // The player has a keyboard, so hints may name keys. The window module sets it from its
  // backend as the window opens and closes; true until then (the desktop, headless runs).
  bool hasKeyboard() const { return keyboard_; }
  void SetHasKeyboard(bool keyboard) { keyboard_ = keyboard; }

  float gamepadAxis(GamepadAxis axis) const { return axes_[static_cast<size_t>(axis)]; }
  bool GetGamepadButton(GamepadButton b) const { return buttonHeld_[Index(b)]; }
  bool GetGamepadButtonDown(GamepadButton b) const { return buttonPressed_[Index(b)]; }

  // Steering in -1 (left) .. 1 (right): Left/A and Right/D, the pad's left stick (past a dead
  // zone of kStickDeadZone, rescaled so it still reaches 1) and its d-pad, added and clamped.
  float SteerAxis() const;
  // Space or the pad's South button went down this frame.
  bool FirePressed() const;
  // Enter or the pad's Start button went down this frame: presses the default UI button.
  bool SubmitPressed() const;

  static constexpr float kStickDeadZone = 0.2f;

  void ApplicationPaused(bool paused) override;

 private:
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  static constexpr size_t kButtons = static_cast<size_t>(GamepadButton::Count);
  static constexpr size_t kAxes = static_cast<size_t>(GamepadAxis::Count);
  static size_t Index(Key key) { return static_cast<size_t>(key); }
  static size_t Index(GamepadButton b) { return static_cast<size_t>(b); }

  using Pending = InputEvent;
  void Push(const Pending& p);
  void Take(const Pending& p);
  void ClearFrame();

  std::vector<Pending> pending_;
  std::vector<PointerEvent> frameEvents_;
  int64_t latchedFrame_ = -1;
  size_t taken_ = 0;
  bool pointerHeld_ = false;
  glm::vec2 pointerPosition_{0.0f};
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> pressed_{};
  std::array<bool, kKeys> released_{};
  std::array<float, kAxes> axes_{};
  std::array<bool, kButtons> buttonHeld_{};
  std::array<bool, kButtons> buttonPressed_{};
  bool paused_ = false;
  bool live_ = true;
  bool keyboard_ = true;
  InputTap* tap_ = nullptr;
  int64_t resumedAtFrame_ = -1;
  std::vector<Pending> afterPause_;  // the releases the first frame after the pause takes in
};

}  // namespace engine
