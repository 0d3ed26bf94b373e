// An interstitial ad: may be closed once its countdown has run out.
#pragma once

#include <memory>
#include <string>

#include "ad_network/FullScreenAd.h"

namespace ad_network {

class InterstitialAd : public FullScreenAd {
 public:
  static std::shared_ptr<InterstitialAd> Create(std::string unitId);

 private:
  explicit InterstitialAd(std::string unitId) : FullScreenAd(AdFormat::Interstitial, std::move(unitId)) {}
};

}  // namespace ad_network
