// Picks one of the scene's sky variants at random when the scene starts.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SceneObject;
}

// skyList must be set before the component is created: in the scene builder or template that
// adds it (components are created when the construction batch ends), or on an inactive object.
class SkyControl : public engine::Component {
 public:
  std::vector<engine::Handle<engine::SceneObject>> skyList;

  // The variant shown, or -1 when the list is empty.
  int Chosen() const { return chosen; }

  // Each variant equally likely; the chosen one is activated, every other one deactivated.
  // An empty list activates nothing.
  void OnCreated() override;

 private:
  int chosen = -1;
};
