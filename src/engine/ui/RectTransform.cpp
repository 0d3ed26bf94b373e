/*
 * Derives a rectangle's size and place on demand from its anchors, pivot, sizeDelta and the
 * parent's rectangle; none of the results are stored. Sizes recurse up the parents until an object
 * whose parent has no rectangle. The anchored position is the Transform's local position minus a
 * reference point in the parent, so it would shift whenever geometry above it changed. The setters
 * therefore go through ChangeGeometry, which reads the anchored positions first, applies the
 * change, then writes them back.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// Every rectangle below `root` with its anchored position, parents before children.
void CollectDescendants(const Transform& root, std::vector<std::pair<RectTransform*, glm::vec3>>& out) {
  for (Transform* child : root.children()) {
    // A child without a rectangle ends the walk. parentRect looks at the direct parent alone, so
    // rectangles beneath such a child have reference (0, 0) and do not feel changes from above.
    if (auto* rt = child->sceneObject().GetComponent<RectTransform>()) {
      out.emplace_back(rt, rt->anchoredPosition3D());
      CollectDescendants(*child, out);
    }
  }
}

}  // namespace

template <class F>
void RectTransform::ChangeGeometry(F&& change) {
  std::vector<std::pair<RectTransform*, glm::vec3>> below;
  CollectDescendants(transform(), below);
  // Must be read before the change, which moves the reference point. In a parent 200 wide with
  // pivot 0.5, moving both anchors from 0.5 to 1 moves the reference from 0 to 100, so an anchored
  // x of 10 goes from local 10 to 110.
  const glm::vec3 own = anchoredPosition3D();
  change();
  SetAnchoredPosition3D(own);
  // Sizes depend only on ancestors' anchors and sizeDelta, never on positions, so the order of
  // restoring does not matter once this rectangle is final.
  for (auto& [rt, pos] : below) rt->SetAnchoredPosition3D(pos);
}

void RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
  // Only the rectangles below are restored; this object's own anchored position follows from the
  // local position the Transform has after the move.
  std::vector<std::pair<RectTransform*, glm::vec3>> below;
  CollectDescendants(transform(), below);
  transform().SetParent(parent, worldPositionStays);
  for (auto& [rt, pos] : below) rt->SetAnchoredPosition3D(pos);
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  if (!p) return nullptr;
  // A null handle falls through to a fresh search, so a parent that gains a rectangle later is
  // still noticed.
  if (p == cachedParent_) {
    if (RectTransform* cached = cachedParentRect_.get()) return cached;
  }
  RectTransform* found = p->sceneObject().GetComponent<RectTransform>();
  cachedParent_ = p;
  cachedParentRect_ = found;
  return found;
}

glm::vec2 RectTransform::size() const {
  // With a parent 400 wide, anchors 0.25 and 0.75 and a sizeDelta of -20, the width is 400 * 0.5 -
  // 20 = 180.
  if (RectTransform* p = parentRect()) return p->size() * (anchorMax_ - anchorMin_) + sizeDelta_;
  return sizeDelta_;
}

Rect RectTransform::rect() const {
  glm::vec2 s = size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The pivot picks a point between the anchors. In a parent spanning -200 to 200, anchors 0 and 1
// with pivot 0.25 give -200 + 400 * 0.25 = -100.
glm::vec2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {0, 0};
  Rect pr = p->rect();
  glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return pr.min() + pr.size() * anchor;
}

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(transform().localPosition()) - AnchorReference(); }

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  glm::vec3 p = transform().localPosition();
  glm::vec2 xy = AnchorReference() + v;
  transform().SetLocalPosition({xy.x, xy.y, p.z});
}

glm::vec3 RectTransform::anchoredPosition3D() const { return {anchoredPosition(), transform().localPosition().z}; }

void RectTransform::SetAnchoredPosition3D(glm::vec3 v) {
  glm::vec2 xy = AnchorReference() + glm::vec2(v);
  transform().SetLocalPosition({xy.x, xy.y, v.z});
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
  if (v == anchorMin_) return;
  ChangeGeometry([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
  if (v == anchorMax_) return;
  ChangeGeometry([&] { anchorMax_ = v; });
}

void RectTransform::SetPivot(glm::vec2 v) {
  if (v == pivot_) return;
  ChangeGeometry([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
  if (v == sizeDelta_) return;
  ChangeGeometry([&] { sizeDelta_ = v; });
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1) - pivot_); }

void RectTransform::SetOffsetMin(glm::vec2 v) {
  // The opposite corner stays put. From size 100, pivot 0.5 and position 0, setting -30 gives
  // shift 20, position 10 and size 80, so the corners are -30 and 50.
  glm::vec2 shift = v - offsetMin();
  glm::vec2 pos = anchoredPosition() + shift * (glm::vec2(1) - pivot_);
  SetSizeDelta(sizeDelta_ - shift);
  SetAnchoredPosition(pos);
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
  glm::vec2 shift = v - offsetMax();
  glm::vec2 pos = anchoredPosition() + shift * pivot_;
  SetSizeDelta(sizeDelta_ + shift);
  SetAnchoredPosition(pos);
}

void RectTransform::SetStretch(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 oMin, glm::vec2 oMax) {
  SetAnchorMin(aMin);
  SetAnchorMax(aMax);
  SetOffsetMin(oMin);
  SetOffsetMax(oMax);
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
  Rect r = rect();
  glm::mat4 m = transform().localToWorldMatrix();
  out[0] = glm::vec3(m * glm::vec4(r.x, r.y, 0, 1));
  out[1] = glm::vec3(m * glm::vec4(r.x, r.y + r.height, 0, 1));
  out[2] = glm::vec3(m * glm::vec4(r.x + r.width, r.y + r.height, 0, 1));
  out[3] = glm::vec3(m * glm::vec4(r.x + r.width, r.y, 0, 1));
}

Rect RectTransform::WorldBounds() const {
  glm::vec3 c[4];
  GetWorldCorners(c);
  // Rotation or negative scale can make any corner the extreme one, so all four are compared.
  glm::vec2 lo(c[0]), hi(c[0]);
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, glm::vec2(c[i]));
    hi = glm::max(hi, glm::vec2(c[i]));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

glm::vec2 RectTransform::WorldToLocal(glm::vec2 p) const {
  return glm::vec2(transform().worldToLocalMatrix() * glm::vec4(p, 0, 1));
}

bool RectTransform::ContainsWorldPoint(glm::vec2 p) const {
  // Tested before WorldToLocal, because a matrix with a zero scale has no inverse.
  glm::vec3 s = transform().lossyScale();
  if (s.x == 0 || s.y == 0) return false;  // a collapsed element (scaled to nothing) takes no touch
  return rect().Contains(WorldToLocal(p));
}

}  // namespace engine
