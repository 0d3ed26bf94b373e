/*
 * Keeps a rewarded and an interstitial ad loaded for the game. Initialising the network starts one
 * load chain per kind; a chain tries its ad units in turn and, when all have failed, sets a
 * delayed retry that starts it over. Showing an ad hooks its close event, which leads back to the
 * same list load, so the cycle sustains itself. The held ads and retry timers are the shared
 * state, and each list load clears its own pair before starting.
 */
#include "ads/AdmobManager.h"

#include <string>

#include "ad_network/AdNetwork.h"
#include "ads/AdmobUtils.h"
#include "engine/core/Log.h"
#include "timing/RunInfo.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace {

#if defined(__APPLE__) && TARGET_OS_IOS
constexpr bool kIosBuild = true;
#else
constexpr bool kIosBuild = false;
#endif

// Takes the caller's pointer by reference, so the member itself becomes null and a second call
// does nothing.
void StopRetry(std::shared_ptr<RunInfo>& retry) {
  if (!retry) return;
  retry->Stop();
  retry.reset();
}

}  // namespace

// Every handler below holds the manager by a checked handle: loads and delays answer long
// after the call that started them, possibly after the manager is gone.

void AdmobManager::OnFirstFrame() { Initialize(); }

// Cancels retries still waiting; callbacks of loads under way find the handle empty and do
// nothing.
void AdmobManager::OnDestroyed() {
  StopRetry(retryRewardedList);
  StopRetry(retryInterstitialList);
}

void AdmobManager::Initialize() {
  engine::Handle<AdmobManager> self(this);
  // The adapter report is logged even if the manager has gone; only the loads and the test suite
  // need it.
  ad_network::Initialize([self](const ad_network::InitializationStatus& status) {
    for (const ad_network::AdapterStatus& adapter : status.adapters) {
      engine::Log::Info("Init ads " + adapter.name + " " + ad_network::ToString(adapter.state) + " " +
                        adapter.description);
    }
    AdmobManager* manager = self.get();
    if (!manager) return;
    manager->LoadRewardedList();
    manager->LoadInterstitialList();
    if (manager->showTestSuite) ad_network::OpenTestSuite();
  });
}

const std::vector<std::string>& AdmobManager::GetRewardedList() const {
  return kIosBuild ? iOSRewardedList : androidRewardedList;
}

const std::vector<std::string>& AdmobManager::GetInterstitialList() const {
  return kIosBuild ? iOSInterstitialList : androidInterstitialList;
}

// Runs after initialisation, from its own retry and after a showing. The old ad and any waiting
// retry go first, so a stale timer cannot restart a chain this call has just begun.
void AdmobManager::LoadRewardedList() {
  rewarded.reset();
  StopRetry(retryRewardedList);
  const std::vector<std::string>& list = GetRewardedList();
  // A copy of the list, shared by the callbacks of this round; edits to the list take effect from
  // the next round.
  auto queue = std::make_shared<std::queue<std::string>>(std::deque<std::string>(list.begin(), list.end()));
  engine::Handle<AdmobManager> self(this);
  // An empty list reaches this callback at once, so it too is tried again every RETRY_AD_DURATION
  // seconds.
  LoadQueue(LoadAdType::Rewarded, std::move(queue), [self] {
    if (AdmobManager* m = self.get()) {
      m->retryRewardedList = AdmobUtils::Delay(RETRY_AD_DURATION, [self] {
        if (AdmobManager* again = self.get()) again->LoadRewardedList();
      });
    }
  });
}

void AdmobManager::LoadInterstitialList() {
  // Tells the ad to drop out of the network before the reference is released.
  if (interstitial) interstitial->Destroy();
  interstitial.reset();
  StopRetry(retryInterstitialList);
  const std::vector<std::string>& list = GetInterstitialList();
  auto queue = std::make_shared<std::queue<std::string>>(std::deque<std::string>(list.begin(), list.end()));
  engine::Handle<AdmobManager> self(this);
  LoadQueue(LoadAdType::Interstitial, std::move(queue), [self] {
    if (AdmobManager* m = self.get()) {
      m->retryInterstitialList = AdmobUtils::Delay(RETRY_AD_DURATION, [self] {
        if (AdmobManager* again = self.get()) again->LoadInterstitialList();
      });
    }
  });
}

