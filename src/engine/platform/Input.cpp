/*
 * Queues input events and applies them once per frame. Latch clears the last frame's events and
 * edges, then passes each queued event to Take, which updates the held state and derives presses
 * and releases from its changes. Pausing turns whatever is held into a list of made-up releases,
 * and resuming puts that list in the queue for Latch. The steering and press queries read only
 * state already taken in.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace engine {

Input& Input::Get() { return Engine::Current().GetOrAddModule<Input>(); }

void Input::Push(const Pending& p) {
  if (!paused_ && live_) pending_.push_back(p);
}

void Input::Inject(const InputEvent& event) {
  if (paused_) return;
  Pending p = event;
  // Cleared because Latch hides marked events from the tap; an injected one is shown like a pushed
  // one.
  p.afterPause = false;
  pending_.push_back(p);
}

void Input::PushPointerDown(glm::vec2 position) { Push({Pending::Kind::PointerDown, position}); }

void Input::PushPointerMove(glm::vec2 position) { Push({Pending::Kind::PointerMove, position}); }

void Input::PushPointerUp(glm::vec2 position) { Push({Pending::Kind::PointerUp, position}); }

void Input::PushKeyDown(Key key) { Push({Pending::Kind::KeyDown, {}, key}); }

void Input::PushKeyUp(Key key) { Push({Pending::Kind::KeyUp, {}, key}); }

void Input::PushGamepadAxis(GamepadAxis axis, float value) {
  // clamp would let NaN through, and as NaN differs from 0 the axis would then count as held.
  if (!(value == value)) value = 0.0f;  // NaN: at rest
  Pending p{Pending::Kind::Axis};
  p.axis = axis;
  p.value = std::clamp(value, -1.0f, 1.0f);
  Push(p);
}

void Input::PushGamepadButtonDown(GamepadButton button) {
  Pending p{Pending::Kind::ButtonDown};
  p.button = button;
  Push(p);
}

void Input::PushGamepadButtonUp(GamepadButton button) {
  Pending p{Pending::Kind::ButtonUp};
  p.button = button;
  Push(p);
}

void Input::Latch() {
  // Without an engine each call counts as one frame.
  const int64_t frame = Engine::HasCurrent() ? Engine::Current().frameCount() : latchedFrame_ + 1;
  // The frame that resumed is still a suspended one: the releases wait for the next.
  const bool holding = paused_ || frame == resumedAtFrame_;
  latchedFrame_ = frame;
  ClearFrame();
  taken_ = 0;
  if (paused_) pending_.clear();
  // The queue is kept here: after a resume in frame 10, Latch in frame 10 takes nothing, and in
  // frame 11 it takes the releases, then whatever was pushed since.
  if (holding) return;
  taken_ = pending_.size();
  for (const Pending& p : pending_) {
    if (tap_ && !p.afterPause) tap_->Taken(p);
    Take(p);
  }
  pending_.clear();
}

bool Input::anythingHeld() const {
  const auto on = [](bool b) { return b; };
  return pointerHeld_ || std::any_of(held_.begin(), held_.end(), on) ||
         std::any_of(buttonHeld_.begin(), buttonHeld_.end(), on) ||
         std::any_of(axes_.begin(), axes_.end(), [](float a) { return a != 0.0f; });
}

// Held keys, buttons and axes are left alone, as they last until an event changes them.
void Input::ClearFrame() {
  frameEvents_.clear();
  pressed_.fill(false);
  released_.fill(false);
  buttonPressed_.fill(false);
}

void Input::Take(const Pending& p) {
  switch (p.kind) {
    case Pending::Kind::PointerDown:
      // Runs before the position is overwritten, so the old press ends where the pointer last was.
      if (pointerHeld_) frameEvents_.push_back({PointerPhase::Up, pointerPosition_});  // a lost release
      pointerHeld_ = true;
      pointerPosition_ = p.position;
      frameEvents_.push_back({PointerPhase::Down, p.position});
      break;
    case Pending::Kind::PointerMove:
      pointerPosition_ = p.position;
      if (pointerHeld_) frameEvents_.push_back({PointerPhase::Drag, p.position});
      break;
    case Pending::Kind::PointerUp:
      pointerPosition_ = p.position;
      if (pointerHeld_) frameEvents_.push_back({PointerPhase::Up, p.position});
      pointerHeld_ = false;
      break;
    case Pending::Kind::KeyDown:
      // A repeated down of a held key is no new press. Down and up within one frame set both
      // pressed and released, though the key ends up not held.
      if (!held_[Index(p.key)]) pressed_[Index(p.key)] = true;
      held_[Index(p.key)] = true;
      break;
    case Pending::Kind::KeyUp:
      if (held_[Index(p.key)]) released_[Index(p.key)] = true;
      held_[Index(p.key)] = false;
      break;
    case Pending::Kind::Axis: axes_[static_cast<size_t>(p.axis)] = p.value; break;
    case Pending::Kind::ButtonDown:
      if (!buttonHeld_[Index(p.button)]) buttonPressed_[Index(p.button)] = true;
      buttonHeld_[Index(p.button)] = true;
      break;
    case Pending::Kind::ButtonUp: buttonHeld_[Index(p.button)] = false; break;
  }
}

void Input::ApplicationPaused(bool paused) {
  if (paused == paused_) return;
  if (!paused) {
    paused_ = false;
    // Without an engine, -1 matches no frame Latch counts, so the very next Latch takes the
    // releases.
    resumedAtFrame_ = Engine::HasCurrent() ? Engine::Current().frameCount() : -1;
    // They go ahead of later pushes: a key pressed again after the resume is first let go and so
    // counts as a new press.
    pending_.insert(pending_.begin(), afterPause_.begin(), afterPause_.end());
    afterPause_.clear();
    return;
  }
  // What was pushed but not yet taken in goes with the pause; the releases come from the state
  // taken in so far, which is all the game has seen.
  pending_.clear();
  // When a second pause comes before these releases were taken in, the held state is still
  // unchanged, so the same ones are made again below.
  afterPause_.clear();
  if (pointerHeld_) afterPause_.push_back({Pending::Kind::PointerUp, pointerPosition_});
  for (size_t k = 0; k < kKeys; ++k) {
    if (held_[k]) afterPause_.push_back({Pending::Kind::KeyUp, {}, static_cast<Key>(k)});
  }
  for (size_t b = 0; b < kButtons; ++b) {
    if (!buttonHeld_[b]) continue;
    Pending p{Pending::Kind::ButtonUp};
    p.button = static_cast<GamepadButton>(b);
    afterPause_.push_back(p);
  }
  for (size_t a = 0; a < kAxes; ++a) {
    if (axes_[a] == 0.0f) continue;
    // The value keeps its default of 0, which puts the axis at rest.
    Pending p{Pending::Kind::Axis};
    p.axis = static_cast<GamepadAxis>(a);
    afterPause_.push_back(p);
  }
  for (Pending& p : afterPause_) p.afterPause = true;
  paused_ = true;
}

float Input::SteerAxis() const {
  float keys = 0.0f;
  if (GetKey(Key::Right) || GetKey(Key::D) || GetGamepadButton(GamepadButton::DpadRight)) keys += 1.0f;
  if (GetKey(Key::Left) || GetKey(Key::A) || GetGamepadButton(GamepadButton::DpadLeft)) keys -= 1.0f;
  const float x = gamepadAxis(GamepadAxis::LeftX);
  // With the stick at 0.6, 0.4 is past the dead zone, and 0.4 / 0.8 steers 0.5. Adding a right key
  // gives 1.5, clamped to 1; left and right keys together cancel out.
  const float past = std::abs(x) - kStickDeadZone;
  const float stick = past > 0.0f ? std::copysign(past / (1.0f - kStickDeadZone), x) : 0.0f;
  return std::clamp(keys + stick, -1.0f, 1.0f);
}

bool Input::FirePressed() const { return GetKeyDown(Key::Space) || GetGamepadButtonDown(GamepadButton::South); }

bool Input::SubmitPressed() const { return GetKeyDown(Key::Enter) || GetGamepadButtonDown(GamepadButton::Start); }

}  // namespace engine
