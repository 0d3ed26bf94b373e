/*
 * Registers the light with the renderer for as long as it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/render/Renderer.h"

namespace engine {

void Light::OnEnabled() { Renderer::Get().AddLight(this); }

void Light::OnDisabled() { Renderer::Get().RemoveLight(this); }

}  // namespace engine
