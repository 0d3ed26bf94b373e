// The simulated ad network: how loads are answered (latency, fill rate, unknown units, the
// seeded source), and the full-screen ad with its countdown, reward and close button.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ad_network/AdNetwork.h"
#include "ad_network/InterstitialAd.h"
#include "ad_network/RewardedAd.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

using ad_network::AdErrorCode;
using ad_network::AdFormat;
using ad_network::AdUnitSettings;
using testsupport::kFrame30;

namespace {

// What one ad raised, in order.
struct Recorder {
  std::vector<std::string> events;
  // Both errors hold the latest failure only; the events list keeps the full history.
  std::optional<AdErrorCode> loadError;
  std::optional<AdErrorCode> showError;

  // The listeners capture this recorder's address, so after Watch it must not be copied or moved
  // in place of the original, and it must still exist when the ad raises its last event.
  template <class Ad>
  void Watch(Ad& ad) {
    ad.onAdLoaded.AddListener([this] { events.push_back("loaded"); });
    ad.onAdFailedToLoad.AddListener([this](const ad_network::AdError& e) {
      events.push_back("failed to load");
      loadError = e.code;
    });
    ad.onAdOpening.AddListener([this] { events.push_back("opening"); });
    ad.onAdFailedToShow.AddListener([this](const ad_network::AdError& e) {
      events.push_back("failed to show");
      showError = e.code;
    });
    ad.onAdClosed.AddListener([this] { events.push_back("closed"); });
    // Interstitial ads have no reward event; the check drops this branch at compile time for them,
    // so one Watch serves both kinds.
    if constexpr (requires { ad.onUserEarnedReward; }) {
      ad.onUserEarnedReward.AddListener([this](const ad_network::Reward&) { events.push_back("reward"); });
    }
  }
  bool Has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
};

// Sets just what decides a load; the countdown and closing delay keep their defaults.
AdUnitSettings Unit(AdFormat format, float latency, float fillRate) {
  AdUnitSettings s;
  s.format = format;
  s.latency = latency;
  s.fillRate = fillRate;
  return s;
}

class SimulatedNetworkTest : public testsupport::EngineTest {
 protected:
  // Frames of 1/30 s until `seconds` have passed.
  void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 30.0f + 0.5f)); }

  // Overrides the format and latency in s, so callers choose only the rest, such as the countdown.
  // A load is never answered inside LoadAd, hence the one frame before the check. "loaded" is then
  // already the first event in rec.
  std::shared_ptr<ad_network::RewardedAd> LoadedRewarded(AdUnitSettings s, Recorder& rec) {
    s.format = AdFormat::Rewarded;
    s.latency = 0;
    ad_network::SetAdUnit("rewarded", s);
    auto ad = ad_network::RewardedAd::Create("rewarded");
    rec.Watch(*ad);
    ad->LoadAd({});
    Step();
    EXPECT_TRUE(ad->IsLoaded());
    return ad;
  }
  // The interstitial twin of LoadedRewarded. Its own unit id lets one test hold a loaded ad of
  // each kind.
  std::shared_ptr<ad_network::InterstitialAd> LoadedInterstitial(AdUnitSettings s, Recorder& rec) {
    s.format = AdFormat::Interstitial;
    s.latency = 0;
    ad_network::SetAdUnit("interstitial", s);
    auto ad = ad_network::InterstitialAd::Create("interstitial");
    rec.Watch(*ad);
    ad->LoadAd({});
    Step();
    EXPECT_TRUE(ad->IsLoaded());
    return ad;
  }
};

}  // namespace

