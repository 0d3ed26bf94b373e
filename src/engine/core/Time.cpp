/*
 * Forwards each call to the current engine and keeps no state of its own, so the values follow
 * whichever engine is current.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() { return Engine::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
double Time::time() { return Engine::Current().time(); }
double Time::realtimeSinceStartup() { return Engine::Current().realTime(); }
float Time::timeScale() { return Engine::Current().timeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
int64_t Time::frameCount() { return Engine::Current().frameCount(); }
// This and maxFrameTime come from the engine's config rather than from its running clock.
float Time::fixedDeltaTime() { return Engine::Current().config().fixedDeltaTime; }
float Time::maxFrameTime() { return Engine::Current().config().maxFrameTime; }

}  // namespace engine
