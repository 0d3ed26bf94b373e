/*
 * Creates interstitial ads under shared ownership, using new because std::make_shared cannot reach
 * the private constructor.
 */
#include "ad_network/InterstitialAd.h"

namespace ad_network {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string unitId) {
  return std::shared_ptr<InterstitialAd>(new InterstitialAd(std::move(unitId)));
}

}  // namespace ad_network
