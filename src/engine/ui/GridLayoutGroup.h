// Places the active child rectangles in a grid of equal cells, row by row from the top.
#pragma once

#include <glm/glm.hpp>

#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children are anchored to the upper-left corner and sized to cellSize; rows are centred
// horizontally inside the padding. With fitHeight the rectangle's own height grows or shrinks
// to hold every row (what a scroll view's content needs).
class GridLayoutGroup : public LayoutGroup {
 public:
  glm::vec2 cellSize{100.0f, 100.0f};
  glm::vec2 spacing{0.0f, 0.0f};
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  int columns = 1;  // at least 1
  bool fitHeight = false;

  void ApplyLayout() override;
};

}  // namespace engine
