/*
 * Keeps the shown sky in g_shown and, when one is shown, hands its colours, fog and light to the
 * camera, light and renderer.
 */
#include "content/play/models/SkyAmbience.h"

#include "content/play/models/NightGlow.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"

namespace content {
namespace {
const SkyAmbience* g_shown = nullptr;
}

bool SkyAmbience::Night() { return g_shown && g_shown->night; }

void SkyAmbience::OnFirstFrame() {
  started = true;
  Apply();
}

void SkyAmbience::OnEnabled() {
  if (started) Apply();
}

void SkyAmbience::OnDisabled() {
  // A sky enabled later may already have taken g_shown; clearing it here would leave that sky
  // shown but Night() false.
  if (g_shown != this) return;
  g_shown = nullptr;
  NightGlow::RefreshAll();
}

void SkyAmbience::Apply() {
  // Set before the refresh, so Night() already answers for this sky.
  g_shown = this;
  NightGlow::RefreshAll();
  if (engine::Camera* camera = engine::Camera::main()) {
    camera->SetBackgroundColor(glm::vec4(horizon, 1.0f));
    camera->SetFog({horizon, fogStart, fogEnd});
  }
  if (auto* light = engine::Engine::Current().FindObjectOfType<engine::Light>()) {
    light->SetColor(lightColor);
    light->SetIntensity(lightIntensity);
  }
  engine::Renderer::Get().SetAmbientColor(ambient);
}

}  // namespace content
