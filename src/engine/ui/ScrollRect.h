// A vertical scroll view: a content rectangle moved up and down inside a viewport.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

// The content is dragged with the pointer and never leaves a gap at the top or bottom of the
// viewport; released, it glides on (inertia) and slows down by decelerationRate per second,
// in real time. Content no taller than the viewport stays aligned to the top. Put a RectMask
// on the viewport to clip the content. The viewport defaults to the scroll view's own
// rectangle.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Handle<RectTransform> content;
  Handle<RectTransform> viewport;
  bool inertia = true;
  float decelerationRate = 0.135f;

  // 1 is the top of the content, 0 the bottom.
  float verticalNormalizedPosition();
  void SetVerticalNormalizedPosition(float value);
  float velocity() const { return velocity_; }
  void StopMovement() { velocity_ = 0; }

  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  void OnFrame() override;
  void OnDisabled() override;

 private:
  struct Bounds {
    float min, max;
  };
  RectTransform* View() const;
  // Content and view extents along y, in the viewport's local units; false without content.
  bool Measure(Bounds& contentBounds, Bounds& view);
  // Moves the content by dy viewport units; returns the move actually made after clamping.
  float MoveContent(float dy);
  float ClampOffset();

  bool dragging_ = false;
  float dragStartPointer_ = 0;
  float dragMoved_ = 0;
  float velocity_ = 0;  // viewport units per second
};

}  // namespace engine
