/*
 * Creates rewarded ads under shared ownership and grants the reward when the network reports the
 * countdown's end.
 */
#include "ad_network/RewardedAd.h"

namespace ad_network {

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string unitId) {
  return std::shared_ptr<RewardedAd>(new RewardedAd(std::move(unitId)));
}

void RewardedAd::CountdownRanOut() {
  if (rewardEarned_) return;
  // Set before the event, so a handler sees rewardEarned() as true and a repeated call grants
  // nothing.
  rewardEarned_ = true;
  onUserEarnedReward.Invoke(Reward{});
}

}  // namespace ad_network
