// The ad manager over a scripted network, where the test answers every load: the order in
// which units are tried, the 10 s restart, and what showing reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "ad_network/AdNetwork.h"
#include "ads/AdmobManager.h"
#include "engine/core/SceneObject.h"

using ad_network::AdFormat;

namespace {

// Drives the manager by hand: a test builds it with Make, settles each request with Answer, then
// reads the result from the network's request list, the ad on screen and the log. Time is counted
// in frames passed to Step, at 30 to the second, so 300 frames are the 10 s restart and 3 frames
// are 0.1 s. Tests that run several cases call Restart before Make, so that requests and pending
// restarts of one case do not reach the next.
class AdmobManagerTest : public testsupport::EngineTest {
 protected:
  AdmobManagerTest() { ad_network::SetScripted(true); }

  // A fresh engine, and with it a fresh network and no manager, for the next case of a table.
  void Restart() {
    // The old engine has to go first: assigning directly would construct the new one while the old
    // one still exists. Scripting is switched on again because the fresh network does not inherit
    // it.
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    ad_network::SetScripted(true);
  }

  // The manager through its first frame: the network has initialised and both lists started.
  // The iOS lists hold other ids, so a request shows which platform's list was used.
  AdmobManager* Make(std::vector<std::string> rewardedList, std::vector<std::string> interstitialList,
                     bool showTestSuite = false) {
    // The lists are filled in before construction ends and before the first Step, because that
    // frame already sends the first unit of each list.
    engine().BeginConstruction();
    holder = engine::SceneObject::Create("AdmobManager");
    auto* m = holder->AddComponent<AdmobManager>();
    m->androidRewardedList = std::move(rewardedList);
    m->androidInterstitialList = std::move(interstitialList);
    m->iOSRewardedList = {"ios-rewarded"};
    m->iOSInterstitialList = {"ios-interstitial"};
    m->showTestSuite = showTestSuite;
    engine().EndConstruction();
    Step();
    return m;
  }

  static std::vector<std::string> Requests(AdFormat format) {
    std::vector<std::string> ids;
    // The network keeps the whole history in order, repeats included, so a unit tried again after
    // a restart appears twice.
    for (const auto& r : ad_network::LoadRequests()) {
      if (r.format == format) ids.push_back(r.unitId);
    }
    return ids;
  }

  // Fails when the network has no such load to answer. The assertion leaves only this helper, so
  // the calling test runs on, already marked as failed.
  void Answer(const std::string& unitId, bool fill) { ASSERT_TRUE(ad_network::AnswerLoad(unitId, fill)) << unitId; }

  testsupport::LogRecorder log;
  // Set by each Make and tied to the current engine, so after Restart it must not be used until
  // the next Make.
  engine::SceneObject* holder = nullptr;
};

using Ids = std::vector<std::string>;

}  // namespace

