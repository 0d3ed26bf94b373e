// Tells one engine's life from the next, for static slots that must not outlive their engine.
#pragma once

#include <cstdint>

// Each engine gets a distinct id on first ask, never reused in the process. The game runs one
// engine per process; tests make a fresh engine per test, and a slot stamped with an older id
// belongs to a world that is gone.
class EngineLifetime {
 public:
  static uint64_t CurrentId();
};
