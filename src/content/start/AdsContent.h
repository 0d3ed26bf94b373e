// The start scene's ad manager: its ad-unit lists and the simulated units behind them.
#pragma once

class AdmobManager;

namespace content {

// Creates the "AdmobManager" object (surviving scene loads) with the ad manager, its four
// ad-unit lists and showTestSuite off, and sets up the simulated units of those lists: each
// list a preferred unit that fills about half the time, then a fallback that always fills, so
// a rewarded video and an interstitial are ready within a few seconds of start. Call it once
// while building the start scene.
AdmobManager* BuildAdManager();

}  // namespace content
