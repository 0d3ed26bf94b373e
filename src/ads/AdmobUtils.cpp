/*
 * Wraps one load of either ad kind in a shared template that creates the ad, attaches logging and
 * the caller's actions to its two outcome events, and then starts the load. The public functions
 * only choose the ad type and log prefix.
 */
#include "ads/AdmobUtils.h"

#include "ad_network/AdRequest.h"
#include "engine/core/Log.h"
#include "timing/MyUtilsRunner.h"

namespace {

// The listeners live on the ad itself, so they hold it weakly; the network keeps it alive while
// its load is under way.
template <class Ad>
void Load(const char* what, const std::string& unitId, std::function<void(std::shared_ptr<Ad>)> onSuccess,
          std::function<void()> onError) {
  // Built up front and captured by value, because the caller's unitId may be gone when the outcome
  // arrives.
  std::string logText = std::string(what) + unitId;
  std::shared_ptr<Ad> ad = Ad::Create(unitId);
  std::weak_ptr<Ad> weak = ad;
  ad->onAdLoaded.AddListener([logText, weak, onSuccess = std::move(onSuccess)] {
    AdmobUtils::Log(logText + ",Success");
    // The strong reference passed on lets the receiver keep the ad after this handler returns. If
    // the ad is already gone, success is logged but not reported.
    std::shared_ptr<Ad> loaded = weak.lock();
    if (onSuccess && loaded) onSuccess(loaded);
  });
  ad->onAdFailedToLoad.AddListener([logText, onError = std::move(onError)](const ad_network::AdError&) {
    AdmobUtils::Log(logText + ",Error");
    if (onError) onError();
  });
  // Started last, so both listeners are in place before an outcome can be raised.
  ad->LoadAd(ad_network::AdRequest{});
}

}  // namespace

void AdmobUtils::LoadRewarded(const std::string& unitId,
                              std::function<void(std::shared_ptr<ad_network::RewardedAd>)> onSuccess,
                              std::function<void()> onError) {
  Load<ad_network::RewardedAd>("LoadRewarded,", unitId, std::move(onSuccess), std::move(onError));
}

void AdmobUtils::LoadInterstitial(const std::string& unitId,
                                  std::function<void(std::shared_ptr<ad_network::InterstitialAd>)> onSuccess,
                                  std::function<void()> onError) {
  Load<ad_network::InterstitialAd>("LoadInterstitial,", unitId, std::move(onSuccess), std::move(onError));
}

std::shared_ptr<RunInfo> AdmobUtils::Delay(float seconds, std::function<void()> action) {
  return MyUtils::Runner::Delay(seconds, std::move(action), true);
}

void AdmobUtils::Log(const std::string& msg) { engine::Log::Info("AdmobManager# " + msg); }
