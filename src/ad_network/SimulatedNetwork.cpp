/*
 * Simulates an ad network inside the engine: it decides how each load ends when it is requested,
 * queues the answer, and delivers it from AfterFrame once it is due. Scripted loads instead wait
 * in the same queue for AnswerLoad. One ad at a time can be on screen; Show starts it,
 * AdvanceShowingAd moves its countdown and close button along, and EndShowing takes it down.
 * Handlers may call back into this class, so shared state is updated before events are raised and
 * checked again afterwards.
 */
#include "ad_network/SimulatedNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace ad_network {
namespace {

// Loads answer within the same real-time tolerance the engine's own waits use.
constexpr double kTimeEpsilon = 1e-6;

AdError Error(AdErrorCode code, std::string message) { return AdError{code, std::move(message)}; }

// Two significant digits: 1.5 gives "1.5 s" and 1 gives "1 s".
std::string Seconds(float s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2g s", static_cast<double>(s));
  return buf;
}

}  // namespace

SimulatedNetwork& SimulatedNetwork::Get() { return engine::Engine::Current().GetOrAddModule<SimulatedNetwork>(); }

SimulatedNetwork* SimulatedNetwork::Find() {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().FindModule<SimulatedNetwork>() : nullptr;
}

double SimulatedNetwork::Now() const { return engine::Engine::Current().realTime(); }

// Compares one 32-bit draw, scaled to below 1, with the chance. A raw value of 2147483648 scales
// to 0.5, which passes at 0.6 but not at 0.5.
bool SimulatedNetwork::Draw(float chance) {
  // Drawn even at the certain ends, so changing one unit's rate does not shift every later fill.
  const double u = static_cast<double>(random_()) / 4294967296.0;  // [0, 1)
  // Written as a negated test so that a NaN chance also counts as no fill.
  if (!(chance > 0.0f)) return false;
  if (chance >= 1.0f) return true;
  return u < chance;
}

// Only queues the callback; AfterFrame calls it, so it does not run inside this call, even when
// the network is already initialised.
void SimulatedNetwork::Initialize(InitializationCallback onComplete) {
  initCallbacks_.push_back(std::move(onComplete));
}

// Settles the outcome now and stores it with its due time; later changes to the unit's settings do
// not touch a queued load. The queue shares ownership of the ad until the answer is given.
void SimulatedNetwork::RequestLoad(const std::shared_ptr<FullScreenAd>& ad) {
  PendingLoad load;
  load.ad = ad;
  if (ad->state_ != FullScreenAd::State::New) {
    // Answered from the frame loop like every load; the ad itself stays as it is.
    load.dueAt = Now();
    load.rejected = true;
    load.error = Error(AdErrorCode::InvalidRequest, "ad was already loaded once");
    pending_.push_back(std::move(load));
    return;
  }
  ad->state_ = FullScreenAd::State::Loading;
  // Logged after the repeat check, so a rejected second load does not appear in loadRequests.
  requests_.push_back({ad->format(), ad->unitId()});
  if (scripted_) {
    load.scripted = true;
    // Infinity fits a load with no due time, and the scripted flag keeps ResolveDueLoads from
    // taking it. Turning scripting off later does not release loads already parked here.
    load.dueAt = std::numeric_limits<double>::infinity();
    pending_.push_back(std::move(load));
    return;
  }
  load.dueAt = Now();
  auto unit = units_.find(ad->unitId());
  if (unit == units_.end()) {
    // Due at once, and no random number is drawn, so a request that cannot be served leaves the
    // fill sequence as it was.
    load.error = Error(AdErrorCode::UnknownAdUnit, "no ad unit '" + ad->unitId() + "'");
  } else if (unit->second.format != ad->format()) {
    load.error = Error(AdErrorCode::WrongFormat,
                       "ad unit '" + ad->unitId() + "' serves " + ToString(unit->second.format) + " ads");
  } else {
    // A negative latency counts as zero. Requested at 10 s with a latency of 1.5, the load falls
    // due at 11.5 s.
    load.dueAt += std::max(0.0f, unit->second.latency);
    if (!Draw(unit->second.fillRate)) load.error = Error(AdErrorCode::NoFill, "no fill");
  }
  pending_.push_back(std::move(load));
}

std::vector<LoadRequest> SimulatedNetwork::PendingLoads() const {
  std::vector<LoadRequest> out;
  for (const PendingLoad& p : pending_) {
    if (p.scripted) out.push_back({p.ad->format(), p.ad->unitId()});
  }
  return out;
}

