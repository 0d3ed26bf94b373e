// The layout rectangle of a UI object: anchors, pivot and size beside the object's Transform.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

// An axis-aligned rectangle in some local space: lower-left corner and size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

// The rectangle stands in the parent's rectangle: its anchors are fractions of the parent's
// rectangle (lower-left anchorMin, upper-right anchorMax), sizeDelta is how much larger it is
// than the distance between the anchors, and the anchored position is the pivot's distance
// from the anchor reference point. The object's Transform keeps local position, rotation and
// scale and stays the one truth for where the object stands: the anchored position is read
// from the local position, so tweens of the Transform move UI objects too. Changing a
// rectangle's geometry keeps the anchored positions of the rectangles below it.
// An object without a parent rectangle (a canvas) is sized by sizeDelta alone. Local units are
// reference pixels of the canvas; world units are window pixels, origin lower left, y up.
// Reparent UI objects with RectTransform::SetParent: a plain Transform::SetParent keeps the
// children's local positions even when the new parent gives the object another size.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 v);
  glm::vec2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 v);
  glm::vec2 pivot() const { return pivot_; }
  void SetPivot(glm::vec2 v);
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 v);

  glm::vec2 anchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 v);
  glm::vec3 anchoredPosition3D() const;
  void SetAnchoredPosition3D(glm::vec3 v);
  // Corners relative to the anchors: offsetMin lower left, offsetMax upper right.
  glm::vec2 offsetMin() const;
  void SetOffsetMin(glm::vec2 v);
  glm::vec2 offsetMax() const;
  void SetOffsetMax(glm::vec2 v);

  // The rectangle in this object's local space (the pivot is the origin).
  Rect rect() const;
  glm::vec2 size() const;
  // The parent's rectangle, or none for a root.
  RectTransform* parentRect() const;

  // Lower-left, upper-left, upper-right, lower-right, in world units.
  void GetWorldCorners(glm::vec3 out[4]) const;
  // The axis-aligned world box around the rectangle.
  Rect WorldBounds() const;
  // Whether a world point (window pixels) falls inside the rectangle.
  bool ContainsWorldPoint(glm::vec2 p) const;
  // A world point in this rectangle's local space.
  glm::vec2 WorldToLocal(glm::vec2 p) const;

  // Moves the object under `parent` (nullptr: top level), keeping its world pose
  // (worldPositionStays) or its local values, and the anchored positions of everything below.
  void SetParent(Transform* parent, bool worldPositionStays = true);

  // Layout shortcut for builders: stretch between two anchors with these corner offsets.
  void SetStretch(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 offsetMin = {0, 0}, glm::vec2 offsetMax = {0, 0});

 private:
  glm::vec2 AnchorReference() const;
  // Applies a geometry change, keeping every descendant rectangle's anchored position.
  template <class F>
  void ChangeGeometry(F&& change);

  // The parent's rectangle, looked up again only when the parent changes.
  mutable const Transform* cachedParent_ = nullptr;
  mutable Handle<RectTransform> cachedParentRect_;
  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
