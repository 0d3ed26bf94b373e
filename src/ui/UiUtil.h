// Instantiating UI templates under a parent while keeping the template's own layout.
#pragma once

#include <string>

#include "engine/core/SceneObject.h"

class UiUtil {
 public:
  UiUtil() = delete;
  // A copy of the template at `path` under `parent` with exactly the template's layout values
  // (scale, rotation, anchored position, anchors, offsets, pivot, size), whatever the
  // parent's size and scale. An unknown path is logged and gives nullptr.
  static engine::SceneObject* Clone(const std::string& path, engine::SceneObject* parent);
};
