/*
 * Keeps presses and lifts in pairs: a press while held lifts at the last position first, and a
 * second Release does nothing.
 */
#include "app/bot/Finger.h"

#include "engine/platform/Input.h"

namespace bot {

void Finger::Press(glm::vec2 at) {
  if (held_) Release();
  position_ = at;
  held_ = true;
  engine::Input::Get().PushPointerDown(at);
}

void Finger::MoveTo(glm::vec2 to) {
  position_ = to;
  engine::Input::Get().PushPointerMove(to);
}

void Finger::Release() {
  if (!held_) return;
  held_ = false;
  engine::Input::Get().PushPointerUp(position_);
}

}  // namespace bot
