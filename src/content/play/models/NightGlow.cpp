#include "content/play/models/NightGlow.h"

#include "content/play/models/SkyAmbience.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace content {

void NightGlow::OnFrame() {
  auto* halo = GetComponent<engine::MeshRenderer>();
  const bool night = SkyAmbience::Night();
  if (halo && halo->enabled() != night) halo->SetEnabled(night);
}

}  // namespace content
