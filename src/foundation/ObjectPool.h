// A pooled scene object that is shown and hidden instead of being made and destroyed in play.
#pragma once

#include "engine/core/Component.h"

// Starts hidden. Subclasses extend Show and Hide to switch their collider and park the object;
// the pool (ListPool<T>) only reads IsVisible.
class ObjectPool : public engine::Component {
 public:
  bool IsVisible() const { return isVisible; }
  void SetIsVisible(bool visible) { isVisible = visible; }

  virtual void Show() { isVisible = true; }
  virtual void Hide() { isVisible = false; }

 private:
  bool isVisible = false;
};