TEST_F(AdmobManagerTest, UnitsAreTriedOneAtATimeInListOrderUntilOneLoads) {
  struct Case {
    const char* name;
    AdFormat format;
    const char* logText;
  };
  const Case cases[] = {{"rewarded", AdFormat::Rewarded, "AdmobManager# LoadRewarded,"},
                        {"interstitial", AdFormat::Interstitial, "AdmobManager# LoadInterstitial,"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // The recorder belongs to the fixture and outlives Restart, so lines of the previous case
    // would otherwise satisfy the checks below.
    log.Clear();
    const Ids units = {"first", "second", "third"};
    AdmobManager* m = c.format == AdFormat::Rewarded ? Make(units, {}) : Make({}, units);

    EXPECT_EQ(Requests(c.format), Ids{"first"});
    Answer("first", false);
    // The second request is there with no Step in between: a failure moves on to the next unit
    // inside the answer itself. The extra parentheses keep the macro from splitting the list at
    // its comma.
    EXPECT_EQ(Requests(c.format), (Ids{"first", "second"}));
    Answer("second", false);
    EXPECT_EQ(Requests(c.format), (Ids{"first", "second", "third"}));
    Answer("third", true);
    // 900 frames are 30 s, three restart periods, so a restart wrongly left pending after a
    // success would show up as a fourth request.
    Step(900);
    EXPECT_EQ(Requests(c.format), (Ids{"first", "second", "third"})) << "the pass ended with the third";

    EXPECT_TRUE(log.Contains(std::string(c.logText) + "first,Error"));
    EXPECT_TRUE(log.Contains(std::string(c.logText) + "second,Error"));
    EXPECT_TRUE(log.Contains(std::string(c.logText) + "third,Success"));

    // The third is the one held.
    if (c.format == AdFormat::Rewarded) {
      EXPECT_TRUE(m->IsRewardedAvailable());
      m->ShowRewarded(nullptr);
    } else {
      m->ShowInterstitial();
    }
    EXPECT_EQ(ad_network::ShowingAdUnitId(), "third");
  }
}

TEST_F(AdmobManagerTest, EmptyListIsRetriedEveryTenSecondsWithoutARequest) {
  AdmobManager* m = Make({}, {});
  EXPECT_TRUE(ad_network::LoadRequests().empty());
  // The first restart, 10 s after the start, still finds the list empty; units set after it
  // are tried by the second, 10 s later.
  Step(450);
  EXPECT_TRUE(ad_network::LoadRequests().empty());
  m->androidRewardedList = {"late"};
  Step(149);
  EXPECT_TRUE(ad_network::LoadRequests().empty());
  Step(1);
  EXPECT_EQ(Requests(AdFormat::Rewarded), Ids{"late"});
  EXPECT_TRUE(Requests(AdFormat::Interstitial).empty()) << "the still empty list asked for nothing";
}

TEST_F(AdmobManagerTest, ListThatFailedStartsAgainTenSecondsLater) {
  Make({"only"}, {});
  Answer("only", false);
  // One frame short of 10 s; the single frame after it completes the 300 and sends the request
  // again.
  Step(299);
  EXPECT_EQ(Requests(AdFormat::Rewarded), Ids{"only"});
  Step(1);
  EXPECT_EQ(Requests(AdFormat::Rewarded), (Ids{"only", "only"}));
}

TEST_F(AdmobManagerTest, TimeScaleZeroHoldsThePendingRestart) {
  Make({"only"}, {});
  Answer("only", false);
  engine().SetTimeScale(0.0f);
  // 30 s of frames go by, but the restart waits on scaled time, which stands still. The full 300
  // frames are therefore still needed once the scale is back at 1.
  Step(900);
  EXPECT_EQ(Requests(AdFormat::Rewarded), Ids{"only"});
  engine().SetTimeScale(1.0f);
  Step(299);
  EXPECT_EQ(Requests(AdFormat::Rewarded), Ids{"only"});
  Step(1);
  EXPECT_EQ(Requests(AdFormat::Rewarded), (Ids{"only", "only"}));
}

TEST_F(AdmobManagerTest, ShowRewardedWithNothingReadyAnswersNotAvailableBeforeItReturns) {
  struct Case {
    const char* name;
    bool failTheLoad;
  };
  const Case cases[] = {{"still loading", false}, {"every unit failed", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    AdmobManager* m = Make({"unit"}, {});
    if (c.failTheLoad) Answer("unit", false);
    std::vector<RewardedStatus> answers;
    // The answer is checked with no Step after the call, so it has to arrive inside ShowRewarded.
    // The 30 frames further down make sure that no second one follows.
    m->ShowRewarded([&](RewardedStatus s) { answers.push_back(s); });
    EXPECT_EQ(answers, std::vector<RewardedStatus>{RewardedStatus::NotAvailable});
    EXPECT_FALSE(ad_network::IsAdShowing());
    Step(30);
    EXPECT_EQ(answers.size(), 1u);
  }
}

TEST_F(AdmobManagerTest, RewardedOutcomeComesATenthOfASecondAfterTheCloseThenANewLoad) {
  struct Case {
    const char* name;
    bool watched;
    RewardedStatus expected;
  };
  const Case cases[] = {{"closed before the reward", false, RewardedStatus::Loaded},
                        {"closed after the reward", true, RewardedStatus::Rewarded}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    AdmobManager* m = Make({"video"}, {});
    Answer("video", true);
    std::vector<RewardedStatus> answers;
    size_t requestsAtAnswer = 0;
    // Counting the requests inside the callback fixes the order: one request at that moment means
    // the reload had not been sent yet, although both happen in the same frame.
    m->ShowRewarded([&](RewardedStatus s) {
      answers.push_back(s);
      requestsAtAnswer = Requests(AdFormat::Rewarded).size();
    });
    ASSERT_TRUE(ad_network::IsAdShowing());
    if (c.watched) {
      Step(150);  // the whole countdown
    } else {
      Step(30);  // long enough to be allowed to skip
    }
    ASSERT_TRUE(ad_network::CloseShowingAd());
    // Two frames are about 0.067 s, still under the delay; the third reaches 0.1 s and brings both
    // the answer and the reload.
    Step(2);
    EXPECT_TRUE(answers.empty()) << "answered before 0.1 s";
    EXPECT_EQ(Requests(AdFormat::Rewarded).size(), 1u);
    Step(1);
    EXPECT_EQ(answers, std::vector<RewardedStatus>{c.expected});
    EXPECT_EQ(requestsAtAnswer, 1u) << "the new load follows the answer";
    EXPECT_EQ(Requests(AdFormat::Rewarded), (Ids{"video", "video"}));
    // The repeated request has not been answered, so nothing is held yet.
    EXPECT_FALSE(m->IsRewardedAvailable());
  }
}

TEST_F(AdmobManagerTest, InterstitialShownAgainBeforeTheNewLoadShowsNothing) {
  AdmobManager* m = Make({}, {"inter"});
  Answer("inter", true);
  m->ShowInterstitial();
  ASSERT_TRUE(ad_network::IsAdShowing());
  ad_network::FinishShowingAdCountdown();
  ASSERT_TRUE(ad_network::CloseShowingAd());
  // No Step separates the close from this check: unlike the rewarded ad, the interstitial reloads
  // at once.
  EXPECT_EQ(Requests(AdFormat::Interstitial), (Ids{"inter", "inter"})) << "a fresh load at the close";

  m->ShowInterstitial();
  EXPECT_FALSE(ad_network::IsAdShowing());

  Answer("inter", true);
  m->ShowInterstitial();
  EXPECT_TRUE(ad_network::IsAdShowing());
}

TEST_F(AdmobManagerTest, RewardedThatFailedToShowAnswersNothingAndLeavesNoStaleCallback) {
  AdmobManager* m = Make({"video"}, {"inter"});
  Answer("video", true);
  Answer("inter", true);
  m->ShowInterstitial();
  int firstCalls = 0;
  // The interstitial keeps the screen and this callback must be dropped, not kept for later. If it
  // stayed registered, closing the interstitial or the later video would raise firstCalls.
  m->ShowRewarded([&](RewardedStatus) { ++firstCalls; });  // another ad is on screen
  EXPECT_EQ(ad_network::ShowingAdUnitId(), "inter");
  ad_network::FinishShowingAdCountdown();
  ASSERT_TRUE(ad_network::CloseShowingAd());
  // Ten frames are well beyond the 3 that a rewarded outcome takes, so a late answer would have
  // been counted by now.
  Step(10);
  EXPECT_EQ(firstCalls, 0);

  // The video is still good; a later showing answers only its own caller, once.
  ASSERT_TRUE(m->IsRewardedAvailable());
  std::vector<RewardedStatus> answers;
  m->ShowRewarded([&](RewardedStatus s) { answers.push_back(s); });
  ad_network::FinishShowingAdCountdown();
  ASSERT_TRUE(ad_network::CloseShowingAd());
  Step(10);
  EXPECT_EQ(firstCalls, 0);
  EXPECT_EQ(answers, std::vector<RewardedStatus>{RewardedStatus::Rewarded});
}

TEST_F(AdmobManagerTest, AnswersAndRestartsAfterTheManagerIsGoneAreDropped) {
  Make({"video"}, {});
  holder->DestroyNow();
  Answer("video", false);  // would start the 10 s restart on a dead manager
  Step(600);
  EXPECT_EQ(Requests(AdFormat::Rewarded), Ids{"video"});

  // Lists empty at the start, so restarts are pending from it; units given before the first
  // restart would be asked for by it, 10 s after the start, unless the manager has gone.
  for (const bool destroyed : {false, true}) {
    SCOPED_TRACE(destroyed ? "manager gone" : "manager kept");
    Restart();
    AdmobManager* m = Make({}, {});
    m->androidRewardedList = {"late video"};
    m->androidInterstitialList = {"late interstitial"};
    if (destroyed) holder->DestroyNow();
    Step(600);
    const Ids expectedRewarded = destroyed ? Ids{} : Ids{"late video"};
    const Ids expectedInterstitial = destroyed ? Ids{} : Ids{"late interstitial"};
    EXPECT_EQ(Requests(AdFormat::Rewarded), expectedRewarded);
    EXPECT_EQ(Requests(AdFormat::Interstitial), expectedInterstitial);
  }
}

TEST_F(AdmobManagerTest, InitialisationLogsEachAdapterAndOpensTheTestSuiteWhenAsked) {
  for (bool suite : {false, true}) {
    SCOPED_TRACE(suite ? "with test suite" : "without");
    Restart();
    // Needed for the exact count below, since the second case would otherwise also find the line
    // logged by the first.
    log.Clear();
    Make({}, {}, suite);
    EXPECT_EQ(log.Count("Init ads SimulatedNetwork Ready "), 1);
    EXPECT_EQ(ad_network::IsTestSuiteShowing(), suite);
  }
}
