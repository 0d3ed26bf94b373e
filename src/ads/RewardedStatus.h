// Outcome of a rewarded video request, as the ad manager reports it to its caller.
#pragma once

enum class RewardedStatus {
  NotAvailable = 0,  // nothing was ready to show
  Loaded = 1,        // shown, but closed before the reward was earned
  Rewarded = 2,      // watched to the end: grant the reward
};
