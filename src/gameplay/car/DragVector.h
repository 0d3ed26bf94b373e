// Steering input from a drag on the play screen's full-screen area, in viewport coordinates.
#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

// The trailing point follows the pointer at one viewport width (or height) per second, so a
// flick keeps steering briefly after the finger stops; lifting the finger stops it at once.
// It follows after every frame hook has run, so readers in their frame hooks always see this
// frame's movement: were it to catch up first, a finger moving slower than one width per
// second would never steer.
class DragVector : public engine::Component,
                   public engine::IPointerDownHandler,
                   public engine::IDragHandler,
                   public engine::IPointerUpHandler {
 public:
  glm::vec2 lastVector{0.0f};
  glm::vec2 currVector{0.0f};

  glm::vec2 Vector() const { return currVector - lastVector; }
  bool IsLeft() const { return Vector().x < 0.0f; }
  bool IsRight() const { return Vector().x > 0.0f; }
  bool IsUp() const { return Vector().y > 0.0f; }
  bool IsDown() const { return Vector().y < 0.0f; }

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnAfterFrame() override;

 private:
  // Screen pixels to the main camera's viewport; the whole window when there is no camera.
  static glm::vec2 ToViewport(glm::vec2 screen);
};
