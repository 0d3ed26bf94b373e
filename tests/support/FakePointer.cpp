#include "FakePointer.h"

namespace testsupport {

FakePointer::FakePointer() {
  engine::EventSystem::Get().SetPointerSource([this] {
    engine::PointerState s = state_;
    state_.pressedThisFrame = false;
    state_.releasedThisFrame = false;
    return s;
  });
}

void FakePointer::Press(glm::vec2 position) {
  state_.position = position;
  state_.held = true;
  state_.pressedThisFrame = true;
}

void FakePointer::MoveTo(glm::vec2 position) { state_.position = position; }

void FakePointer::Release() {
  state_.held = false;
  state_.releasedThisFrame = true;
}

void FakePointer::Tap(glm::vec2 position) {
  Press(position);
  Release();
}

}  // namespace testsupport
