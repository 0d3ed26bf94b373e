// A pooled scene object that is shown and hidden instead of being made and destroyed in play.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

// Starts hidden. Subclasses extend Show and Hide to switch their collider and park the object;
// the pool (ListPool<T>) only reads IsVisible.
class ObjectPool : public engine::Component {
 public:
  bool IsVisible() const { return isVisible; }
  // Also wakes or rests the components that rest while it is hidden.
  void SetIsVisible(bool visible);

  virtual void Show() { SetIsVisible(true); }
  virtual void Hide() { SetIsVisible(false); }

  // `c` rests (engine::Component::SetResting) whenever this is hidden, from now on: for a
  // component whose per-frame hooks do nothing then, so a pool waiting hidden costs the frame
  // walks nothing. Registered once, while setting up, as it keeps a list.
  void RestWhileHidden(engine::Component& c);

 private:
  bool isVisible = false;
  std::vector<engine::Handle<engine::Component>> restingWhileHidden;
};
