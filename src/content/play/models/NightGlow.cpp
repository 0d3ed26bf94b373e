/*
 * Keeps one list of the enabled glows, so that a change of sky can be pushed to them through
 * RefreshAll. A glow joins the list and matches the current sky when enabled, and leaves when
 * disabled or destroyed.
 */
#include "content/play/models/NightGlow.h"

#include <algorithm>
#include <vector>

#include "content/play/models/SkyAmbience.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {
// Checked handles: a glow destroyed without its hooks (a whole engine torn down) is skipped.
std::vector<engine::Handle<NightGlow>>& Glows() {
  static std::vector<engine::Handle<NightGlow>> glows;
  return glows;
}

void Forget(const NightGlow* glow) {
  // Entries whose glow has gone are dropped in the same pass.
  std::erase_if(Glows(), [glow](const engine::Handle<NightGlow>& h) { return !h || h.get() == glow; });
}
}  // namespace

void NightGlow::OnEnabled() {
  // Removing first keeps a single entry per glow.
  Forget(this);
  Glows().emplace_back(this);
  Refresh();
}

void NightGlow::OnDisabled() { Forget(this); }
void NightGlow::OnDestroyed() { Forget(this); }

void NightGlow::Refresh() {
  if (!halo_) halo_ = GetComponent<engine::MeshRenderer>();
  engine::MeshRenderer* halo = halo_.get();
  const bool night = SkyAmbience::Night();
  if (halo && halo->enabled() != night) halo->SetEnabled(night);
}

void NightGlow::RefreshAll() {
  // The list must not grow or shrink during this loop, or its iterator would be invalid.
  for (const auto& glow : Glows()) {
    if (NightGlow* g = glow.get()) g->Refresh();
  }
}

}  // namespace content
