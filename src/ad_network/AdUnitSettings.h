// How one simulated ad unit behaves: its kind, how long a load takes, how often it fills.
#pragma once

#include "ad_network/AdFormat.h"

namespace ad_network {

// Times are seconds of real time: the network and its ads do not follow the game's time scale.
struct AdUnitSettings {
  AdFormat format = AdFormat::Interstitial;
  float latency = 1.0f;    // from the load request to its answer
  float fillRate = 1.0f;   // chance that a load fills; 0 never, 1 always
  float countdown = 5.0f;  // rewarded: until the reward is earned; interstitial: until it may close
  // A rewarded ad may be closed (earning nothing) this long after it opens; an interstitial
  // only when its countdown has run out.
  float rewardedClosableAfter = 1.0f;
};

}  // namespace ad_network
