// Base of the network's full-screen ads: one ad unit, loaded once, shown once.
#pragma once

#include <memory>
#include <string>

#include "ad_network/AdError.h"
#include "ad_network/AdEvent.h"
#include "ad_network/AdFormat.h"
#include "ad_network/AdRequest.h"

namespace ad_network {

class SimulatedNetwork;

// Made through RewardedAd::Create or InterstitialAd::Create, so it is always owned by a
// std::shared_ptr; the network keeps a load under way alive even when the game drops the ad.
// Every event is raised on the main thread, never inside the call that caused it except the
// ones a show raises (opening, failed to show). Main thread only.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
 public:
  enum class State { New, Loading, Loaded, Failed, Showing, Shown, Destroyed };

  virtual ~FullScreenAd() = default;
  FullScreenAd(const FullScreenAd&) = delete;
  FullScreenAd& operator=(const FullScreenAd&) = delete;

  const std::string& unitId() const { return unitId_; }
  AdFormat format() const { return format_; }
  State state() const { return state_; }
  // Loaded and not yet shown.
  bool IsLoaded() const { return state_ == State::Loaded; }

  AdEvent<> onAdLoaded;
  AdEvent<const AdError&> onAdFailedToLoad;
  AdEvent<> onAdOpening;
  AdEvent<const AdError&> onAdFailedToShow;
  AdEvent<> onAdClosed;

  // Asks the network for an ad; answered later by onAdLoaded or onAdFailedToLoad. An ad is
  // loaded once: a second load fails.
  void LoadAd(const AdRequest& request);
  // Opens the ad over the game (onAdOpening), or raises onAdFailedToShow at once when it is not
  // loaded or another ad is on screen.
  void Show();
  // Drops the ad: a load under way is forgotten, an ad on screen goes away without events, and
  // nothing is raised afterwards.
  void Destroy();

 protected:
  FullScreenAd(AdFormat format, std::string unitId) : unitId_(std::move(unitId)), format_(format) {}

 private:
  friend class SimulatedNetwork;
  // The network's answers.
  void Filled();
  void NotFilled(const AdError& error);
  void Opened();
  void Closed();
  virtual void CountdownRanOut() {}

  std::string unitId_;
  AdFormat format_;
  State state_ = State::New;
};

}  // namespace ad_network
