// The start scene's ad manager as built by the content: ready to show soon after start.
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "ad_network/AdNetwork.h"
#include "ads/AdmobManager.h"
#include "content/start/AdsContent.h"

namespace {

// Builds the manager through the content code and lets the simulated network answer by itself from
// a seed, instead of scripting each load.
class AdsContentTest : public testsupport::EngineTest {
 protected:
  testsupport::LogRecorder log;
};

}  // namespace

TEST_F(AdsContentTest, VideoAndInterstitialAreReadyWithinThreeSecondsWhateverTheSeed) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(seed);
    engine_.reset();
    engine_ = std::make_unique<engine::Engine>();
    // Seeding comes before the manager is built, so that its very first loads already depend on
    // the seed.
    ad_network::Seed(seed);
    AdmobManager* m = content::BuildAdManager();
    ASSERT_NE(m, nullptr);
    // 90 frames are 3 s, less than one 10 s restart.
    Step(90);
    EXPECT_TRUE(m->IsRewardedAvailable());
    m->ShowInterstitial();
    EXPECT_TRUE(ad_network::IsAdShowing());
    EXPECT_FALSE(ad_network::IsTestSuiteShowing());
  }
}

TEST_F(AdsContentTest, BuildingAgainKeepsTheOneManager) {
  AdmobManager* first = content::BuildAdManager();
  EXPECT_EQ(content::BuildAdManager(), first);
  EXPECT_EQ(AdmobManager::Instance(), first);
}