TEST_F(SimulatedNetworkTest, FillRateDecidesEveryLoad) {
  struct Case {
    const char* name;
    float fillRate;
    int expectedFills;  // of 50; -1: some but not all
  };
  const Case cases[] = {{"never", 0.0f, 0}, {"always", 1.0f, 50}, {"half", 0.5f, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ad_network::SetAdUnit(c.name, Unit(AdFormat::Interstitial, 0.0f, c.fillRate));
    std::vector<std::shared_ptr<ad_network::InterstitialAd>> ads;
    int fills = 0, failures = 0;
    for (int i = 0; i < 50; ++i) {
      auto ad = ad_network::InterstitialAd::Create(c.name);
      // These listeners refer to counters local to this case, so the loads have to be answered
      // before the loop body ends.
      ad->onAdLoaded.AddListener([&] { ++fills; });
      ad->onAdFailedToLoad.AddListener([&](const ad_network::AdError& e) {
        EXPECT_EQ(e.code, AdErrorCode::NoFill);
        ++failures;
      });
      ad->LoadAd({});
      ads.push_back(ad);
    }
    // With zero latency a single frame answers all 50 loads.
    Step();
    EXPECT_EQ(fills + failures, 50);
    if (c.expectedFills >= 0) {
      EXPECT_EQ(fills, c.expectedFills);
    } else {
      // Fifty even draws average 25 with a standard deviation of about 3.5, so the accepted 11 to
      // 39 reaches roughly four deviations to each side.
      EXPECT_GT(fills, 10);
      EXPECT_LT(fills, 40);
    }
  }
}

TEST_F(SimulatedNetworkTest, LoadIsAnsweredInTheFrameItsLatencyRunsOutOnRealTime) {
  struct Case {
    const char* name;
    float timeScale;
  };
  // The network is not the game's: its time scale does not slow it.
  const Case cases[] = {{"normal", 1.0f}, {"game paused", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine().SetTimeScale(c.timeScale);
    ad_network::SetAdUnit("slow", Unit(AdFormat::Rewarded, 2.0f, 1.0f));
    auto ad = ad_network::RewardedAd::Create("slow");
    Recorder rec;
    rec.Watch(*ad);
    ad->LoadAd({});
    EXPECT_TRUE(rec.events.empty()) << "answered inside the call";
    // Two seconds are 60 frames of 1/30 s: after 59 about 1.97 s have passed, and the single step
    // below reaches the latency.
    Step(59);
    EXPECT_TRUE(rec.events.empty()) << "answered before its latency";
    EXPECT_FALSE(ad->IsLoaded());
    Step();
    EXPECT_EQ(rec.events, std::vector<std::string>{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());
  }
}

TEST_F(SimulatedNetworkTest, UnitsTheNetworkCannotServeFailWithAnError) {
  ad_network::SetAdUnit("rewarded-only", Unit(AdFormat::Rewarded, 0.0f, 1.0f));
  struct Case {
    const char* name;
    std::string unitId;
    AdErrorCode code;
  };
  // The second unit does exist, but an interstitial asks for it while it is set up as rewarded, so
  // the two failures must carry different codes.
  const Case cases[] = {{"unknown unit", "nobody-knows-me", AdErrorCode::UnknownAdUnit},
                        {"unit of another format", "rewarded-only", AdErrorCode::WrongFormat}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ad = ad_network::InterstitialAd::Create(c.unitId);
    Recorder rec;
    rec.Watch(*ad);
    ad->LoadAd({});
    EXPECT_TRUE(rec.events.empty()) << "answered inside the call";
    Step();
    // Comparing the whole list also proves that the failure is raised once and that no "loaded"
    // goes with it.
    EXPECT_EQ(rec.events, std::vector<std::string>{"failed to load"});
    EXPECT_EQ(rec.loadError, c.code);
    EXPECT_FALSE(ad->IsLoaded());
  }
}

TEST_F(SimulatedNetworkTest, TheSameSeedGivesTheSameFills) {
  // Plays one full run from a fresh engine and returns a character per ad, '1' for filled and '0'
  // for not, in the order the loads were made.
  auto fills = [this](uint32_t seed) {
    // The old engine is destroyed before the next is built, so two never exist at once.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    // Seeded before the first load, so that the whole pattern depends on the seed.
    ad_network::Seed(seed);
    ad_network::SetAdUnit("coin", Unit(AdFormat::Interstitial, 0.0f, 0.5f));
    std::string pattern;
    std::vector<std::shared_ptr<ad_network::InterstitialAd>> ads;
    for (int i = 0; i < 32; ++i) {
      auto ad = ad_network::InterstitialAd::Create("coin");
      ad->LoadAd({});
      ads.push_back(ad);
    }
    Step();
    for (auto& ad : ads) pattern += ad->IsLoaded() ? '1' : '0';
    return pattern;
  };
  const std::string first = fills(7);
  EXPECT_EQ(fills(7), first);
  // Two unrelated patterns of 32 even draws would agree about once in 4.3 billion, and fixed seeds
  // make the outcome repeatable.
  EXPECT_NE(fills(8), first);
}

TEST_F(SimulatedNetworkTest, DestroyedAdRaisesNothingMore) {
  ad_network::SetAdUnit("unit", Unit(AdFormat::Interstitial, 1.0f, 1.0f));
  auto ad = ad_network::InterstitialAd::Create("unit");
  Recorder rec;
  rec.Watch(*ad);
  ad->LoadAd({});
  ad->Destroy();
  // Sixty frames are two seconds, twice the latency, so a late answer would have shown up by now.
  Step(60);
  // Showing a destroyed ad must stay silent too: even "failed to show" would break the empty list
  // below.
  ad->Show();
  EXPECT_TRUE(rec.events.empty());
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_FALSE(ad_network::IsAdShowing());
}

TEST_F(SimulatedNetworkTest, LoadStartedElsewhereStillArrivesWhenTheGameDropsTheAd) {
  ad_network::SetAdUnit("unit", Unit(AdFormat::Rewarded, 0.5f, 1.0f));
  bool loaded = false;
  {
    // The test's only reference ends with this block, while the load still has half a second to
    // run.
    auto ad = ad_network::RewardedAd::Create("unit");
    ad->onAdLoaded.AddListener([&] { loaded = true; });
    ad->LoadAd({});
  }
  // 0.5 * 30 + 0.5 is 15.5, cut to 15 frames, which is exactly the latency.
  StepSeconds(0.5f);
  EXPECT_TRUE(loaded);
}

TEST_F(SimulatedNetworkTest, SecondLoadOfOneAdFailsAndKeepsTheFirst) {
  Recorder rec;
  auto ad = LoadedRewarded({}, rec);
  ad->LoadAd({});
  Step();
  EXPECT_EQ(rec.loadError, AdErrorCode::InvalidRequest);
  EXPECT_TRUE(ad->IsLoaded());
  // The refused second call does not count as a request.
  EXPECT_EQ(ad_network::LoadRequests().size(), 1u);
}

TEST_F(SimulatedNetworkTest, InitializeReportsItsAdapterInALaterPhase) {
  std::vector<ad_network::AdapterStatus> report;
  ad_network::Initialize([&](const ad_network::InitializationStatus& s) { report = s.adapters; });
  // The callback must not run inside Initialize, and the network does not count as initialized
  // until the next frame has run.
  EXPECT_TRUE(report.empty());
  EXPECT_FALSE(ad_network::IsInitialized());
  Step();
  ASSERT_EQ(report.size(), 1u);
  EXPECT_EQ(report[0].name, "SimulatedNetwork");
  EXPECT_EQ(report[0].state, ad_network::AdapterState::Ready);
  EXPECT_FALSE(report[0].description.empty());
  EXPECT_TRUE(ad_network::IsInitialized());
}

TEST_F(SimulatedNetworkTest, ScriptedLoadsWaitForTheirAnswerInRequestOrder) {
  ad_network::SetScripted(true);
  auto a = ad_network::RewardedAd::Create("a");
  auto b = ad_network::InterstitialAd::Create("b");
  Recorder ra, rb;
  ra.Watch(*a);
  rb.Watch(*b);
  a->LoadAd({});
  b->LoadAd({});
  // Twenty seconds pass without an answer: in scripted mode time alone settles no load. Neither
  // unit was registered, and that raises no error here either.
  Step(600);
  EXPECT_TRUE(ra.events.empty());
  ASSERT_EQ(ad_network::PendingLoads().size(), 2u);
  EXPECT_EQ(ad_network::PendingLoads()[0].unitId, "a");
  EXPECT_EQ(ad_network::PendingLoads()[1].format, AdFormat::Interstitial);

  // Answers may be given out of request order, here b before a, and their events are raised inside
  // the call, so no frame is stepped before the checks.
  EXPECT_TRUE(ad_network::AnswerLoad("b", false));
  EXPECT_EQ(rb.events, std::vector<std::string>{"failed to load"});
  EXPECT_TRUE(ad_network::AnswerLoad("a", true));
  EXPECT_EQ(ra.events, std::vector<std::string>{"loaded"});
  EXPECT_FALSE(ad_network::AnswerLoad("a", true)) << "nothing waits any more";
  EXPECT_TRUE(ad_network::PendingLoads().empty());
  // The request history keeps answered loads, unlike PendingLoads, which is empty by now.
  EXPECT_EQ(ad_network::LoadRequests().size(), 2u);
}

// --- the ad on screen ---

TEST_F(SimulatedNetworkTest, RewardedEarnsOnlyWhenItsCountdownRanOut) {
  struct Case {
    const char* name;
    float closeAt;  // seconds after opening
    bool rewarded;
  };
  // With closing allowed after 1 s and a countdown of 5 s, 2 s falls between the two: the ad can
  // be closed but has earned nothing. At 5 s, 150 frames, the countdown has just run out.
  const Case cases[] = {{"closed early", 2.0f, false}, {"watched to the end", 5.0f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdUnitSettings s;
    s.countdown = 5.0f;
    s.rewardedClosableAfter = 1.0f;
    Recorder rec;
    auto ad = LoadedRewarded(s, rec);
    ad->Show();
    EXPECT_EQ(rec.events.back(), "opening");
    EXPECT_TRUE(ad_network::IsAdShowing());
    EXPECT_EQ(ad_network::ShowingAdUnitId(), "rewarded");
    EXPECT_FALSE(ad_network::CanCloseShowingAd()) << "closable at once";
    // A refused close returns false and leaves the ad showing, so the same ad can be closed
    // further down.
    EXPECT_FALSE(ad_network::CloseShowingAd());
    StepSeconds(c.closeAt);
    EXPECT_TRUE(ad_network::CloseShowingAd());
    EXPECT_FALSE(ad_network::IsAdShowing());
    EXPECT_EQ(rec.Has("reward"), c.rewarded);
    EXPECT_EQ(rec.events.back(), "closed");
    EXPECT_EQ(ad->rewardEarned(), c.rewarded);
    EXPECT_FALSE(ad->IsLoaded()) << "an ad is shown once";
  }
}

TEST_F(SimulatedNetworkTest, InterstitialClosesOnlyAfterItsCountdown) {
  AdUnitSettings s;
  s.countdown = 3.0f;
  Recorder rec;
  auto ad = LoadedInterstitial(s, rec);
  ad->Show();
  // The countdown of 3 s is 90 frames; after 89 about 0.03 s is left, so the next frame decides.
  Step(89);
  EXPECT_FALSE(ad_network::CanCloseShowingAd());
  // The button has no rectangle until the ad may be closed, so there is nothing to tap before
  // that.
  EXPECT_FALSE(ad_network::CloseButtonScreenRect().has_value());
  EXPECT_GT(ad_network::ShowingAdCountdown(), 0.0f);
  Step();
  EXPECT_TRUE(ad_network::CanCloseShowingAd());
  EXPECT_TRUE(ad_network::CloseButtonScreenRect().has_value());
  EXPECT_TRUE(ad_network::CloseShowingAd());
  EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening", "closed"}));
}

TEST_F(SimulatedNetworkTest, CountdownRunsOnRealTimeWhileTheGameIsPaused) {
  // Set before the load, so the ad is also loaded while the game's time stands still.
  engine().SetTimeScale(0.0f);
  AdUnitSettings s;
  s.countdown = 1.0f;
  Recorder rec;
  auto ad = LoadedRewarded(s, rec);
  ad->Show();
  Step(30);
  EXPECT_TRUE(rec.Has("reward"));
  EXPECT_TRUE(ad_network::CanCloseShowingAd());
}

TEST_F(SimulatedNetworkTest, FinishingTheCountdownEarnsAtOnce) {
  Recorder rec;
  auto ad = LoadedRewarded({}, rec);
  ad->Show();
  ad_network::FinishShowingAdCountdown();
  // No frame is stepped in between: the reward is raised inside the call that ends the countdown.
  EXPECT_TRUE(rec.Has("reward"));
  EXPECT_EQ(ad_network::ShowingAdCountdown(), 0.0f);
  EXPECT_TRUE(ad_network::CloseShowingAd());
}

TEST_F(SimulatedNetworkTest, TapOnTheCloseButtonClosesTheAd) {
  Recorder rec;
  auto ad = LoadedInterstitial({}, rec);
  ad->Show();
  ad_network::FinishShowingAdCountdown();
  Step();
  std::optional<engine::Rect> button = ad_network::CloseButtonScreenRect();
  ASSERT_TRUE(button.has_value());
  // Headless the window is 540 × 960; the button sits at its top right.
  EXPECT_GT(button->x, 270.0f);
  // The y axis points up, so the upper half of the window lies above 480.
  EXPECT_GT(button->y, 480.0f);
  EXPECT_GT(button->width, 40.0f);
  // Press and release are queued together, and the one frame that follows must handle both.
  engine::Input::Get().PushPointerDown(button->center());
  engine::Input::Get().PushPointerUp(button->center());
  Step();
  EXPECT_FALSE(ad_network::IsAdShowing());
  EXPECT_EQ(rec.events.back(), "closed");
}

TEST_F(SimulatedNetworkTest, TapInTheFrameTheCountdownRunsOutStillEarns) {
  AdUnitSettings s;
  s.countdown = 1.0f;
  s.rewardedClosableAfter = 0.5f;
  Recorder rec;
  auto ad = LoadedRewarded(s, rec);
  ad->Show();
  // 29 frames are about 0.97 s: past the 0.5 s after which the button appears, yet one frame short
  // of the reward.
  Step(29);
  ASSERT_FALSE(rec.Has("reward"));
  std::optional<engine::Rect> button = ad_network::CloseButtonScreenRect();
  ASSERT_TRUE(button.has_value());
  engine::Input::Get().PushPointerDown(button->center());
  engine::Input::Get().PushPointerUp(button->center());
  Step();  // the tap is taken in at the start of the frame that reaches 1 s
  // The order matters: the reward has to be raised before the close, although the tap arrives in
  // the very frame that completes the countdown.
  EXPECT_EQ(rec.events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
}

TEST_F(SimulatedNetworkTest, AdCoversEverythingUnderIt) {
  // Whatever the game has on screen, a touch in the middle of an ad lands on the ad.
  Recorder rec;
  auto ad = LoadedRewarded({}, rec);
  ad->Show();
  Step();
  engine::Graphic* hit = engine::EventSystem::Get().Raycast(engine::EventSystem::screenSize() * 0.5f);
  ASSERT_NE(hit, nullptr);
  // The ray may hit a graphic anywhere in the ad's tree, so climb to the topmost parent to learn
  // whose tree it is.
  const engine::Transform* t = &hit->transform();
  while (t->parent()) t = t->parent();
  EXPECT_EQ(t->sceneObject().name(), "AdOverlay");
  EXPECT_NE(t->sceneObject().FindChild("AdBadge"), nullptr) << "the ad is marked as one";
}

TEST_F(SimulatedNetworkTest, ShowFailsWhenTheAdCannotShow) {
  // This unit would always fill; its ad is not ready because LoadAd is never called on it.
  ad_network::SetAdUnit("never", Unit(AdFormat::Interstitial, 0.0f, 1.0f));
  Recorder first, second;
  auto showing = LoadedRewarded({}, first);
  auto other = LoadedInterstitial({}, second);
  auto unloaded = ad_network::InterstitialAd::Create("never");
  Recorder third;
  third.Watch(*unloaded);

  unloaded->Show();
  EXPECT_EQ(third.showError, AdErrorCode::NotReady);
  showing->Show();
  other->Show();
  EXPECT_EQ(second.showError, AdErrorCode::AnotherAdShowing);
  // A refused show does not use up the loaded ad.
  EXPECT_TRUE(other->IsLoaded()) << "still good for later";
  EXPECT_EQ(ad_network::ShowingAdUnitId(), "rewarded");
  showing->Show();
  EXPECT_EQ(first.showError, AdErrorCode::NotReady) << "the ad on screen cannot show again";
}

TEST_F(SimulatedNetworkTest, DestroyingTheAdOnScreenTakesItDownSilently) {
  Recorder rec;
  auto ad = LoadedInterstitial({}, rec);
  ad->Show();
  ad->Destroy();
  // The ad is gone as soon as Destroy returns; the frame after it gives a delayed "closed" the
  // chance to appear.
  EXPECT_FALSE(ad_network::IsAdShowing());
  Step();
  EXPECT_FALSE(rec.Has("closed"));
}

TEST_F(SimulatedNetworkTest, TestSuiteOpensAndCloses) {
  ad_network::SetAdUnit("listed-unit", Unit(AdFormat::Rewarded, 1.0f, 0.25f));
  ad_network::OpenTestSuite();
  EXPECT_TRUE(ad_network::IsTestSuiteShowing());
  EXPECT_FALSE(ad_network::IsAdShowing()) << "the suite is not an ad";
  EXPECT_TRUE(ad_network::CloseTestSuite());
  EXPECT_FALSE(ad_network::IsTestSuiteShowing());
  // With the suite already closed, a second call reports that there was nothing to close.
  EXPECT_FALSE(ad_network::CloseTestSuite());
}
