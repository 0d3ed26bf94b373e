// The loading screen's progress cue: its child graphics brighten one after another, in a loop.
#pragma once

#include "engine/core/Component.h"

// Runs in real time, so it keeps moving while the game's start-up work holds the clock. Reads
// its children every frame; adding or removing one needs nothing more.
class LoadingCue : public engine::Component {
 public:
  float period = 1.2f;    // seconds for the light to pass over every child once
  float dimAlpha = 0.3f;  // alpha of a child the light is not on

  void OnFrame() override;

 private:
  float time = 0.0f;
};
