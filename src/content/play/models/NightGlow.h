// Shows the renderer on its object only under a night sky: lamp halos, headlight beams.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class MeshRenderer;
}

namespace content {

// On the object of the renderer it switches. Set when it is switched on and whenever the sky
// shown changes (SkyAmbience calls RefreshAll), not polled every frame.
class NightGlow : public engine::Component {
 public:
  void OnEnabled() override;
  void OnDisabled() override;
  void OnDestroyed() override;

  // Every enabled glow takes the current sky's night.
  static void RefreshAll();

 private:
  void Refresh();

  engine::Handle<engine::MeshRenderer> halo_;  // found once, not searched for every change
};

}  // namespace content
