/*
 * Computes a grid from the number of active child rectangles, optionally sets its own height from
 * the row count, then writes each child's anchors, size and position.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/core/SceneObject.h"

namespace engine {

void GridLayoutGroup::ApplyLayout() {
  auto* own = GetComponent<RectTransform>();
  if (!own) return;
  const int cols = std::max(1, columns);
  int count = 0;
  for (Transform* child : transform().children()) {
    if (child->sceneObject().activeSelf() && child->sceneObject().GetComponent<RectTransform>()) ++count;
  }
  // Rounds up: 7 children in 3 columns give 3 rows, and none give 0.
  const int rows = (count + cols - 1) / cols;
  if (fitHeight) {
    float height = paddingTop + paddingBottom + static_cast<float>(rows) * cellSize.y +
                   static_cast<float>(std::max(0, rows - 1)) * spacing.y;
    RectTransform* parent = own->parentRect();
    // Stretched anchors already supply part of the height and sizeDelta adds the rest: for 500
    // needed in a 400 high parent with full stretch, it becomes 100.
    float fromAnchors = parent ? parent->size().y * (own->anchorMax().y - own->anchorMin().y) : 0.0f;
    own->SetSizeDelta({own->sizeDelta().x, height - fromAnchors});
  }
  const float rowWidth = static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x;
  const float inner = own->size().x - paddingLeft - paddingRight;
  const float left = paddingLeft + (inner - rowWidth) * 0.5f;
  int index = 0;
  for (Transform* child : transform().children()) {
    auto* rt = child->sceneObject().GetComponent<RectTransform>();
    // Must skip the same children as the count above, or the rows would not match the fitted
    // height.
    if (!rt || !child->sceneObject().activeSelf()) continue;
    const int col = index % cols, row = index / cols;
    ++index;
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetSizeDelta(cellSize);
    glm::vec2 p = rt->pivot();
    // The position places the pivot, measured from the upper-left corner with y up, so rows go
    // negative. With 100 high cells, spacing 10, no padding and a centred pivot, row 1 lies at
    // -160.
    rt->SetAnchoredPosition(
        {left + static_cast<float>(col) * (cellSize.x + spacing.x) + cellSize.x * p.x,
         -(paddingTop + static_cast<float>(row) * (cellSize.y + spacing.y) + cellSize.y * (1 - p.y))});
  }
}

}  // namespace engine
