// The engine module behind ad_network's entry points: ad units, loads under way, the ad on
// screen and its overlay.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ad_network/AdNetwork.h"
#include "ad_network/AdOverlay.h"
#include "ad_network/FullScreenAd.h"
#include "engine/core/EngineModule.h"

namespace ad_network {

// One per engine (Engine::GetOrAddModule). Loads are answered and countdowns advanced in the
// after-frame phase, on real time, so the game's time scale does not touch them. Answers are
// collected before any is raised, so a handler may start new loads; those wait for a later
// frame. Main thread only.
class SimulatedNetwork : public engine::EngineModule {
 public:
  static SimulatedNetwork& Get();
  // The running engine's network, or nullptr when there is no engine or none was made.
  static SimulatedNetwork* Find();

  void Initialize(InitializationCallback onComplete);
  bool initialized() const { return initialized_; }
  void SetAdUnit(const std::string& unitId, const AdUnitSettings& settings) { units_[unitId] = settings; }
  const std::map<std::string, AdUnitSettings>& adUnits() const { return units_; }
  void Seed(uint32_t seed) { random_.seed(seed); }
  void SetScripted(bool scripted) { scripted_ = scripted; }

  // For the ads themselves.
  // Queues the answer to a load; the ad leaves New for Loading.
  void RequestLoad(const std::shared_ptr<FullScreenAd>& ad);
  std::optional<AdError> Show(const std::shared_ptr<FullScreenAd>& ad);
  void Forget(const FullScreenAd* ad);

  const std::vector<LoadRequest>& loadRequests() const { return requests_; }
  std::vector<LoadRequest> PendingLoads() const;
  bool AnswerLoad(const std::string& unitId, bool fill);

  bool IsAdShowing() const { return showing_ != nullptr; }
  const FullScreenAd* showingAd() const { return showing_.get(); }
  float ShowingCountdown() const;
  bool CanCloseShowingAd() const;
  bool CloseShowingAd();
  std::optional<engine::Rect> CloseButtonScreenRect() const;
  void FinishShowingAdCountdown();

  void OpenTestSuite();
  bool IsTestSuiteShowing() const { return static_cast<bool>(testSuite_.root); }
  bool CloseTestSuite();

  void AfterFrame() override;
  void Shutdown() override;

 private:
  struct PendingLoad {
    std::shared_ptr<FullScreenAd> ad;
    double dueAt = 0;
    bool scripted = false;         // waits for AnswerLoad
    bool rejected = false;         // a second load of one ad: only the event, no change of state
    std::optional<AdError> error;  // none: filled
  };

  double Now() const;
  bool Draw(float chance);
  void ResolveDueLoads();
  void AdvanceShowingAd();
  void EndShowing(bool raiseClosed);

  std::map<std::string, AdUnitSettings> units_;
  std::mt19937 random_{0x5eed1234u};
  bool scripted_ = false;
  bool initialized_ = false;
  std::vector<InitializationCallback> initCallbacks_;
  std::vector<PendingLoad> pending_;
  std::vector<LoadRequest> requests_;

  std::shared_ptr<FullScreenAd> showing_;
  AdUnitSettings showingSettings_;
  double shownAt_ = 0;
  bool countdownDone_ = false;
  int countdownShown_ = -1;
  OverlayView overlay_;
  OverlayView testSuite_;
};

}  // namespace ad_network
