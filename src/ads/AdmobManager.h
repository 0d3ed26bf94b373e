// The game's ad manager: keeps one interstitial and one rewarded video ready and shows them.
#pragma once

#include <functional>

#include "ads/RewardedStatus.h"
#include "foundation/DontDestroyMonoSingleon.h"

// Placeholder until the simulated ad network lands: nothing is ever ready, so an interstitial
// shows nothing and a rewarded request answers NotAvailable before it returns. Callers code
// against these two operations only.
class AdmobManager : public DontDestroyMonoSingleon<AdmobManager> {
 public:
  void ShowInterstitial();
  void ShowRewarded(std::function<void(RewardedStatus)> callback);
};
