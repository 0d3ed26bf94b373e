// Tuning values of the game's bookkeeping.
#pragma once

// PlayPerInterstitial: an interstitial is due once the counter of run starts reaches it. A
// variable rather than a constant, so a build or a test may tune it.
class GameConfig {
 public:
  GameConfig() = delete;

  static inline int PlayPerInterstitial = 2;
};
