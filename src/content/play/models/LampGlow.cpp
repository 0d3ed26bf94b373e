/*
 * Polls the sky every frame but writes the renderer's enabled flag only when it differs from the
 * night state.
 */
#include "content/play/models/LampGlow.h"

#include "content/play/models/SkyAmbience.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace content {

void LampGlow::OnFrame() {
  auto* halo = GetComponent<engine::MeshRenderer>();
  const bool night = SkyAmbience::Night();
  if (halo && halo->enabled() != night) halo->SetEnabled(night);
}

}  // namespace content
