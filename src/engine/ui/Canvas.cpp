/*
 * Keeps a canvas rectangle matched to the screen, and has the canvas listed with the event system
 * while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"

namespace engine {

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

void Canvas::OnCreated() {
  if (!rectTransform()) sceneObject().AddComponent<RectTransform>();
  FitToScreen(EventSystem::screenSize());
}

void Canvas::OnEnabled() { EventSystem::Get().AddCanvas(this); }

// Find makes no event system just to leave it.
void Canvas::OnDisabled() {
  if (auto* es = EventSystem::Find()) es->RemoveCanvas(this);
}

void Canvas::FitToScreen(glm::vec2 screen) {
  if (screen == fittedTo_) return;  // every frame, mostly: before the look-up of the rectangle
  RectTransform* rt = rectTransform();
  if (!rt || screen.x <= 0 || screen.y <= 0) return;
  fittedTo_ = screen;
  // A 540 by 1920 screen gives min(0.5, 1) = 0.5, so the rectangle becomes 1080 by 3840 and its
  // centre sits at (270, 960).
  scaleFactor_ = std::min(screen.x / kReferenceResolution.x, screen.y / kReferenceResolution.y);
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(screen / scaleFactor_);
  transform().SetLocalScale({scaleFactor_, scaleFactor_, 1.0f});
  transform().SetLocalPosition({screen.x * 0.5f, screen.y * 0.5f, 0.0f});
}

}  // namespace engine
