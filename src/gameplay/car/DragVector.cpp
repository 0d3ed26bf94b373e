/*
 * Converts pointer positions to viewport coordinates and lets a trailing point chase the current
 * one; the gap between them is the steering. Pressing and lifting both close that gap.
 */
#include "gameplay/car/DragVector.h"

#include "common/util/CommonUtil.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

glm::vec2 DragVector::ToViewport(glm::vec2 screen) {
  if (engine::Camera* camera = engine::Camera::main()) {
    const glm::vec3 v = camera->ScreenToViewportPoint({screen, 0.0f});
    return {v.x, v.y};
  }
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  // Pixel 270 of a 1080-wide window gives 0.25; a window of size 0 gives 0 instead of a division
  // by zero.
  return {w > 0 ? screen.x / w : 0.0f, h > 0 ? screen.y / h : 0.0f};
}

void DragVector::OnPointerDown(const engine::PointerEventData& e) {
  currVector = ToViewport(e.position);
  // With both points equal, a touch without movement steers nowhere.
  lastVector = currVector;
}

void DragVector::OnDrag(const engine::PointerEventData& e) { currVector = ToViewport(e.position); }

void DragVector::OnPointerUp(const engine::PointerEventData& /*e*/) { lastVector = currVector; }

void DragVector::OnAfterFrame() {
  CommonUtil::Follow(lastVector.x, currVector.x, 1.0f);
  CommonUtil::Follow(lastVector.y, currVector.y, 1.0f);
}
