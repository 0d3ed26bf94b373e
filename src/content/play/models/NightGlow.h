// Shows the renderer on its object only under a night sky: lamp halos, headlight beams.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class MeshRenderer;
}

namespace content {

// On the object of the renderer it switches.
class NightGlow : public engine::Component {
 public:
  void OnFrame() override;

 private:
  engine::Handle<engine::MeshRenderer> halo_;  // found once, not searched for every frame
};

}  // namespace content