// Answers the oldest scripted load of the unit, with its handlers running inside this call;
// returns false when none is waiting.
bool SimulatedNetwork::AnswerLoad(const std::string& unitId, bool fill) {
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&](const PendingLoad& p) { return p.scripted && p.ad->unitId() == unitId; });
  if (it == pending_.end()) return false;
  // The entry leaves the queue before the ad is told, because a handler may request another load
  // and so invalidate the iterator.
  std::shared_ptr<FullScreenAd> ad = std::move(it->ad);
  pending_.erase(it);
  if (fill) {
    ad->Filled();
  } else {
    ad->NotFilled(Error(AdErrorCode::NoFill, "no fill"));
  }
  return true;
}

void SimulatedNetwork::Forget(const FullScreenAd* ad) {
  std::erase_if(pending_, [ad](const PendingLoad& p) { return p.ad.get() == ad; });
  if (showing_.get() == ad) EndShowing(false);
}

// Returns the reason for a refusal, or nothing when the ad opened. The showing is fully set up
// before Opened, so a handler that asks about it sees consistent state.
std::optional<AdError> SimulatedNetwork::Show(const std::shared_ptr<FullScreenAd>& ad) {
  if (!ad->IsLoaded()) return Error(AdErrorCode::NotReady, "ad is not loaded");
  if (showing_) return Error(AdErrorCode::AnotherAdShowing, "another ad is showing");
  auto unit = units_.find(ad->unitId());
  // A copy, so changing the unit does not alter an ad on screen. A scripted load can fill for a
  // unit that was never set up; the defaults serve then.
  showingSettings_ = unit != units_.end() ? unit->second : AdUnitSettings{};
  // Scripted loads skip the format check, so the ad's own format decides the closing and reward
  // rules.
  showingSettings_.format = ad->format();
  showing_ = ad;
  shownAt_ = Now();
  countdownDone_ = false;
  // No real countdown gives -1, so the first step is sure to write the text.
  countdownShown_ = -1;
  overlay_ = BuildAdOverlay(ad->format(), ad->unitId(), [this] { CloseShowingAd(); });
  ad->Opened();
  // An opening handler may already have ended this showing. Otherwise this step fills in the
  // countdown now instead of at the end of the frame.
  if (showing_ == ad) AdvanceShowingAd();
  return std::nullopt;
}

float SimulatedNetwork::ShowingCountdown() const {
  if (!showing_ || countdownDone_) return 0.0f;
  return std::max(0.0f, showingSettings_.countdown - static_cast<float>(Now() - shownAt_));
}

// With a countdown of 5 and rewardedClosableAfter of 1, a rewarded ad can close from 1 s on, an
// interstitial from 5 s.
bool SimulatedNetwork::CanCloseShowingAd() const {
  if (!showing_) return false;
  if (countdownDone_) return true;
  return showingSettings_.format == AdFormat::Rewarded &&
         Now() - shownAt_ + kTimeEpsilon >= showingSettings_.rewardedClosableAfter;
}

bool SimulatedNetwork::CloseShowingAd() {
  // A close tap is taken in before the frame's countdown step: a countdown that has run out by
  // now earns first, or a tap in that very frame would lose a reward already watched.
  AdvanceShowingAd();
  if (!CanCloseShowingAd()) return false;
  EndShowing(true);
  return true;
}

std::optional<engine::Rect> SimulatedNetwork::CloseButtonScreenRect() const {
  engine::RectTransform* button = overlay_.closeButton.get();
  if (!showing_ || !button || !button->sceneObject().activeInHierarchy()) return std::nullopt;
  return button->WorldBounds();
}

void SimulatedNetwork::FinishShowingAdCountdown() {
  if (!showing_) return;
  // Moves the start back rather than setting the flag, so the usual step grants the reward. At 20
  // s, an ad shown at 18 with a countdown of 5 gets a start of 15; the minimum keeps an earlier
  // start.
  shownAt_ = std::min(shownAt_, Now() - showingSettings_.countdown);
  AdvanceShowingAd();
}

// Clears the showing and its overlay before raising Closed, so a close handler can show another ad
// straight away. The local pointer keeps the ad alive through its own event.
void SimulatedNetwork::EndShowing(bool raiseClosed) {
  std::shared_ptr<FullScreenAd> ad = std::move(showing_);
  showing_.reset();
  if (engine::SceneObject* root = overlay_.root.get()) {
    root->SetActive(false);
    root->Destroy();
  }
  overlay_ = {};
  if (ad && raiseClosed) ad->Closed();
}

