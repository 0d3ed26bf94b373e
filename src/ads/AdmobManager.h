// The game's ad manager: keeps one interstitial and one rewarded video ready and shows them.
#pragma once

#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

#include "ad_network/InterstitialAd.h"
#include "ad_network/RewardedAd.h"
#include "ads/LoadAdType.h"
#include "ads/RewardedStatus.h"
#include "foundation/DontDestroyMonoSingleon.h"

class RunInfo;

// For each kind of ad it walks its ad-unit list in order, one load at a time, until one loads;
// when every unit has failed it starts the list again RETRY_AD_DURATION seconds of game time
// later, without end. After an ad has been shown and closed it loads a fresh one. Initialises
// the network before its first frame. The lists and showTestSuite are set where the start scene
// is built, before the first frame. Main thread only.
class AdmobManager : public DontDestroyMonoSingleon<AdmobManager> {
 public:
  std::vector<std::string> iOSRewardedList;
  std::vector<std::string> iOSInterstitialList;
  std::vector<std::string> androidRewardedList;
  std::vector<std::string> androidInterstitialList;
  // Opens the network's mediation test suite once it has initialised.
  bool showTestSuite = false;

  void Initialize();
  // Shows the loaded interstitial, if any; nothing is reported back.
  void ShowInterstitial();
  // Shows the loaded rewarded video and reports, 0.1 s after it closed, Rewarded or Loaded;
  // NotAvailable before returning when none is ready. One that fails to show reports nothing.
  void ShowRewarded(std::function<void(RewardedStatus)> callback);
  bool IsRewardedAvailable() const;

  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  static constexpr float RETRY_AD_DURATION = 10.0f;
  using UnitQueue = std::shared_ptr<std::queue<std::string>>;

  void LoadRewardedList();
  void LoadInterstitialList();
  // Tries the front unit; on failure the rest of the same queue; onError once it is empty.
  void LoadQueue(LoadAdType loadAdType, UnitQueue unitIds, std::function<void()> onError);
  // The lists of the platform of the build: the Android ones everywhere but iOS.
  const std::vector<std::string>& GetRewardedList() const;
  const std::vector<std::string>& GetInterstitialList() const;

  std::shared_ptr<ad_network::InterstitialAd> interstitial;
  std::shared_ptr<ad_network::RewardedAd> rewarded;
  std::shared_ptr<RunInfo> retryRewardedList;
  std::shared_ptr<RunInfo> retryInterstitialList;
};
