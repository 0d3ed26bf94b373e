// Which kind of ad a pass through an ad-unit list loads.
#pragma once

enum class LoadAdType {
  Rewarded = 0,
  Interstitial = 1,
};
