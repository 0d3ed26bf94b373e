/*
 * Registers the light with the renderer only while it is enabled.
 */
#include "engine/Light.h"

#include "engine/Renderer.h"

namespace engine {

void Light::OnEnabled() { Renderer::Get().AddLight(this); }

void Light::OnDisabled() { Renderer::Get().RemoveLight(this); }

}  // namespace engine
