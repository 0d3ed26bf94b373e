// The start popup: the target score, its OK, and the rewarded video for a bonus rocket.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "UiFixture.h"
#include "ad_network/AdNetwork.h"
#include "ads/AdmobManager.h"
#include "content/screens/PlayUiTemplates.h"
#include "engine/core/SceneObject.h"
#include "game/screens/StartGamePopup.h"
#include "gameplay/play/PlayController.h"
#include "ui/popups/MessagePopup.h"

namespace {

// Opens the start popup in a stepped engine and checks what the player would see: the target text,
// the video button, the message popup and the bonus rocket count. Open shows the popup with a
// target and steps once; the tests then call its handlers directly and step again before looking
// at the result. The video tests differ in what stands behind PlayVideo: no ad manager, a manager
// with nothing loaded, or a scripted ad that is loaded, shown and closed. The bonus count is
// static on PlayController and outlives a test, so the fixture zeroes it before and after.
class StartPopup : public testsupport::UiTest {
 protected:
  StartPopup() {
    content::RegisterPlayUiTemplates();
    ui().RegistPopup<StartGamePopup>();
    PlayController::SetBonusRocket(0);
    StepUntilClear();
  }
  ~StartPopup() override { PlayController::SetBonusRocket(0); }

  StartGamePopup& popup() { return *Find<StartGamePopup>("StartGamePopup"); }
  MessagePopup& message() { return *Find<MessagePopup>("MessagePopup"); }
  // Returns the component of the first object with that name, or null if no object matches.
  // popup() and message() dereference the result at once, so call them only when the popup exists.
  template <class T>
  T* Find(const std::string& name) {
    for (auto& o : engine().objects()) {
      if (o->name() == name) return o->GetComponent<T>();
    }
    return nullptr;
  }
  void Open(int target) {
    ui().ShowPopup<StartGamePopup>([this] { ++oks; }, nullptr, {target});
    Step();
  }
  int oks = 0;
};

TEST_F(StartPopup, ShowsTheTargetAndTheVideoButtonAndItsOkStartsTheRun) {
  Open(35);
  EXPECT_TRUE(Shown("StartGamePopup"));
  EXPECT_EQ(popup().txtTargetScore->text(), "35");
  EXPECT_TRUE(popup().btnPlayVideo->activeSelf());
  popup().OnOk();
  EXPECT_EQ(oks, 1);
}

TEST_F(StartPopup, WithoutAnAdManagerTheVideoIsNotAvailableTheButtonComesBackAndNoBonus) {
  Open(35);
  popup().PlayVideo();
  Step();
  EXPECT_TRUE(Shown("MessagePopup"));
  EXPECT_EQ(message().txtMessage->text(), "Video not available, please try again");
  EXPECT_TRUE(popup().btnPlayVideo->activeSelf());
  EXPECT_EQ(PlayController::BonusRocket(), 0);
}

TEST_F(StartPopup, AnAdManagerWithNoVideoReadyAnswersNotAvailable) {
  engine::SceneObject::Create("Ads")->AddComponent<AdmobManager>();
  Open(35);
  popup().PlayVideo();
  ASSERT_TRUE(StepUntil([this] { return Shown("MessagePopup"); }, 30 * 10));
  EXPECT_EQ(message().txtMessage->text(), "Video not available, please try again");
  EXPECT_TRUE(popup().btnPlayVideo->activeSelf());
  EXPECT_EQ(PlayController::BonusRocket(), 0);
}

// A video that was ready, watched to its reward or closed before it: the button comes back
// either way, and only the reward brings its message and the bonus rocket.
struct VideoCase {
  const char* name;
  bool watched;
  const char* message;  // nullptr: none
  int bonus;
};
// GoogleTest finds this by argument lookup and prints the case name instead of the struct's raw
// bytes.
void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class VideoOutcome : public StartPopup, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(VideoOutcome, BringsTheButtonBackAndOnlyTheRewardItsMessageAndBonus) {
  const VideoCase& c = GetParam();
  ad_network::SetScripted(true);
  engine().BeginConstruction();
  auto* ads = engine::SceneObject::Create("Ads")->AddComponent<AdmobManager>();
  // The id list is filled before EndConstruction, and its id must match the one given to
  // AnswerLoad below.
  ads->androidRewardedList = {"video"};
  engine().EndConstruction();
  Step();
  // The load is answered before PlayVideo, so this run takes the path with a video ready.
  ASSERT_TRUE(ad_network::AnswerLoad("video", true));
  Open(35);
  popup().PlayVideo();
  EXPECT_FALSE(popup().btnPlayVideo->activeSelf()) << "no second request while one is under way";
  ASSERT_TRUE(ad_network::IsAdShowing());
  if (c.watched) {
    ad_network::FinishShowingAdCountdown();
  } else {
    // Waits only until the ad may be closed and leaves the countdown unfinished, so closing it
    // earns no reward.
    ASSERT_TRUE(StepUntil([] { return ad_network::CanCloseShowingAd(); }, 30 * 10));
  }
  ASSERT_TRUE(ad_network::CloseShowingAd());
  Step(5);  // the outcome comes a tenth of a second after the close
  EXPECT_TRUE(popup().btnPlayVideo->activeSelf());
  // A null message means the popup must be absent: the Rewarded case expects it shown,
  // ClosedBeforeTheReward expects it not shown.
  EXPECT_EQ(Shown("MessagePopup"), c.message != nullptr);
  if (c.message) {
    EXPECT_EQ(message().txtMessage->text(), c.message);
  }
  EXPECT_EQ(PlayController::BonusRocket(), c.bonus);
}

// The last argument names each test after its case, so the names must be unique and valid in a
// test name.
INSTANTIATE_TEST_SUITE_P(StartPopup, VideoOutcome,
                         ::testing::Values(VideoCase{"Rewarded", true, "Get 1 Rocket successful", 1},
                                           VideoCase{"ClosedBeforeTheReward", false, nullptr, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartPopup, OpeningAgainShowsTheVideoButtonEvenIfItWasHidden) {
  Open(12);
  popup().btnPlayVideo->SetActive(false);
  popup().OnCancel();
  Step();
  // A different target, 13 after 12, proves the text is set again and not left from the first
  // opening.
  Open(13);
  EXPECT_EQ(popup().txtTargetScore->text(), "13");
  EXPECT_TRUE(popup().btnPlayVideo->activeSelf());
}

}  // namespace
