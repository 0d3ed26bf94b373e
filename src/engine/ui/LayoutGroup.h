// Base of components that place their object's child rectangles.
#pragma once

#include "engine/core/Component.h"

namespace engine {

// Lays out when enabled and after every frame while enabled; a scroll view asks its content
// to lay out before it measures it. Setting unchanged values costs nothing.
class LayoutGroup : public Component {
 public:
  virtual void ApplyLayout() = 0;

  void OnEnabled() override { ApplyLayout(); }
  void OnAfterFrame() override { ApplyLayout(); }
};

}  // namespace engine
