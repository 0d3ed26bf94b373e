// Seam through which physics, rendering, UI, audio and tweens plug into the frame loop.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// The per-frame phases a module may have a hook in, in the order a frame runs them.
enum class ModulePhase : uint8_t { PollInput, FixedStep, AfterFrame, Render, EndFrame };
inline constexpr size_t kModulePhaseCount = 5;

// Each hook runs at its place in Engine::Frame; modules run in the order they were added. The
// base bodies of the per-frame hooks tell the engine the module has no such hook, which then
// leaves it out of that phase for good; so an override never calls the base.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  // Phase 1.
  virtual void PollInput() { Lacks(ModulePhase::PollInput); }
  // Phase 2, after the components' fixed hooks.
  virtual void FixedStep(float /*fixedDelta*/) { Lacks(ModulePhase::FixedStep); }
  // Phase 6, after the components' late hooks.
  virtual void AfterFrame() { Lacks(ModulePhase::AfterFrame); }
  // Phase 7.
  virtual void Render() { Lacks(ModulePhase::Render); }
  // Phase 9, before deferred destruction.
  virtual void EndFrame() { Lacks(ModulePhase::EndFrame); }
  virtual void Shutdown() {}  // the engine is going away
  // The application was paused or resumed (Engine::SetApplicationPaused); modules hear a
  // pause after the components and a resume before them.
  virtual void ApplicationPaused(bool /*paused*/) {}

 private:
  friend class Engine;
  static constexpr uint8_t Bit(ModulePhase phase) { return static_cast<uint8_t>(1u << static_cast<unsigned>(phase)); }
  void Lacks(ModulePhase phase) { phases_ &= static_cast<uint8_t>(~Bit(phase)); }

  uint8_t phases_ = (1u << kModulePhaseCount) - 1;  // the ones not yet found empty
};

}  // namespace engine
