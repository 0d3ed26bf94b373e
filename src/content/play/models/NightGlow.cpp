#include "content/play/models/NightGlow.h"

#include "content/play/models/SkyAmbience.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace content {

void NightGlow::OnFrame() {
  if (!halo_) halo_ = GetComponent<engine::MeshRenderer>();
  engine::MeshRenderer* halo = halo_.get();
  const bool night = SkyAmbience::Night();
  if (halo && halo->enabled() != night) halo->SetEnabled(night);
}

}  // namespace content
