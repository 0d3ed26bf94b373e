#include "engine/platform/Input.h"

#include "engine/core/Engine.h"

namespace engine {

Input& Input::Get() { return Engine::Current().GetOrAddModule<Input>(); }

void Input::PushPointerDown(glm::vec2 position) {
  pending_.push_back({Pending::Kind::PointerDown, position, Key::Escape});
}

void Input::PushPointerMove(glm::vec2 position) {
  pending_.push_back({Pending::Kind::PointerMove, position, Key::Escape});
}

void Input::PushPointerUp(glm::vec2 position) {
  pending_.push_back({Pending::Kind::PointerUp, position, Key::Escape});
}

void Input::PushKeyDown(Key key) { pending_.push_back({Pending::Kind::KeyDown, {}, key}); }

void Input::PushKeyUp(Key key) { pending_.push_back({Pending::Kind::KeyUp, {}, key}); }

void Input::Latch() {
  const int64_t frame = Engine::HasCurrent() ? Engine::Current().frameCount() : latchedFrame_ + 1;
  if (frame != latchedFrame_) {
    latchedFrame_ = frame;
    frameEvents_.clear();
    pressed_.fill(false);
    released_.fill(false);
  }
  for (const Pending& p : pending_) {
    switch (p.kind) {
      case Pending::Kind::PointerDown:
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
        if (!held_[Index(p.key)]) pressed_[Index(p.key)] = true;
        held_[Index(p.key)] = true;
        break;
      case Pending::Kind::KeyUp:
        if (held_[Index(p.key)]) released_[Index(p.key)] = true;
        held_[Index(p.key)] = false;
        break;
    }
  }
  pending_.clear();
}

}  // namespace engine
