/*
 * Scrolls by shifting the content's local position and then correcting any gap at the viewport's
 * edges. Measure brings both extents into the viewport's local y axis, where MoveContent and
 * ClampOffset also work. A drag sets the position and the velocity, and OnFrame carries that
 * velocity on after release until it fades or an edge stops it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

bool ScrollRect::Measure(Bounds& c, Bounds& v) {
  RectTransform* view = View();
  RectTransform* ct = content.get();
  if (!view || !ct) return false;
  if (auto* group = ct->GetComponent<LayoutGroup>()) group->ApplyLayout();
  Rect vr = view->rect();
  v = {vr.y, vr.y + vr.height};
  glm::vec3 corners[4];
  ct->GetWorldCorners(corners);
  c = {view->WorldToLocal(glm::vec2(corners[0])).y, view->WorldToLocal(glm::vec2(corners[1])).y};
  // A vertically flipped content has its upper corner below its lower one.
  if (c.min > c.max) std::swap(c.min, c.max);
  return true;
}

// Applies dy in full; OnDrag and OnFrame call ClampOffset afterwards to take back any excess.
float ScrollRect::MoveContent(float dy) {
  RectTransform* view = View();
  RectTransform* ct = content.get();
  if (!view || !ct || dy == 0) return 0;
  // The move is in viewport units; the content's position is in its parent's units.
  glm::mat4 viewToWorld = view->transform().localToWorldMatrix();
  // The zero w drops translation, since this is a direction and not a point.
  glm::vec3 worldDelta = glm::vec3(viewToWorld * glm::vec4(0, dy, 0, 0));
  Transform* parent = ct->transform().parent();
  glm::vec3 localDelta = parent ? glm::vec3(parent->worldToLocalMatrix() * glm::vec4(worldDelta, 0)) : worldDelta;
  ct->transform().SetLocalPosition(ct->transform().localPosition() + localDelta);
  return dy;
}

// For a view from 0 to 100, content from -150 to 50 is moved up by 50, and content from 20 to 220
// down by 20. Returns the correction, 0 when none was needed.
float ScrollRect::ClampOffset() {
  Bounds c{}, v{};
  if (!Measure(c, v)) return 0;
  float dy = 0;
  if (c.max - c.min <= v.max - v.min) {
    dy = v.max - c.max;
  } else if (c.max < v.max) {
    dy = v.max - c.max;
  } else if (c.min > v.min) {
    dy = v.min - c.min;
  }
  return MoveContent(dy);
}

float ScrollRect::verticalNormalizedPosition() {
  Bounds c{}, v{};
  if (!Measure(c, v)) return 1;
  float hidden = (c.max - c.min) - (v.max - v.min);
  if (hidden <= 0) return 1;
  // With the view from 0 to 100 and content from -150 to 150, 200 units are hidden and the result
  // is 150 / 200 = 0.75.
  return (v.min - c.min) / hidden;
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  Bounds c{}, v{};
  if (!Measure(c, v)) return;
  velocity_ = 0;
  float hidden = (c.max - c.min) - (v.max - v.min);
  if (hidden <= 0) {
    MoveContent(v.max - c.max);
    return;
  }
  value = std::clamp(value, 0.0f, 1.0f);
  MoveContent((v.min - value * hidden) - c.min);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  RectTransform* view = View();
  if (!view) return;
  dragging_ = true;
  velocity_ = 0;
  dragStartPointer_ = view->WorldToLocal(e.pressPosition).y;  // the content follows the finger from the press on
  dragMoved_ = 0;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  RectTransform* view = View();
  if (!dragging_ || !view) return;
  float wanted = view->WorldToLocal(e.position).y - dragStartPointer_;
  // Moves by the difference from the total already made. As dragMoved_ includes the clamping, a
  // pointer dragged past an edge must come back to where the content stopped before it moves
  // again.
  float step = MoveContent(wanted - dragMoved_);
  step += ClampOffset();
  dragMoved_ += step;
  float dt = Time::unscaledDeltaTime();
  if (dt > 0) velocity_ = step / dt;
}

void ScrollRect::OnEndDrag(const PointerEventData& /*e*/) {
  dragging_ = false;
  if (!inertia) velocity_ = 0;
}

void ScrollRect::OnDisabled() {
  dragging_ = false;
  velocity_ = 0;
}

void ScrollRect::OnFrame() {
  if (dragging_ || velocity_ == 0) return;
  float dt = Time::unscaledDeltaTime();
  MoveContent(velocity_ * dt);
  float clamped = ClampOffset();
  // Raising to dt makes the slowdown independent of frame rate: at 0.135, a speed of 1000 is 135
  // after one second, however many frames that took.
  velocity_ *= std::pow(decelerationRate, dt);
  // The decay alone approaches zero without a clear end, hence the cut-off below 1 unit per
  // second.
  if (std::abs(velocity_) < 1.0f || clamped != 0) velocity_ = 0;
}

}  // namespace engine
