/*
 * Creates the ad manager object and fills its four lists of ad unit ids, one per platform and
 * format. Each list comes from a constant table whose rows are first passed to the ad network as
 * simulated units, so that every id in a list has settings behind it. Both platforms' tables are
 * registered, whichever one the game runs on.
 */
#include "content/start/AdsContent.h"

#include <string>
#include <vector>

#include "ad_network/AdNetwork.h"
#include "ads/AdmobManager.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace content {
namespace {

// One simulated ad unit: its id, its latency in seconds and the share of requests it fills, from 0
// to 1. The order of rows in a table is the order of preference.
struct Unit {
  const char* id;
  float latency;
  float fillRate;
};

// Worst case: the preferred unit's latency, then the fallback's.
constexpr Unit kAndroidRewarded[] = {{"curveway-android-rewarded-premium", 1.5f, 0.5f},
                                     {"curveway-android-rewarded-standard", 1.0f, 1.0f}};
// By the same sum the worst case here is 1.2 + 0.8 = 2 s, against 1.5 + 1.0 = 2.5 s for rewarded
// videos.
constexpr Unit kAndroidInterstitial[] = {{"curveway-android-interstitial-premium", 1.2f, 0.5f},
                                         {"curveway-android-interstitial-standard", 0.8f, 1.0f}};
constexpr Unit kIosRewarded[] = {{"curveway-ios-rewarded-premium", 1.5f, 0.5f},
                                 {"curveway-ios-rewarded-standard", 1.0f, 1.0f}};
constexpr Unit kIosInterstitial[] = {{"curveway-ios-interstitial-premium", 1.2f, 0.5f},
                                     {"curveway-ios-interstitial-standard", 0.8f, 1.0f}};

// A rewarded video runs 5 s and may be skipped after 1 s; an interstitial closes after 3 s.
constexpr float kRewardedCountdown = 5.0f;
constexpr float kInterstitialCountdown = 3.0f;

// Taking the array by reference lets N be deduced, so a row added to a table needs no change here.
// The ids come back in table order, which keeps the preferred unit first.
template <size_t N>
std::vector<std::string> Register(const Unit (&units)[N], ad_network::AdFormat format) {
  std::vector<std::string> ids;
  for (const Unit& u : units) {
    ad_network::AdUnitSettings settings;
    settings.format = format;
    settings.latency = u.latency;
    settings.fillRate = u.fillRate;
    settings.countdown = format == ad_network::AdFormat::Rewarded ? kRewardedCountdown : kInterstitialCountdown;
    ad_network::SetAdUnit(u.id, settings);
    ids.emplace_back(u.id);
  }
  return ids;
}

}  // namespace

AdmobManager* BuildAdManager() {
  using ad_network::AdFormat;
  // Returning before BeginConstruction keeps the begin and end calls paired and leaves the
  // existing manager's lists alone.
  if (AdmobManager* existing = AdmobManager::Instance()) return existing;  // one per run of the game
  engine::Engine& e = engine::Engine::Current();
  // The manager is given its lists and flag before EndConstruction; further settings belong inside
  // this pair too.
  e.BeginConstruction();
  auto* holder = engine::SceneObject::Create("AdmobManager");
  auto* manager = holder->AddComponent<AdmobManager>();
  manager->androidRewardedList = Register(kAndroidRewarded, AdFormat::Rewarded);
  manager->androidInterstitialList = Register(kAndroidInterstitial, AdFormat::Interstitial);
  manager->iOSRewardedList = Register(kIosRewarded, AdFormat::Rewarded);
  manager->iOSInterstitialList = Register(kIosInterstitial, AdFormat::Interstitial);
  manager->showTestSuite = false;
  e.EndConstruction();
  return manager;
}

}  // namespace content
