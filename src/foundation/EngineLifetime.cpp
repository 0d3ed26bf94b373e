/*
 * Gives each engine its own id, held by a module that is added when the id is first asked for.
 */
#include "foundation/EngineLifetime.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"

namespace {

uint64_t g_lastId = 0;

class LifetimeModule : public engine::EngineModule {
 public:
  // Ids start at 1, so an initial 0 matches no engine.
  uint64_t id = ++g_lastId;
};

}  // namespace

uint64_t EngineLifetime::CurrentId() { return engine::Engine::Current().GetOrAddModule<LifetimeModule>().id; }
