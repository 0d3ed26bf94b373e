// A rewarded ad: earns its reward when its countdown has run out; closed early, nothing.
#pragma once

#include <memory>
#include <string>

#include "ad_network/FullScreenAd.h"
#include "ad_network/Reward.h"

namespace ad_network {

class RewardedAd : public FullScreenAd {
 public:
  static std::shared_ptr<RewardedAd> Create(std::string unitId);

  // Raised at most once per showing, while the ad is still on screen.
  AdEvent<const Reward&> onUserEarnedReward;

  bool rewardEarned() const { return rewardEarned_; }

 private:
  explicit RewardedAd(std::string unitId) : FullScreenAd(AdFormat::Rewarded, std::move(unitId)) {}
  void CountdownRanOut() override;

  bool rewardEarned_ = false;
};

}  // namespace ad_network
