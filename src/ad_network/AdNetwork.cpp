/*
 * Forwards the functions of this namespace to the SimulatedNetwork module of the running engine
 * and keeps no state of its own. Each call fetches the module anew through Get, which adds it to
 * the engine on first use, so even a plain query such as IsInitialized brings the module into
 * being. Holding on to the module here instead would leave a stale reference once a new engine
 * starts.
 */
#include "ad_network/AdNetwork.h"

#include "ad_network/SimulatedNetwork.h"

namespace ad_network {

void Initialize(InitializationCallback onComplete) { SimulatedNetwork::Get().Initialize(std::move(onComplete)); }
bool IsInitialized() { return SimulatedNetwork::Get().initialized(); }
void SetAdUnit(const std::string& unitId, const AdUnitSettings& settings) {
  SimulatedNetwork::Get().SetAdUnit(unitId, settings);
}
void Seed(uint32_t seed) { SimulatedNetwork::Get().Seed(seed); }

bool IsAdShowing() { return SimulatedNetwork::Get().IsAdShowing(); }
std::string ShowingAdUnitId() {
  // Null when no ad is on screen; otherwise the id is copied, so the result outlives the ad.
  const FullScreenAd* ad = SimulatedNetwork::Get().showingAd();
  return ad ? ad->unitId() : std::string();
}
float ShowingAdCountdown() { return SimulatedNetwork::Get().ShowingCountdown(); }
bool CanCloseShowingAd() { return SimulatedNetwork::Get().CanCloseShowingAd(); }
bool CloseShowingAd() { return SimulatedNetwork::Get().CloseShowingAd(); }
std::optional<engine::Rect> CloseButtonScreenRect() { return SimulatedNetwork::Get().CloseButtonScreenRect(); }
void FinishShowingAdCountdown() { SimulatedNetwork::Get().FinishShowingAdCountdown(); }

void OpenTestSuite() { SimulatedNetwork::Get().OpenTestSuite(); }
bool IsTestSuiteShowing() { return SimulatedNetwork::Get().IsTestSuiteShowing(); }
bool CloseTestSuite() { return SimulatedNetwork::Get().CloseTestSuite(); }

const std::vector<LoadRequest>& LoadRequests() { return SimulatedNetwork::Get().loadRequests(); }
void SetScripted(bool scripted) { SimulatedNetwork::Get().SetScripted(scripted); }
// A snapshot: answering a load does not change a list fetched earlier.
std::vector<LoadRequest> PendingLoads() { return SimulatedNetwork::Get().PendingLoads(); }
bool AnswerLoad(const std::string& unitId, bool fill) { return SimulatedNetwork::Get().AnswerLoad(unitId, fill); }

}  // namespace ad_network
