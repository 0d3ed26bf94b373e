// Seam through which physics, rendering, UI, audio and tweens plug into the frame loop.
#pragma once

namespace engine {

// Each hook runs at its place in Engine::Frame; modules run in the order they were added.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void PollInput() {}                      // phase 1
  virtual void FixedStep(float /*fixedDelta*/) {}  // phase 2, after the components' fixed hooks
  virtual void AfterFrame() {}                     // phase 6, after the components' late hooks
  virtual void Render() {}                         // phase 7
  virtual void EndFrame() {}                       // phase 9, before deferred destruction
  virtual void Shutdown() {}                       // the engine is going away
  // The application was paused or resumed (Engine::SetApplicationPaused); modules hear a
  // pause after the components and a resume before them.
  virtual void ApplicationPaused(bool /*paused*/) {}
};

}  // namespace engine
