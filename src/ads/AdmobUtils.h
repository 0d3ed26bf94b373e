// The ad manager's helpers: one unit loaded with logging, a delay on the process-wide runner,
// and the manager's log line.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ad_network/InterstitialAd.h"
#include "ad_network/RewardedAd.h"

class RunInfo;

class AdmobUtils {
 public:
  // Loads one ad of `unitId` and logs "LoadRewarded,<unitId>,Success" or ",Error". The outcome
  // comes later, on the main thread; an empty action is skipped.
  static void LoadRewarded(const std::string& unitId,
                           std::function<void(std::shared_ptr<ad_network::RewardedAd>)> onSuccess,
                           std::function<void()> onError);
  static void LoadInterstitial(const std::string& unitId,
                               std::function<void(std::shared_ptr<ad_network::InterstitialAd>)> onSuccess,
                               std::function<void()> onError);
  // `action` once, `seconds` of scaled game time later, outside the runner's StopAll list; the
  // returned task stops it.
  static std::shared_ptr<RunInfo> Delay(float seconds, std::function<void()> action);
  // "AdmobManager# " + msg, at information level.
  static void Log(const std::string& msg);
};
