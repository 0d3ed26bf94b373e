// The pointer events the event system sends, and the interfaces components implement to get them.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Handle.h"

namespace engine {

class SceneObject;

// One pointer (the mouse, standing in for a finger), in window pixels, origin lower left.
struct PointerEventData {
  glm::vec2 position{0.0f};
  glm::vec2 delta{0.0f};          // movement since the previous frame
  glm::vec2 pressPosition{0.0f};  // where the press began
  bool dragging = false;
  Handle<SceneObject> pointerPress;  // the object that took the press
  Handle<SceneObject> pointerDrag;   // the object that takes the drag
};

// A component gets an event while it is enabled and its object active. The event system looks
// for the handler on the object hit and then up through its parents.
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& e) = 0;
};
// Sent to the object that took the press, wherever the pointer is released.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// Sent on release over the same object that took the press, unless a drag of another object
// began in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& e) = 0;
};

}  // namespace engine
