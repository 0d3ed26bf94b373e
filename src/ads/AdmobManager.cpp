#include "ads/AdmobManager.h"

#include "engine/core/Log.h"

void AdmobManager::ShowInterstitial() { engine::Log::Info("AdmobManager# no interstitial ready"); }

void AdmobManager::ShowRewarded(std::function<void(RewardedStatus)> callback) {
  engine::Log::Info("AdmobManager# no rewarded video ready");
  if (callback) callback(RewardedStatus::NotAvailable);
}
