// Pointer and key input of one frame, fed by the window or synthetically by tests and bots.
#pragma once

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/EngineModule.h"

namespace engine {

enum class Key { Escape, Enter, Space, Backspace, Left, Right, Up, Down, F11, Count };

enum class PointerPhase { Down, Drag, Up };

// Positions are screen pixels, origin at the bottom-left of the window, y up.
struct PointerEvent {
  PointerPhase phase;
  glm::vec2 position;
};

// Engine-owned module (Get()). Pushed events wait until the next input phase, which makes them
// that frame's events, in the order they were pushed; a frame sees only its own events. Held
// state (the pointer, keys) follows the events as they are taken in. Events pushed during a
// frame, after its input phase, belong to the next frame. Main thread only.
class Input : public EngineModule {
 public:
  static Input& Get();

  void PushPointerDown(glm::vec2 position);
  // A move while the pointer is held is a drag; otherwise it only moves the pointer.
  void PushPointerMove(glm::vec2 position);
  void PushPointerUp(glm::vec2 position);
  void PushKeyDown(Key key);
  void PushKeyUp(Key key);

  // Takes the pushed events in as this frame's. The first call of a frame starts the frame's
  // lists afresh; later calls in the same frame (each input source calls it) append.
  void Latch();

  const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
  bool pointerHeld() const { return pointerHeld_; }
  glm::vec2 pointerPosition() const { return pointerPosition_; }
  bool GetKey(Key key) const { return held_[Index(key)]; }
  bool GetKeyDown(Key key) const { return pressed_[Index(key)]; }
  bool GetKeyUp(Key key) const { return released_[Index(key)]; }
  // The back key of the phone: Escape on this platform.
  bool backPressed() const { return GetKeyDown(Key::Escape); }

  void PollInput() override { Latch(); }

 private:
  static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
  static size_t Index(Key key) { return static_cast<size_t>(key); }

  struct Pending {
    enum class Kind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp } kind;
    glm::vec2 position{0.0f};
    Key key = Key::Escape;
  };

  std::vector<Pending> pending_;
  std::vector<PointerEvent> frameEvents_;
  int64_t latchedFrame_ = -1;
  bool pointerHeld_ = false;
  glm::vec2 pointerPosition_{0.0f};
  std::array<bool, kKeys> held_{};
  std::array<bool, kKeys> pressed_{};
  std::array<bool, kKeys> released_{};
};

}  // namespace engine
