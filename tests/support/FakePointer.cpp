/*
 * Converts reference canvas points to window pixels and queues them as pointer events.
 */
#include "FakePointer.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/platform/Input.h"

namespace testsupport {

glm::vec2 FakePointer::ToWindow(glm::vec2 p) {
  // A canvas stands centred on the window, scaled to fit the reference resolution.
  const glm::vec2 screen = engine::EventSystem::screenSize();
  const glm::vec2 ref = engine::Canvas::kReferenceResolution;
  const float scale = std::min(screen.x / ref.x, screen.y / ref.y);
  // In a 1000 × 960 window the scale is min(0.93, 0.5) = 0.5, so point (0, 0) lands on (230, 0),
  // past the side margin.
  return screen * 0.5f + (p - ref * 0.5f) * scale;
}

void FakePointer::Press(glm::vec2 p) {
  last_ = ToWindow(p);
  engine::Input::Get().PushPointerDown(last_);
}

void FakePointer::MoveTo(glm::vec2 p) {
  last_ = ToWindow(p);
  engine::Input::Get().PushPointerMove(last_);
}

// Lifts at the last pressed or moved point, already in window pixels.
void FakePointer::Release() { engine::Input::Get().PushPointerUp(last_); }

void FakePointer::Tap(glm::vec2 p) {
  Press(p);
  Release();
}

}  // namespace testsupport
