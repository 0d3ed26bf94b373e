// Whole runs in the Play scene through the play screen: start, scoring and speed-ups, the end
// of a run and its bookkeeping, rockets, and scripted runs of stage "1" to a win and a crash.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "PlayFixture.h"
#include "WorkerPump.h"
#include "ad_network/AdNetwork.h"
#include "ads/AdmobManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/GameConfig.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/UserData.h"
#include "game/data/UserInfo.h"
#include "game/data/UserStage.h"
#include "game/screens/PlayScreen.h"
#include "gameplay/world/CurvedControl.h"
#include "game/data/UserDataService.h"
#include "game/data/UserInfoService.h"
#include "engine/platform/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace playtest {
namespace {

using testsupport::kFrame30;

// Drives runs through the real screens, waves and car, but injects coins and crashes by calling
// the car's own collision callbacks. Their effects are therefore complete when the helper returns,
// with no physics step, and several can fall in one frame in a chosen order. Time moves when a
// test steps frames, mostly 30 per second, so the delays below are written as frame counts just
// short of and just past a limit. StartLongRun gives an emptied road and a target out of reach;
// tests that need a stored stage start stage "1" instead. Stage changes are counted after
// WatchStages and unhooked in TearDown.
class Run : public PlayTest {
 protected:
  PlayScreen& screen() { return *ui().GetScreen<PlayScreen>(); }
  std::string ScoreText() { return screen().scoreText->text(); }
  std::string SpeedUpText() { return screen().speedUp->text(); }
  bool RocketButtonShown() { return screen().rocketButton->activeSelf(); }

  // A stage the tests cannot finish by accident.
  void StartLongRun() {
    // The stage is built in memory and handed to the screen as its argument. Quiet comes last,
    // after the screen change has finished, because waves put on the road by the start of the run
    // would otherwise still be there. With a target of 100 and coins worth at most 5, the few
    // coins a test collects cannot end the run.
    auto stage = std::make_shared<MasterStage>();
    stage->SetId("99");
    stage->SetTargetScore(100);
    ui().SwitchScreen<PlayScreen>({stage});
    StepUntilClear();
    Quiet();
  }
  // No more waves and nothing on the road, so a test places what it needs.
  void Quiet() {
    waves().playing = false;
    for (const auto& e : waves().ListPoolEnemy().List()) e->Hide();
    for (const auto& c : waves().ListPoolCoin().List()) c->Hide();
  }
  // The car touching a coin of this type.
  void Collect(int type) {
    // The coin starts 60 units down the road, well away from the car, so the direct call to the
    // trigger handler is what collects it. The type is set after StartWave, so it is the test's
    // choice that counts when the handler runs.
    CoinControl* coin = waves().ListPoolCoin().FindOne();
    coin->StartWave({0, 0, 60});
    coin->SetCoinType(type);
    car().OnTriggerEntered(*coin->GetComponent<engine::BoxCollider>());
  }
  // An enemy driving into the car.
  void Crash() {
    // Just the collider is filled in on the hit. The car learns what it struck from that collider,
    // and the enemy is put one unit ahead so that the positions fit a real crash.
    EnemyControl* enemy = waves().ListPoolEnemy().FindOne();
    enemy->StartWave(car().transform().position() + glm::vec3(0, 0, 1));
    engine::Collision hit;
    hit.collider = enemy->GetComponent<engine::BoxCollider>();
    car().OnCollisionEntered(hit);
  }
  int StageChanges() { return stageChanges; }
  // Rows of UserStage with this id in the user database file, read with plain SQLite; 0 without
  // the table.
  int StoredStageRows(const std::string& id) {
    // Goes round UserData and its cache, so it shows what truly reached the disk. Opening
    // read-only means a missing file is an error and is not created by the check itself; that
    // case, like a missing table, leaves the count at 0.
    sqlite3* db = nullptr;
    int rows = 0;
    if (sqlite3_open_v2(data.File("UserData").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM UserStage WHERE Id = ?", -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(stmt, 1, id.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW) rows = sqlite3_column_int(stmt, 0);
      }
      // Runs after a failed prepare too: stmt is then null, which sqlite3_finalize accepts. It
      // must come before the close, since sqlite3_close refuses a connection that still has live
      // statements.
      sqlite3_finalize(stmt);
    }
    // Outside the success branch on purpose: sqlite3_open_v2 usually hands back a handle even when
    // it fails, and that handle still has to be released.
    sqlite3_close(db);
    return rows;
  }