void SimulatedNetwork::AdvanceShowingAd() {
  if (!showing_) return;
  if (!overlay_.root) {
    // Something else took the picture down: to the game the ad has closed.
    EndShowing(true);
    return;
  }
  const float left = ShowingCountdown();
  if (!countdownDone_ && Now() - shownAt_ + kTimeEpsilon >= showingSettings_.countdown) {
    // Set before the ad is told, so a handler that re-enters through CloseShowingAd does not earn
    // the reward twice.
    countdownDone_ = true;
    if (engine::Text* text = overlay_.countdown.get()) {
      text->SetText(showingSettings_.format == AdFormat::Rewarded ? "Reward earned" : "");
    }
    std::shared_ptr<FullScreenAd> ad = showing_;
    ad->CountdownRanOut();
    if (showing_ != ad) return;  // a reward handler closed or destroyed it
  } else if (!countdownDone_) {
    // Rounds up, so 4.7 s left reads 5. The tolerance stops a sliver above 4 from showing as 5.
    const int whole = static_cast<int>(std::ceil(left - kTimeEpsilon));
    if (whole != countdownShown_) {
      countdownShown_ = whole;
      if (engine::Text* text = overlay_.countdown.get()) {
        const char* what = showingSettings_.format == AdFormat::Rewarded ? "Reward in " : "Close in ";
        text->SetText(what + std::to_string(whole));
      }
    }
  }
  if (engine::RectTransform* button = overlay_.closeButton.get()) {
    const bool closable = CanCloseShowingAd();
    if (button->sceneObject().activeSelf() != closable) button->sceneObject().SetActive(closable);
  }
}

void SimulatedNetwork::ResolveDueLoads() {
  if (pending_.empty()) return;
  const double now = Now();
  // Waiting loads move to the front and due ones to the back, both keeping their request order.
  auto firstDue = std::stable_partition(pending_.begin(), pending_.end(), [now](const PendingLoad& p) {
    return p.scripted || now + kTimeEpsilon < p.dueAt;
  });
  if (firstDue == pending_.end()) return;
  // Taken out before any is answered: a handler may start loads, which wait for a later frame.
  std::vector<PendingLoad> answering(std::make_move_iterator(firstDue), std::make_move_iterator(pending_.end()));
  pending_.erase(firstDue, pending_.end());
  // Answers go out by due time, and equal times keep the order of the requests.
  std::stable_sort(answering.begin(), answering.end(),
                   [](const PendingLoad& a, const PendingLoad& b) { return a.dueAt < b.dueAt; });
  for (PendingLoad& load : answering) {
    if (load.rejected) {
      if (load.ad->state() != FullScreenAd::State::Destroyed) load.ad->onAdFailedToLoad.Invoke(*load.error);
      continue;
    }
    if (load.ad->state() != FullScreenAd::State::Loading) continue;  // destroyed meanwhile
    if (load.error) {
      load.ad->NotFilled(*load.error);
    } else {
      load.ad->Filled();
    }
  }
}

// Initialisation comes first, so a load that a callback starts and that is due at once is answered
// in this same pass.
void SimulatedNetwork::AfterFrame() {
  if (!initCallbacks_.empty()) {
    initialized_ = true;
    InitializationStatus status;
    status.adapters.push_back(
        {"SimulatedNetwork", AdapterState::Ready, "serves the simulated ad units on this machine"});
    // Moved out first, so a callback that calls Initialize again queues for the next frame instead
    // of changing the list being walked.
    auto callbacks = std::move(initCallbacks_);
    initCallbacks_.clear();
    for (auto& cb : callbacks) {
      if (cb) cb(status);
    }
  }
  ResolveDueLoads();
  AdvanceShowingAd();
}

// The text is a snapshot taken on opening; units changed later show only after closing and
// reopening. Does nothing while the suite is open.
void SimulatedNetwork::OpenTestSuite() {
  if (IsTestSuiteShowing()) return;
  std::vector<std::string> lines;
  lines.push_back("Adapter SimulatedNetwork: Ready");
  lines.push_back(initialized_ ? "Initialised" : "Not initialised");
  lines.push_back("");
  if (units_.empty()) lines.push_back("No ad units");
  for (const auto& [id, unit] : units_) {
    lines.push_back(id);
    // The rate is shown as a rounded percentage: 0.25 gives 25%.
    lines.push_back(std::string("  ") + ToString(unit.format) + ", latency " + Seconds(unit.latency) + ", fill " +
                    std::to_string(static_cast<int>(std::lround(unit.fillRate * 100))) + "%");
  }
  testSuite_ = BuildTestSuiteOverlay(lines, [this] { CloseTestSuite(); });
}

bool SimulatedNetwork::CloseTestSuite() {
  engine::SceneObject* root = testSuite_.root.get();
  testSuite_ = {};
  if (!root) return false;
  root->SetActive(false);
  root->Destroy();
  return true;
}

// Only the handles are let go, with no call on the overlay objects. Ad units and the request log
// stay.
void SimulatedNetwork::Shutdown() {
  // The game's objects are gone by now: drop everything without raising events.
  pending_.clear();
  initCallbacks_.clear();
  showing_.reset();
  overlay_ = {};
  testSuite_ = {};
}

}  // namespace ad_network
