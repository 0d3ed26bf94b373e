// The simulated ad network's entry points: initialisation, ad units, the ad on screen, and the
// scripted mode in which every load waits for its answer.
//
// Nothing here opens a connection: ads are served from the ad units set up with SetAdUnit, each
// with a latency and a fill rate, drawn from the network's own seeded random source so a run
// repeats exactly. Every answer reaches the game on the main thread, from the engine's frame
// loop. The network belongs to the running engine (a new engine starts it afresh). Main thread
// only; every function needs a running engine.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ad_network/AdFormat.h"
#include "ad_network/AdUnitSettings.h"
#include "ad_network/AdapterStatus.h"
#include "engine/ui/RectTransform.h"

namespace ad_network {

using InitializationCallback = std::function<void(const InitializationStatus&)>;

// Starts the network; `onComplete` gets the adapter report in a later frame phase, never
// inside this call. Calling it again answers again.
void Initialize(InitializationCallback onComplete);
bool IsInitialized();

// Adds or replaces a simulated ad unit. A unit id the network does not know fails to load.
void SetAdUnit(const std::string& unitId, const AdUnitSettings& settings);
// Seeds the random source that decides fills; the same seed and requests give the same fills.
void Seed(uint32_t seed);

// The full-screen ad on screen, if any.
bool IsAdShowing();
// Its ad-unit id; empty when none shows.
std::string ShowingAdUnitId();
// Seconds left on its countdown (0 once run out, or when none shows).
float ShowingAdCountdown();
// Whether it may be closed now, that is whether its close button shows.
bool CanCloseShowingAd();
// Closes it as a tap on its close button would; false when none shows or it may not close yet.
bool CloseShowingAd();
// The close button's rectangle in window pixels (origin lower left), while it shows.
std::optional<engine::Rect> CloseButtonScreenRect();
// Runs the countdown out at once: a rewarded ad earns its reward, the close button appears.
void FinishShowingAdCountdown();

// The mediation test suite: a full-screen list of the adapters and the ad units.
void OpenTestSuite();
bool IsTestSuiteShowing();
bool CloseTestSuite();

// One load request as the network received it.
struct LoadRequest {
  AdFormat format;
  std::string unitId;
};

// Every load request since the network started, in order.
const std::vector<LoadRequest>& LoadRequests();

// Scripted mode, for tests: loads are not decided by latency and fill rate (nor need a known
// unit) but wait until AnswerLoad.
void SetScripted(bool scripted);
// Loads that wait for an answer, oldest first.
std::vector<LoadRequest> PendingLoads();
// Answers the oldest waiting load of `unitId`: filled or not; its event is raised before this
// returns. False when no load of that unit waits.
bool AnswerLoad(const std::string& unitId, bool fill);

}  // namespace ad_network