  // Call it before the run whose changes are to be counted. The callback holds a pointer to this
  // fixture, so the listener has to be removed before the fixture goes away.
  void WatchStages() {
    listener = UserData::Instance().OnDataChange<UserStage>([this](std::shared_ptr<UserStage>) { ++stageChanges; });
  }
  void TearDown() override {
    // UserData is reached through a global instance, so a listener left behind could call into a
    // dead fixture. In tests that did not call WatchStages the handle is empty and is skipped.
    if (listener) UserData::Instance().RemoveListener(listener);
    PlayTest::TearDown();
  }
  int stageChanges = 0;
  IDataService::Listener listener;
};

// A keyboard or a touch screen alone, as the window says (Input::hasKeyboard).
class SteeringHint : public Run, public ::testing::WithParamInterface<bool> {};

TEST_P(SteeringHint, SaysToDragAndNamesTheKeysOnlyWhereThereIsAKeyboard) {
  const bool keyboard = GetParam();
  // Set before the screen is shown, so the hint is decided with the right answer in place. The
  // hint object and its text exist in both cases; what follows the flag is whether it is active.
  engine::Input::Get().SetHasKeyboard(keyboard);
  StartLongRun();
  ASSERT_TRUE(screen().hand->activeSelf());
  EXPECT_EQ(screen().hand->FindChild("Label")->GetComponent<engine::Text>()->text(), "DRAG TO STEER");
  ASSERT_TRUE(screen().keysHint);
  EXPECT_NE(screen().keysHint->GetComponent<engine::Text>()->text().find("arrow keys"), std::string::npos);
  EXPECT_EQ(screen().keysHint->activeInHierarchy(), keyboard);
}
INSTANTIATE_TEST_SUITE_P(Run, SteeringHint, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithAKeyboard" : "OnATouchScreenAlone"; });

TEST_F(Run, StartsAtZeroOverTheTargetWithOneRocketTheHandAndTheCarAtBaseSpeed) {
  StartRun("1");
  EXPECT_EQ(ScoreText(), "0/5");
  EXPECT_EQ(play().RocketCount(), 1);
  EXPECT_TRUE(RocketButtonShown());
  EXPECT_TRUE(screen().hand->activeSelf());
  EXPECT_TRUE(waves().playing);
  Step(45, kFrame30);  // 1.5 s since the screen was shown
  EXPECT_FLOAT_EQ(car().Speed(), 40.0f);
  EXPECT_TRUE(CurvedControl::Instance()->playing);
  // 45 + 40 = 85 frames is about 2.83 s, past the 2.5 s at which the hand goes away.
  Step(40, kFrame30);
  EXPECT_FALSE(screen().hand->activeSelf()) << "2.5 s after the screen was shown";
  EXPECT_EQ(UserInfoService::Instance()->GetUserInfo()->PlayCount(), 1);
}

// The type is the index given to SetCoinType, not the value of the coin: 0, 1 and 2 are worth 1, 2
// and 5 points. Type 7 matches no coin and must leave the score at 0.
struct CoinCase {
  std::string name;
  int type;
  int points;
};
void PrintTo(const CoinCase& c, std::ostream* os) { *os << c.name; }

class CoinScores : public Run, public ::testing::WithParamInterface<CoinCase> {};

// No frame is stepped between the collection and the checks, so the label has to be refreshed
// inside the trigger handling and not on a later update.
TEST_P(CoinScores, ACoinAddsItsPointsAndTheScoreShowsAtOnce) {
  StartLongRun();
  Collect(GetParam().type);
  EXPECT_EQ(play().Score(), GetParam().points);
  EXPECT_EQ(ScoreText(), std::to_string(GetParam().points) + "/100");
  // The sounds are not registered here, so a request for one leaves this line in the log, and that
  // stands in for hearing it. It is expected for the unknown type as well, although that coin adds
  // no points.
  EXPECT_TRUE(log.Contains("Please register sound enum: GetCoin")) << "the coin sound was asked for";
}

INSTANTIATE_TEST_SUITE_P(Run, CoinScores,
                         ::testing::Values(CoinCase{"One", 0, 1}, CoinCase{"Two", 1, 2}, CoinCase{"Five", 2, 5},
                                           CoinCase{"UnknownTypeAddsNothing", 7, 0}),
                         [](const auto& info) { return info.param.name; });

// Whatever its type, a coin on the road shows that one look, floating a metre up and bobbing.
TEST_F(Run, ACoinShowsTheLookOfItsTypeAloneFloatingAndBobbing) {
  StartLongRun();
  for (int type = 0; type < 3; ++type) {
    SCOPED_TRACE(type);
    CoinControl* coin = waves().ListPoolCoin().FindOne();
    ASSERT_NE(coin, nullptr);
    coin->StartWave({0, 0, 60});
    coin->SetCoinType(type);
    engine::MeshRenderer* shown = nullptr;
    // The outer index is the coin type. Every renderer of the other types must be disabled, or two
    // coins would be drawn inside each other; a pooled coin is reused with another type, so old
    // looks have to be switched off too.
    for (size_t i = 0; i < coin->coinMeshes.size(); ++i) {
      for (const auto& r : coin->coinMeshes[i]) {
        EXPECT_EQ(r->enabled(), static_cast<int>(i) == type);
        if (static_cast<int>(i) == type) shown = r.get();
      }
    }
    ASSERT_NE(shown, nullptr);
    float low = 1e9f, high = -1e9f;
    for (int i = 0; i < 60; ++i) {
      Step(1, kFrame30);
      // Measured from the coin's own root, so movement of the root does not count as bobbing. Over
      // 60 frames, or 2 s, the extremes should come near 0.82 and 1.18.
      const float y = shown->transform().position().y - coin->transform().position().y;
      low = std::min(low, y);
      high = std::max(high, y);
    }
    EXPECT_NEAR(low, 1.0f - 0.18f, 0.02f);
    EXPECT_NEAR(high, 1.0f + 0.18f, 0.02f);
    coin->Hide();
  }
}

// The score jumps to 2 at once, but the label shows one gain at a time and the second waits in
// ListPlusEffect. Sixteen frames are 0.53 s, just past the first half second; 32 are 1.07 s, just
// past both.
TEST_F(Run, GainsInOneFrameRiseOneAfterAnotherHalfASecondEach) {
  StartLongRun();
  Collect(0);
  Collect(0);
  EXPECT_EQ(ScoreText(), "2/100");
  EXPECT_EQ(screen().plusText->text(), "+1");
  EXPECT_EQ(screen().ListPlusEffect().size(), 1u);
  Step(16, kFrame30);
  EXPECT_EQ(screen().plusText->text(), "+1") << "the second one";
  EXPECT_TRUE(screen().ListPlusEffect().empty());
  Step(16, kFrame30);
  EXPECT_EQ(screen().plusText->text(), "");
}

// Guards against taking the label's position in mid-rise as its resting place, which would shift
// it a little further with each interruption. The home position is read once, before any gain, and
// compared exactly after each of three passes.
TEST_F(Run, ThePlayScreenShownAgainWhileAGainRisesPutsTheLabelBackWhereItStood) {
  StartLongRun();
  engine::RectTransform* label = screen().plusText->rectTransform();
  const glm::vec2 home = label->anchoredPosition();
  // A half-second rise takes 15 frames, so these are its first frame, its middle and its last
  // frame before the end.
  for (int risen : {1, 7, 14}) {
    SCOPED_TRACE(testing::Message() << "shown again " << risen << " frames into the rise");
    Collect(0);
    Step(risen, kFrame30);
    ASSERT_NE(label->anchoredPosition(), home) << "rising";
    ui().SwitchScreenImmediately<PlayScreen>({});  // shown again; without a stage no run starts
    Collect(0);
    // Forty frames are 1.33 s, enough for two rises of half a second one after the other.
    Step(40, kFrame30);
    EXPECT_EQ(screen().plusText->text(), "");
    EXPECT_TRUE(screen().ListPlusEffect().empty()) << "both gains were shown";
    EXPECT_EQ(label->anchoredPosition().x, home.x);
    EXPECT_EQ(label->anchoredPosition().y, home.y);
  }
}

TEST_F(Run, EveryFivePointsSpeedUpThreeQuartersOfASecondLaterAndTheCounterStartsAgain) {
  StartLongRun();
  Step(31, kFrame30);  // at base speed
  Collect(0);
  Collect(0);
  // 1 + 1 + 2 = 4, one short of the five that trigger a speed-up. The next coin jumps over five to
  // 6, and the spare point is dropped.
  Collect(1);
  EXPECT_EQ(play().SpeedUpScore(), 4);
  Collect(1);  // 4 → 6: one speed-up, nothing carried over
  EXPECT_EQ(play().SpeedUpScore(), 0);
  // 21 frames are 0.70 s, before the 0.75 s delay is up; two more make 0.77 s, just after it. The
  // 31 that follow cover the whole ease from 40 to 45.
  Step(21, kFrame30);
  EXPECT_EQ(SpeedUpText(), "");
  EXPECT_FLOAT_EQ(car().Speed(), 40.0f);
  Step(2, kFrame30);
  EXPECT_EQ(SpeedUpText(), "SPEED UP");
  Step(31, kFrame30);
  EXPECT_FLOAT_EQ(car().Speed(), 45.0f);
  Step(20, kFrame30);
  EXPECT_EQ(SpeedUpText(), "") << "the blink is over";
}

TEST_F(Run, AtTopSpeedTheMessageIsMaxSpeedAndNothingChanges) {
  StartLongRun();
  Step(31, kFrame30);
  car().SetSpeed(60.0f);
  // A single five-point coin reaches the speed-up threshold alone, so the message is due by frame
  // 23, at 0.77 s.
  Collect(2);
  Step(23, kFrame30);
  EXPECT_EQ(SpeedUpText(), "MAX SPEED");
  Step(31, kFrame30);
  EXPECT_FLOAT_EQ(car().Speed(), 60.0f);
}

TEST_F(Run, ASpeedUpDueAfterTheRunEndedShowsNothing) {
  StartLongRun();
  Step(31, kFrame30);
  Collect(2);
  play().EndGame();
  // Forty frames, or 1.33 s, run well past the moment the speed-up was due. The label is checked
  // on every frame, so even a message shown for one frame fails the test.
  for (int i = 0; i < 40; ++i) {
    Step(1, kFrame30);
    EXPECT_EQ(SpeedUpText(), "");
  }
}

TEST_F(Run, TheEndSlowsTheWorldToAStopOverThreeQuartersOfASecond) {
  StartLongRun();
  Step(31, kFrame30);
  play().EndGame();
  EXPECT_EQ(play().playState, PlayState::End);
  EXPECT_TRUE(play().GameOver());
  float lastScale = play().timeScale;
  float lastSpeed = car().Speed();
  // 22 frames are 0.73 s, so the world must still be moving; two more make 0.80 s and it must
  // stand. In between, the car's speed follows the time scale: at a scale of 0.5 it is 20.
  for (int i = 0; i < 22; ++i) {
    Step(1, kFrame30);
    EXPECT_LE(play().timeScale, lastScale);
    EXPECT_LE(car().Speed(), lastSpeed);
    EXPECT_NEAR(car().Speed(), 40.0f * play().timeScale, 1e-3f);
    lastScale = play().timeScale;
    lastSpeed = car().Speed();
  }
  EXPECT_GT(car().Speed(), 0.0f);
  Step(2, kFrame30);
  EXPECT_EQ(car().Speed(), 0.0f);
  EXPECT_EQ(play().timeScale, 0.0f);
  EXPECT_FALSE(waves().playing);
  EXPECT_FALSE(CurvedControl::Instance()->playing);
}

// A crash while a speed-up still eases the car from 40 to 45: the slow-down takes the speed
// over, to a standstill, however much of the ease is left.
struct EaseCase {
  std::string name;
  int frames;  // stepped after the five points that bring the speed-up 0.75 s later
};
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class CrashMidSpeedUp : public Run, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(CrashMidSpeedUp, StopsTheCarForGood) {
  StartLongRun();
  Step(31, kFrame30);
  Collect(2);
  Step(GetParam().frames, kFrame30);
  // These two checks prove that the crash lands inside the ease. If its timing changed, the test
  // would stop here instead of passing without having tested the overlap.
  ASSERT_GT(car().Speed(), 40.0f);
  ASSERT_LT(car().Speed(), 45.0f) << "the ease is still running";
  Crash();
  ASSERT_EQ(play().playState, PlayState::End);
  Step(30, kFrame30);
  EXPECT_EQ(car().Speed(), 0.0f);
  // The first 30 frames cover the 0.75 s slow-down. These 30 go on past the time at which the
  // interrupted ease would have ended, so a late write of speed by it would show up.
  Step(30, kFrame30);
  EXPECT_EQ(car().Speed(), 0.0f) << "nothing wrote a speed after the stop";
  EXPECT_FALSE(CurvedControl::Instance()->playing);
}

// 24 frames are 0.80 s, just after the speed-up starts at 0.75 s; 38 are 1.27 s, about half a
// second into the ease.
INSTANTIATE_TEST_SUITE_P(Run, CrashMidSpeedUp,
                         ::testing::Values(EaseCase{"AsItBegins", 24}, EaseCase{"HalfwayThrough", 38}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Run, TargetAndCrashInOneFrameEndTheRunOnceAndTheTargetCounts) {
  WatchStages();
  StartRun("1");
  Quiet();
  for (int i = 0; i < 4; ++i) Collect(0);
  Collect(0);  // 5/5: the run ends
  Crash();     // same frame: ignored, the run is over
  EXPECT_FALSE(car().IsExploded());
  ASSERT_TRUE(PlayUntilEndScreen(false, 30 * 5));
  EXPECT_TRUE(play().EndRecorded());
  EXPECT_NE(UserData::Instance().Get<UserStage>("1"), nullptr);
  // One change, not two: the crash that followed in the same frame must not record the run a
  // second time.
  EXPECT_EQ(StageChanges(), 1);
}

TEST_F(Run, ACrashFirstDecidesAndALaterCoinRaisesOnlyTheScoreShown) {
  WatchStages();
  StartRun("1");
  Quiet();
  for (int i = 0; i < 4; ++i) Collect(0);
  Crash();
  EXPECT_TRUE(car().IsExploded());
  EXPECT_FALSE(car().GetComponent<engine::Rigidbody>()->isFrozen());
  EXPECT_TRUE(log.Contains("Please register sound enum: Hit"));
  // The label still rises to 5/5, but the result was fixed at the crash with 4 points. So no stage
  // is stored and the listener is not called.
  Collect(0);  // during the slow-down
  EXPECT_EQ(ScoreText(), "5/5");
  ASSERT_TRUE(PlayUntilEndScreen(false, 30 * 5));
  EXPECT_EQ(UserData::Instance().Get<UserStage>("1"), nullptr) << "recorded with 4 points";
  EXPECT_EQ(StageChanges(), 0);
}

TEST_F(Run, TheEndScreenComesOneAndAHalfSecondsAfterTheRecordReportsBack) {
  StartLongRun();
  play().EndGame();
  // The wait is counted from the report of the database write, not from EndGame, so the test waits
  // for that report before counting frames. 44 frames are 1.47 s and 46 are 1.53 s, on either side
  // of the 1.5 s.
  ASSERT_TRUE(testsupport::PumpUntil([this] { return play().EndReported(); }));
  Step(44, kFrame30);
  EXPECT_FALSE(EndScreenShown());
  Step(2, kFrame30);
  EXPECT_TRUE(EndScreenShown());
  // The first run after installation asks for an interstitial; with no ad manager it is
  // skipped with a line in the log and the run still goes on.
  EXPECT_TRUE(log.Contains("no ad manager"));
}

// A run the start-of-run counting flagged shows the interstitial 1 s after its end has been
// recorded; one it did not flag shows none.
struct AdCase {
  // The counter is set just below the threshold for the flagged case, so the run's own +1 reaches
  // it. Starting from 0 the run makes it 1 and no ad is due.
  std::string name;
  int counterBefore;  // the interstitial counter when the run starts; the run makes it +1
  bool shown;
};
void PrintTo(const AdCase& c, std::ostream* os) { *os << c.name; }

class EndOfRunAd : public Run, public ::testing::WithParamInterface<AdCase> {};

TEST_P(EndOfRunAd, ComesOneSecondAfterTheRecordOnlyForAFlaggedRun) {
  const AdCase& c = GetParam();
  // In scripted mode the test answers the ad load itself. The manager's id list is filled before
  // construction ends, and the step after it lets the manager ask for its ad; AnswerLoad then
  // makes that ad ready before the run begins.
  ad_network::SetScripted(true);
  engine().BeginConstruction();
  engine::SceneObject::Create("Ads")->AddComponent<AdmobManager>()->androidInterstitialList = {"interstitial"};
  engine().EndConstruction();
  Step();
  ASSERT_TRUE(ad_network::AnswerLoad("interstitial", true));
  UserDataService::Instance()->SetInterstitialCounter(c.counterBefore);
  StartLongRun();
  // The start of the run reports in order before a later read of the same database.
  bool read = false;
  // The id does not matter and the result is ignored. The callback is a marker: once it has come,
  // the bookkeeping of the run's start has been reported, and whether the run is flagged is
  // settled before it ends.
  UserData::Instance().Get<UserStage>("none", [&read](std::shared_ptr<UserStage>) { read = true; });
  ASSERT_TRUE(testsupport::PumpUntil([&read] { return read; }));
  play().EndGame();
  ASSERT_TRUE(testsupport::PumpUntil([this] { return play().EndReported(); }));
  // 29 frames are 0.97 s and 31 are 1.03 s, on either side of the second. The 60 after that make
  // sure an unflagged run shows no late ad either.
  Step(29, kFrame30);
  EXPECT_FALSE(ad_network::IsAdShowing()) << "before 1 s";
  Step(2, kFrame30);
  EXPECT_EQ(ad_network::IsAdShowing(), c.shown);
  Step(60, kFrame30);
  if (!c.shown) {
    EXPECT_FALSE(ad_network::IsAdShowing());
    EXPECT_EQ(ad_network::LoadRequests().size(), 1u) << "the ad held was not used";
  }
}

INSTANTIATE_TEST_SUITE_P(Run, EndOfRunAd,
                         ::testing::Values(AdCase{"Flagged", GameConfig::PlayPerInterstitial - 1, true},
                                           AdCase{"NotFlagged", 0, false}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Run, AFailedEndOfRunWriteStillReachesTheEndScreenAndClaimsNothingSaved) {
  StartRun("1");
  Quiet();
  bool closed = false;
  // Closed after the run has started, so it is the end-of-run write that fails. The test waits for
  // the close to finish; otherwise the write could still slip in ahead of it.
  UserData::Instance().CloseConnection([&closed] { closed = true; });
  ASSERT_TRUE(testsupport::PumpUntil([&closed] { return closed; }));
  for (int i = 0; i < 5; ++i) Collect(0);
  ASSERT_TRUE(PlayUntilEndScreen(false, 30 * 15));
  EXPECT_TRUE(play().EndReported());
  EXPECT_FALSE(play().EndRecorded());
  EXPECT_TRUE(log.Contains("End of run not recorded"));
  // And it is so: the completion never reached the file.
  EXPECT_EQ(StoredStageRows("1"), 0);
}

// ---- rockets -------------------------------------------------------------------------------

TEST_F(Run, ABonusRocketGivesTwoShotsOneAtATimeAndTheButtonFollows) {
  // Set before the run because its start uses the bonus up: one rocket as usual plus one bonus
  // makes two, and the stored bonus goes back to 0.
  PlayController::SetBonusRocket(1);
  StartLongRun();
  EXPECT_EQ(play().RocketCount(), 2);
  EXPECT_EQ(PlayController::BonusRocket(), 0);
  Step(31, kFrame30);
  play().Shoot();
  EXPECT_EQ(play().RocketCount(), 1);
  EXPECT_FALSE(RocketButtonShown());
  play().Shoot();  // still flying: nothing
  EXPECT_EQ(play().RocketCount(), 1);
  ASSERT_TRUE(StepUntil([this] { return RocketButtonShown(); }, 30 * 5));
  play().Shoot();
  EXPECT_EQ(play().RocketCount(), 0);
  // A rocket that FindOne can hand out again has finished its flight. Just then the button would
  // come back if any were left, so the frames after it show that a count of 0 keeps it hidden.
  ASSERT_TRUE(StepUntil([this] { return play().ListPoolRocket().FindOne() != nullptr; }, 30 * 5));
  Step(5, kFrame30);
  EXPECT_FALSE(RocketButtonShown());
  play().Shoot();
  EXPECT_EQ(play().RocketCount(), 0);
}

TEST_F(Run, TheRocketButtonFiresWithItsSoundThroughAFingerTap) {
  StartLongRun();
  Step(31, kFrame30);
  const engine::Rect r = screen().rocketButton->GetComponent<engine::RectTransform>()->WorldBounds();
  const glm::vec2 centre = r.center();
  // Down and up are queued in the same frame, as a very quick tap would be, and both have to be
  // seen for the button to click.
  engine::Input::Get().PushPointerDown(centre);
  engine::Input::Get().PushPointerUp(centre);
  Step(10, kFrame30);  // the button's release animation, then its click
  EXPECT_EQ(play().RocketCount(), 0);
  EXPECT_TRUE(log.Contains("Please register sound enum: Shoot"));
  EXPECT_FALSE(car().transform().position().x != 0.0f) << "the tap did not steer";
}

TEST_F(Run, ARocketBlowsUpEveryEnemyInItsLaneAndNoOtherAndDoesNotEndTheRun) {
  StartLongRun();
  Step(31, kFrame30);
  auto& enemies = waves().ListPoolEnemy().List();
  enemies[0]->StartWave({0, 0, 40});
  enemies[1]->StartWave({0, 0, 70});
  enemies[2]->StartWave({2.55f, 0, 50});
  // Standing still, the enemies stay at 40, 70 and 50 units ahead. The third lies between the
  // other two in distance but one lane over, so the rocket passes beside it on its way to the
  // second.
  for (int i = 0; i < 3; ++i) enemies[static_cast<size_t>(i)]->speed = 0.0f;
  play().Shoot();
  // Frames at 60 per second, as in the window: the rocket must not skip an enemy.
  for (int i = 0; i < 120 && !(enemies[0]->IsExplosion() && enemies[1]->IsExplosion()); ++i) Step(1, 1.0f / 60.0f);
  EXPECT_TRUE(enemies[0]->IsExplosion());
  EXPECT_TRUE(enemies[1]->IsExplosion());
  EXPECT_FALSE(enemies[2]->IsExplosion());
  EXPECT_EQ(play().playState, PlayState::Play);
  EXPECT_GE(log.Count("Please register sound enum: Hit"), 2);
}

// ---- steering through the screen -------------------------------------------------------------

TEST_F(Run, ADragSteersTheCarInTheSameDirectionAndLiftingStopsIt) {
  StartLongRun();
  Step(31, kFrame30);
  for (int i = 0; i < 10; ++i) {
    driver.Frame(-1);
    Step(1, kFrame30);
  }
  const float x = car().transform().position().x;
  EXPECT_LT(x, -0.3f);
  EXPECT_TRUE(car().carTurn->left);
  driver.Frame(0);
  Step(1, kFrame30);
  EXPECT_FALSE(play().IsLeft());
  EXPECT_FALSE(car().carTurn->left);
  // 300 frames are 10 s of steady dragging, far more than needed to cross the road, so the car
  // ends up against its right-hand limit of 2.5.
  for (int i = 0; i < 300; ++i) {
    driver.Frame(1);
    Step(1, kFrame30);
  }
  EXPECT_FLOAT_EQ(car().transform().position().x, 2.5f);
}

TEST_F(Run, OnTheDesktopTheArrowKeysSteerAndSpaceFires) {
  StartLongRun();
  Step(31, kFrame30);
  engine::Input::Get().PushKeyDown(engine::Key::Left);
  Step(10, kFrame30);
  EXPECT_LT(car().transform().position().x, -0.3f);
  engine::Input::Get().PushKeyUp(engine::Key::Left);
  Step(1, kFrame30);
  EXPECT_FALSE(car().carTurn->left);
  engine::Input::Get().PushKeyDown(engine::Key::Right);
  Step(1, kFrame30);
  EXPECT_TRUE(car().carTurn->right);
  engine::Input::Get().PushKeyUp(engine::Key::Right);

  // Pressed and released before a frame is stepped: a key tap shorter than one frame must still
  // fire.
  engine::Input::Get().PushKeyDown(engine::Key::Space);
  engine::Input::Get().PushKeyUp(engine::Key::Space);
  Step(1, kFrame30);
  EXPECT_EQ(play().RocketCount(), 0);
  EXPECT_FALSE(RocketButtonShown());
}

TEST_F(Run, BeforeARunStartsADragDoesNothing) {
  ui().SwitchScreenImmediately<PlayScreen>({});  // shown without a stage: no run
  for (int i = 0; i < 10; ++i) {
    driver.Frame(-1);
    Step(1, kFrame30);
  }
  EXPECT_EQ(play().playState, PlayState::None);
  EXPECT_EQ(car().transform().position().x, 0.0f);
  EXPECT_TRUE(log.Contains("shown without a stage"));
}

// ---- whole runs ------------------------------------------------------------------------------

TEST_F(Run, AScriptedRunOfStageOneIsWonAndRecorded) {
  StartRun("1");
  // The frame limit is two minutes of play, so a run that gets stuck fails instead of hanging.
  ASSERT_TRUE(PlayUntilEndScreen(true, 30 * 120));
  EXPECT_GE(play().Score(), 5);
  EXPECT_FALSE(car().IsExploded());
  EXPECT_TRUE(play().EndRecorded());
  EXPECT_NE(UserData::Instance().Get<UserStage>("1"), nullptr);
  EXPECT_EQ(UserInfoService::Instance()->GetUserInfo()->PlayCount(), 1);
  // And it reached storage: a fresh read, not the cache.
  bool read = false;
  std::shared_ptr<UserStage> stored;
  UserData::Instance().Get<UserStage>("1", [&](std::shared_ptr<UserStage> s) {
    stored = std::move(s);
    read = true;
  });
  ASSERT_TRUE(testsupport::PumpUntil([&read] { return read; }));
  EXPECT_NE(stored, nullptr);
  // The read above still goes through UserData; this one opens the file itself and also shows that
  // the stage was stored once.
  EXPECT_EQ(StoredStageRows("1"), 1);
}

TEST_F(Run, AScriptedRunOfStageOneIntoAnEnemyIsLostAndRecordsNoCompletion) {
  StartRun("1");
  int frames = 0;
  while (play().playState == PlayState::Play && frames++ < 30 * 60) {
    // Aim at the nearest enemy ahead.
    int lane = 0;
    float nearest = 1e9f;
    for (const auto& e : waves().ListPoolEnemy().List()) {
      const glm::vec3 p = e->transform().position();
      // Enemies nearer than 2 units, or already behind, are passed over because it is too late to
      // steer into them. The lane comes from x: 2.55 is above 1 and gives 1, -2.55 gives -1, and
      // anything between -1 and 1 gives the middle lane, 0.
      if (e->IsVisible() && p.z > 2.0f && p.z < nearest) {
        nearest = p.z;
        lane = p.x < -1.0f ? -1 : p.x > 1.0f ? 1 : 0;
      }
    }
    DriveFrame(lane);
  }
  ASSERT_EQ(play().playState, PlayState::End);
  EXPECT_TRUE(car().IsExploded());
  // Coins picked up on the way must not have reached the target of 5, or the run would have ended
  // as a win and not by the crash.
  EXPECT_LT(play().Score(), 5);
  ASSERT_TRUE(PlayUntilEndScreen(false, 30 * 10));
  EXPECT_EQ(UserData::Instance().Get<UserStage>("1"), nullptr);
  // The play is counted when the run starts, so a lost run counts as well.
  EXPECT_EQ(UserInfoService::Instance()->GetUserInfo()->PlayCount(), 1);
}

}  // namespace
}  // namespace playtest