// Recurses through load callbacks rather than a loop. With units A and B, A is taken and fails,
// the next call takes B, and if B fails too, the call after that finds the queue empty and runs
// onError. A success stores the ad and leaves the remaining units untried.
void AdmobManager::LoadQueue(LoadAdType loadAdType, UnitQueue unitIds, std::function<void()> onError) {
  if (unitIds->empty()) {
    if (onError) onError();
    return;
  }
  std::string unitId = std::move(unitIds->front());
  unitIds->pop();
  engine::Handle<AdmobManager> self(this);
  // Holds copies of the queue pointer and onError, which keeps both alive until the load answers.
  auto next = [self, loadAdType, unitIds, onError] {
    if (AdmobManager* m = self.get()) m->LoadQueue(loadAdType, unitIds, onError);
  };
  if (loadAdType == LoadAdType::Interstitial) {
    AdmobUtils::LoadInterstitial(
        unitId,
        [self](std::shared_ptr<ad_network::InterstitialAd> ad) {
          if (AdmobManager* m = self.get()) m->interstitial = std::move(ad);
        },
        next);
  } else {
    AdmobUtils::LoadRewarded(
        unitId,
        [self](std::shared_ptr<ad_network::RewardedAd> ad) {
          if (AdmobManager* m = self.get()) m->rewarded = std::move(ad);
        },
        next);
  }
}

bool AdmobManager::IsRewardedAvailable() const { return rewarded && rewarded->IsLoaded(); }

void AdmobManager::ShowInterstitial() {
  if (!interstitial || !interstitial->IsLoaded()) return;
  // A local reference keeps the ad alive during Show, since a handler that reloads the list resets
  // the member.
  std::shared_ptr<ad_network::InterstitialAd> ad = interstitial;
  engine::Handle<AdmobManager> self(this);
  // Each showing subscribes afresh, so an earlier attempt that failed to show adds nothing.
  ad->onAdOpening.RemoveAllListeners();
  ad->onAdClosed.RemoveAllListeners();
  ad->onAdClosed.AddListener([self] {
    if (AdmobManager* m = self.get()) m->LoadInterstitialList();
  });
  ad->Show();
}

void AdmobManager::ShowRewarded(std::function<void(RewardedStatus)> callback) {
  if (!rewarded || !rewarded->IsLoaded()) {
    if (callback) callback(RewardedStatus::NotAvailable);
    return;
  }
  std::shared_ptr<ad_network::RewardedAd> ad = rewarded;
  // Shared by the two listeners. It starts as Loaded, the answer for an ad closed early, and
  // becomes Rewarded only if the reward event comes before the close.
  auto outcome = std::make_shared<RewardedStatus>(RewardedStatus::Loaded);
  engine::Handle<AdmobManager> self(this);
  // Each showing subscribes afresh: an earlier attempt that failed to show must not answer, with
  // its own callback, for this one.
  ad->onAdOpening.RemoveAllListeners();
  ad->onAdFailedToShow.RemoveAllListeners();
  ad->onUserEarnedReward.RemoveAllListeners();
  ad->onAdClosed.RemoveAllListeners();
  ad->onUserEarnedReward.AddListener([outcome](const ad_network::Reward&) { *outcome = RewardedStatus::Rewarded; });
  ad->onAdClosed.AddListener([self, outcome, callback = std::move(callback)] {
    AdmobUtils::Delay(0.1f, [self, outcome, callback] {
      // The callback is answered even when the manager is gone. The reload waits until it returns,
      // so during the callback the manager still holds the ad just shown.
      if (callback) callback(*outcome);
      if (AdmobManager* m = self.get()) m->LoadRewardedList();
    });
  });
  ad->Show();
}
