/*
 * Carries one ad through its states between the game and the network. LoadAd, Show and Destroy
 * hand the ad to SimulatedNetwork, which answers through Filled, NotFilled, Opened and Closed.
 * Each of those sets the state before raising its event, so a handler already sees the new state.
 */
#include "ad_network/FullScreenAd.h"

#include "ad_network/SimulatedNetwork.h"
#include "engine/core/Engine.h"

namespace ad_network {

void FullScreenAd::LoadAd(const AdRequest& /*request*/) {
  if (state_ == State::Destroyed) return;
  if (!engine::Engine::HasCurrent()) {
    state_ = State::Failed;
    onAdFailedToLoad.Invoke(AdError{AdErrorCode::NetworkUnavailable, "no engine is running"});
    return;
  }
  SimulatedNetwork::Get().RequestLoad(shared_from_this());
}

void FullScreenAd::Show() {
  if (state_ == State::Destroyed) return;
  // Find creates no network: an ad that loaded already has one, and without an engine there is
  // none to ask.
  SimulatedNetwork* network = SimulatedNetwork::Find();
  std::optional<AdError> error = network ? network->Show(shared_from_this())
                                         : AdError{AdErrorCode::NetworkUnavailable, "no engine is running"};
  if (error) onAdFailedToShow.Invoke(*error);
}

void FullScreenAd::Destroy() {
  if (state_ == State::Destroyed) return;
  state_ = State::Destroyed;
  // The state is already Destroyed here, so a load being answered at this moment is skipped by its
  // state check.
  if (SimulatedNetwork* network = SimulatedNetwork::Find()) network->Forget(this);
}

void FullScreenAd::Filled() {
  state_ = State::Loaded;
  onAdLoaded.Invoke();
}

void FullScreenAd::NotFilled(const AdError& error) {
  state_ = State::Failed;
  onAdFailedToLoad.Invoke(error);
}

void FullScreenAd::Opened() {
  state_ = State::Showing;
  onAdOpening.Invoke();
}

void FullScreenAd::Closed() {
  state_ = State::Shown;
  onAdClosed.Invoke();
}

}  // namespace ad_network
