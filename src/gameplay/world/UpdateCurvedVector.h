// Pushes the bend vector to the renderers of its object and its children every frame.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class MeshRenderer;
}

// The renderers are those present when it is created (inactive children included, so a look
// switched on later still bends).
class UpdateCurvedVector : public engine::Component {
 public:
  std::vector<engine::Handle<engine::MeshRenderer>> renderers;

  void OnCreated() override;
  void OnFrame() override;
};
