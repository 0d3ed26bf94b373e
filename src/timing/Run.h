// A handle on one timed run started by RunUtil: the caller pauses it or aborts it through here.
#pragma once

#include <functional>
#include <utility>

// Shared by the caller and the routine that runs it (std::shared_ptr); the routine reads the
// actions at every step, so clearing them (RunUtil::Abort) reaches a routine under way. A Run
// from RunUtil carries exactly one of the two actions.
class Run {
 public:
  Run() = default;
  explicit Run(std::function<void()> action) : action(std::move(action)) {}
  explicit Run(std::function<void(float)> lerpAction) : lerpAction(std::move(lerpAction)) {}

  // Read by the routines of RunEvery and RunLerp only.
  bool Pause() const { return pause_; }
  void SetPause(bool pause) { pause_ = pause; }

  std::function<void()> action;           // RunAfter, RunEachFrame, RunEvery, RunDelayFrame
  std::function<void(float)> lerpAction;  // RunLerp: fed the progress from 0 to 1

 private:
  bool pause_ = false;
};
