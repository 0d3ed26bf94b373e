// A finger the tests move by hand, at points of the 1080 × 1920 reference canvas.
#pragma once

#include <glm/glm.hpp>

namespace testsupport {

// Pushes pointer events into engine::Input; they reach the UI on the next frame. Points are in
// reference pixels of a canvas fitted to the window (headless: 540 × 960, scale 0.5), origin
// lower left.
class FakePointer {
 public:
  void Press(glm::vec2 canvasPoint);
  void MoveTo(glm::vec2 canvasPoint);
  void Release();
  // Press and release in the same frame.
  void Tap(glm::vec2 canvasPoint);
  // The window pixel a reference point stands on.
  static glm::vec2 ToWindow(glm::vec2 canvasPoint);

 private:
  glm::vec2 last_{0.0f};
};

}  // namespace testsupport
