// The game from its start scene: loading, home, stage selection, end of game, quitting and
// starting again, in a fresh data folder per test.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "RecordingOpener.h"
#include "TempFolder.h"
#include "engine/platform/AppIdentity.h"
#include "engine/platform/LinkOpener.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Paths.h"
#include "game/data/StageService.h"
#include "game/screens/EndGameScreen.h"
#include "gameplay/app/GameController.h"
#include "gameplay/play/PlayController.h"
#include "ui/UiControl.h"

using menutest::MenuTest;

namespace {

std::vector<std::string> Repeat(const std::string& state, int count) { return std::vector<std::string>(count, state); }

// Takes its first list by value, so the appended result never touches the caller's copy.
// Concat({"Next"}, Repeat("Lock", 29)) gives 1 + 29 = 30 states, one full page of icons.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST_F(MenuTest, StartShowsLoadingThenHomeHalfASecondAfterTheUserDataIsReady) {
  StartGame();
  EXPECT_TRUE(Showing("LoadingScreen"));
  EXPECT_FALSE(Showing("HomeScreen"));
  ASSERT_TRUE(WaitForData());
  // The switch waits 0.5 s, then fades out for 0.6 s before home is shown: 33 frames of 1/30 s.
  int frames = 0;
  // The cap of 60 frames turns a home screen that never comes into a failed check instead of an
  // endless loop.
  while (!Showing("HomeScreen") && frames < 60) {
    Step();
    ++frames;
  }
  // 0.5 s is 15 frames and 0.6 s is 18, together 33. The upper bound leaves room for one frame
  // more.
  EXPECT_GE(frames, 33) << "home came before 0.5 s + the fade";
  EXPECT_LE(frames, 34);
  {
    testsupport::LogRecorder log;
    // The check is indirect: asking for the click sound must not bring up the complaint about an
    // unregistered sound.
    AudioManager::Instance()->PlaySound(SoundEnum::Click);
    EXPECT_FALSE(log.Contains("Please register sound enum")) << "the sounds came with the user data";
  }
  EXPECT_FALSE(Showing("LoadingScreen"));
}

TEST_F(MenuTest, EverySoundEffectIsLoadedWhileHomeIsShownWithoutBeingPlayed) {
  StartToHome();
  // The clip count and the effect sources are reached through the concrete class, hence the cast.
  // A null result ends the test before it is used.
  auto* audio = dynamic_cast<AudioManager*>(AudioManager::Instance());
  ASSERT_NE(audio, nullptr);
  // Click, coin, hit and shoot (files are read on a worker): a run's first shot or hit then
  // loads nothing in play.
  EXPECT_TRUE(Pump([audio] { return audio->cachedClipCount() == 4u; })) << audio->cachedClipCount();
  for (const auto& source : audio->effectSources()) EXPECT_FALSE(source->isPlaying());
}

TEST_F(MenuTest, HomeButtonsComeInOneAfterTheOtherEachTimeHomeIsShown) {
  StartToHome();
  Tap("PlayButton");
  StepUntilClear();
  ASSERT_TRUE(Showing("StageScreen"));
  PressBack();  // from stage selection back to home, with the fade
  // Home is shown for the second time here, so the checks below prove that the buttons' entrance
  // starts over and is not left finished from the first time.
  ASSERT_TRUE(StepUntil([this] { return Showing("HomeScreen"); }, 60));
  EXPECT_FALSE(Showing("RateButton"));
  EXPECT_FALSE(Showing("PlayButton"));
  // Steps add up from the moment home shows: the rate button is in by frame 8, the play button
  // comes after that and no later than frame 15.
  Step(8);  // 0.267 s
  EXPECT_TRUE(Showing("RateButton"));
  EXPECT_FALSE(Showing("PlayButton"));
  Step(7);  // 0.5 s
  EXPECT_TRUE(Showing("PlayButton"));
}

TEST_F(MenuTest, AFreshPlayerSeesGroupOneWithStageOneNextAndTheRestLocked) {
  StartToHome();
  Tap("PlayButton");
  StepUntilClear();
  ASSERT_TRUE(Showing("StageScreen"));
  EXPECT_EQ(TextOf("GroupText"), "1/4");
  EXPECT_EQ(IconStates(), Concat({"Next"}, Repeat("Lock", 29)));
  EXPECT_EQ(IconNumber(0), "1");
  EXPECT_EQ(IconNumber(29), "30");
  // A position of 1 is the top of the grid, where a page whose next stage is in the first row has
  // to open.
  EXPECT_FLOAT_EQ(stageScreen()->scrollRect->verticalNormalizedPosition(), 1.0f);
}

TEST_F(MenuTest, WinningAStageMarksItCompletedAndTheNextOneNextAcrossARestart) {
  StartToHome();
  Complete(1, 1);  // what a won run of stage "1" leaves behind
  // The end screen is opened directly with score 5 and target 5, without playing a run. That is
  // why the stage had to be completed by hand first.
  UiControl::Instance()->SwitchScreenImmediately<EndGameScreen>({5, 5});
  Step(30);
  EXPECT_TRUE(Showing("Win"));
  EXPECT_EQ(TextOf("Score"), "5/5");
  // 30 + 20 = 50 frames, past the 45 after which the end screen offers its home button, so the tap
  // below finds it.
  Step(20);
  // The handle turns false once its object is destroyed, which a raw pointer could not tell. It
  // must be taken before the home button is tapped, while the old run still exists.
  engine::Handle<PlayController> finishedRun(PlayController::Instance());
  ASSERT_TRUE(finishedRun);
  Tap("HomeButton");
  StepUntilClear();
  ASSERT_TRUE(Showing("StageScreen"));
  EXPECT_FALSE(finishedRun) << "the run's scene was loaded afresh";
  EXPECT_NE(PlayController::Instance(), nullptr);
  EXPECT_EQ(IconStates(), Concat({"Completed", "Next"}, Repeat("Lock", 28)));
  TapObject(stageScreen()->listIcon->Elements()[0]->sceneObject());
  EXPECT_TRUE(Showing("StartGamePopup")) << "a completed stage can be played again";
  EXPECT_EQ(TextOf("TargetScore"), "5");
  Tap("CancelButton");

  // The master database in the data folder is replaced by the packaged one on every start.
  const std::string master = engine::Paths::PersistentDataPath() + "/MasterData";
  PressBack();  // to home
  ASSERT_TRUE(StepUntil([this] { return Showing("PlayButton"); }, 90));
  StepUntilClear();
  PressBack();  // the quit question
  Tap("OkButton");
  // OK leaves a quit request on the engine. The shutdown itself is done by QuitAndRestart.
  EXPECT_TRUE(engine().quitRequested());
  QuitAndRestart();
  // The planted database has one group and a target of 99 for stage "1". It is written after the
  // old engine has gone and before the new start; had it survived, the checks below would see 1
  // and 99 instead of 4 and 5.
  gamedatatest::WriteMasterDatabase(master, {{"1", {"1"}}}, {{"1", 99}});
  StartToHome();
  EXPECT_EQ(StageService::Instance()->GetListStageGroup().size(), 4u);
  EXPECT_EQ(StageService::Instance()->GetStage("1")->TargetScore(), 5);
  Tap("PlayButton");
  StepUntilClear();
  // The completed stage is still marked although the master database was replaced, so progress
  // does not depend on that file.
  EXPECT_EQ(IconStates(), Concat({"Completed", "Next"}, Repeat("Lock", 28)));
}

// The scroll position runs from 1 at the top down to 0 at the bottom, so a third of the way down
// reads as about 0.667.
TEST_F(MenuTest, ANextStageInTheThirdRowScrollsTheGridAThirdOfTheWayDown) {
  StartToHome();
  Complete(1, 10);  // next: "11", index 10, the third row of five
  Tap("PlayButton");
  StepUntilClear();
  // Rows of the page: 30 / 5 = 6, so t = (2 - 1) / (5 - 2).
  EXPECT_NEAR(stageScreen()->scrollRect->verticalNormalizedPosition(), 1.0f - 1.0f / 3.0f, 1e-3f);
  EXPECT_EQ(IconStates()[10], "Next");
}

TEST_F(MenuTest, TheArrowsStopAtTheFirstAndTheLastGroup) {
  StartToHome();
  // With 30 stages to a group, "61" has index 60, and 60 / 30 = 2 is the third group.
  Complete(1, 60);  // next: "61", the first stage of group 3
  Tap("PlayButton");
  StepUntilClear();
  EXPECT_EQ(TextOf("GroupText"), "3/4");
  EXPECT_EQ(IconStates(), Concat({"Next"}, Repeat("Lock", 29)));
  Tap("LeftButton");
  Tap("LeftButton");
  EXPECT_EQ(TextOf("GroupText"), "1/4");
  EXPECT_EQ(IconStates(), Repeat("Completed", 30));
  // Already at the first group, so this tap must neither move nor wrap round to the last.
  Tap("LeftButton");
  EXPECT_EQ(TextOf("GroupText"), "1/4");
  // Three taps lead from group 1 to group 4; the fourth has to do nothing. The first icon there is
  // 3 * 30 + 1 = 91.
  for (int i = 0; i < 4; ++i) Tap("RightButton");
  EXPECT_EQ(TextOf("GroupText"), "4/4");
  EXPECT_EQ(IconNumber(0), "91");
}

TEST_F(MenuTest, WithEveryStageCompletedTheLastGroupOpensAllCompleted) {
  StartToHome();
  Complete(1, 120);
  Tap("PlayButton");
  StepUntilClear();
  EXPECT_EQ(TextOf("GroupText"), "4/4");
  EXPECT_EQ(IconStates(), Repeat("Completed", 30));
  // No stage is left to play after 4 * 30 = 120, and the next id then stays at the last stage
  // rather than becoming empty or "121".
  EXPECT_EQ(stageScreen()->NextStageId(), "120");
}

TEST_F(MenuTest, AGroupWithFewerStagesThanIconsHidesTheIconsItCannotFill) {
  std::vector<gamedatatest::StageRow> stages;
  std::vector<std::string> first, second;
  for (int i = 1; i <= 37; ++i) {
    // Targets follow the id, so stage "1" asks for 5 and stage "37" for 41. The first 30 ids go to
    // group 1 and the other 7 to group 2.
    stages.push_back({std::to_string(i), i + 4});
    (i <= 30 ? first : second).push_back(std::to_string(i));
  }
  // Has to come before StartToHome, because the packaged master is brought into the data folder at
  // start.
  PackageMaster({{"1", first}, {"2", second}}, stages);
  StartToHome();
  Tap("PlayButton");
  StepUntilClear();
  Tap("RightButton");
  EXPECT_EQ(TextOf("GroupText"), "2/2");
  // 7 filled icons and 23 hidden ones still make the 30 of the grid; a hidden icon reports "". The
  // last filled one, index 6, carries 30 + 7 = 37.
  EXPECT_EQ(IconStates(), Concat(Repeat("Lock", 7), Repeat("", 23)));
  EXPECT_EQ(IconNumber(6), "37");
  Tap("LeftButton");
  EXPECT_EQ(IconStates(), Concat({"Next"}, Repeat("Lock", 29))) << "the hidden icons come back";
}

TEST_F(MenuTest, ALockedStageDoesNothingAndBackReturnsHome) {
  StartToHome();
  Tap("PlayButton");
  StepUntilClear();
  auto& icons = stageScreen()->listIcon->Elements();
  TapObject(icons[1]->sceneObject());
  // An open popup would be waiting for the back key, so an empty back stack shows that the tap
  // opened none.
  EXPECT_EQ(dynamic_cast<UiControl*>(UiControl::Instance())->backStackSize(), 0u) << "no popup for a locked stage";
  Tap("BackButton");
  ASSERT_TRUE(StepUntil([this] { return Showing("HomeScreen"); }, 60));
}

TEST_F(MenuTest, TheNextStageOpensTheStartPopupWithItsTargetAndItsOkStartsTheRun) {
  StartToHome();
  Tap("PlayButton");
  StepUntilClear();
  TapObject(stageScreen()->listIcon->Elements()[0]->sceneObject());
  ASSERT_TRUE(Showing("StartGamePopup"));
  EXPECT_EQ(TextOf("TargetScore"), "5");
  Tap("CancelButton");
  EXPECT_FALSE(Showing("StartGamePopup"));
  EXPECT_TRUE(Showing("StageScreen"));
  // The same icon is tapped again after the cancel, so closing the popup must leave the stage
  // selectable.
  TapObject(stageScreen()->listIcon->Elements()[0]->sceneObject());
  Tap("OkButton");
  StepUntilClear();
  EXPECT_TRUE(Showing("PlayScreen"));
  EXPECT_FALSE(Showing("StageScreen"));
}

TEST_F(MenuTest, TheBackKeyClosesTheRatePopupAndOpensNothingElse) {
  StartToHome();
  Tap("RateButton");
  EXPECT_TRUE(Showing("ConfirmRatePopup"));
  // The popup takes this press for itself. Only the next one, with the popup gone, reaches home
  // and brings the quit question.
  PressBack();
  EXPECT_FALSE(Showing("ConfirmRatePopup"));
  EXPECT_FALSE(Showing("ConfirmPopup")) << "no quit question";
  EXPECT_TRUE(Showing("HomeScreen"));
  PressBack();
  EXPECT_TRUE(Showing("ConfirmPopup")) << "back on home asks whether to quit";
}

TEST_F(MenuTest, RatingOpensTheStorePageOfTheGameAndLaterOpensNothing) {
  testsupport::RecordingOpener opener;
  // Set before any tap, so that the link goes to the recorder and no real store page opens.
  engine::LinkOpener::SetOpenerProgram(opener.program());
  StartToHome();
  Tap("RateButton");
  Tap("CancelButton");
  EXPECT_FALSE(Showing("ConfirmRatePopup"));
  Tap("RateButton");
  Tap("OkButton");
  EXPECT_FALSE(Showing("ConfirmRatePopup"));
  // The link arrives through a separate program, so the record is waited for. Comparing its full
  // text afterwards also catches a link opened by the earlier cancel.
  ASSERT_TRUE(Pump([&] { return !opener.Recorded().empty(); }));
  EXPECT_EQ(opener.Recorded(), "appstream://" + engine::AppIdentity::Get().appId + "\n") << "one link, from OK only";
  engine::LinkOpener::SetOpenerProgram("");
}

// One result and what the screen must make of it: the banner object that shows, and the score text
// once the count has finished.
struct EndCase {
  int score;
  int target;
  const char* banner;
  const char* finalText;
};

class EndScreenTest : public MenuTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndScreenTest, ShowsTheResultCountsTheScoreAndOffersTheButtonAfterOneAndAHalfSeconds) {
  const EndCase c = GetParam();
  StartToHome();
  UiControl::Instance()->SwitchScreenImmediately<EndGameScreen>({c.score, c.target});
  EXPECT_TRUE(Showing(c.banner));
  EXPECT_EQ(TextOf("Score"), "0/" + std::to_string(c.target)) << "the count starts at 0";
  EXPECT_FALSE(Showing("HomeButton"));
  std::vector<int> shown;
  // The button is due at 1.5 s, which is frame 45. Each of the 44 frames before it is checked, and
  // the one step after the loop must bring it in.
  for (int frame = 0; frame < 44; ++frame) {  // up to 1.467 s
    Step();
    // stoi stops at the slash, so "12/35" is recorded as 12. The sorted check below then proves
    // that the count never runs backwards.
    shown.push_back(std::stoi(TextOf("Score")));
    ASSERT_FALSE(Showing("HomeButton")) << "frame " << frame;
  }
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  EXPECT_EQ(TextOf("Score"), c.finalText);
  Step(1);
  EXPECT_TRUE(Showing("HomeButton"));
  PressBack();
  EXPECT_TRUE(Showing("ConfirmPopup")) << "no back screen: the quit question";
}

// The cases sit around the border: reaching the target wins, one short loses. 40 of 35 shows that
// a score above the target is not cut down to it.
INSTANTIATE_TEST_SUITE_P(Results, EndScreenTest,
                         ::testing::Values(EndCase{35, 35, "Win", "35/35"}, EndCase{34, 35, "Lose", "34/35"},
                                           EndCase{0, 5, "Lose", "0/5"}, EndCase{40, 35, "Win", "40/35"}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, hence "35Of35" and not "35/35".
                           return std::to_string(info.param.score) + "Of" + std::to_string(info.param.target);
                         });

// Shown without its two ints, the end screen still offers the way back, as a loss over nothing.
TEST_F(MenuTest, AnEndScreenShownWithoutItsScoreAndTargetShowsALossOverNothing) {
  StartToHome();
  const struct {
    const char* name;
    UiObject::Parameters param;
  } cases[] = {{"no parameters", {}},
               {"only the score", {5}},
               {"texts", {std::string("5"), std::string("5")}},
               {"a target of another type", {5, 5.0f}}};
  // The cases share one started game and show the same screen again and again. Each has its own
  // recorder, so a message logged for one case cannot satisfy the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::LogRecorder log;
    UiControl::Instance()->SwitchScreenImmediately<EndGameScreen>(c.param);
    // One frame past the 45 that the home button takes to appear.
    Step(46);
    EXPECT_TRUE(Showing("Lose"));
    EXPECT_FALSE(Showing("Win"));
    EXPECT_EQ(TextOf("Score"), "0/0");
    EXPECT_TRUE(Showing("HomeButton"));
    EXPECT_TRUE(log.Contains("EndGameScreen needs the score and the target score"));
  }
}

// Start-up that cannot go on: the loading screen stays, says why in one sentence in place of
// "LOADING" and drops its progress cue; the log says which database could not be made.
struct StopCase {
  const char* name;
  // Spoils what it must under the test's own scratch folder; returns the data folder to use.
  std::function<std::string(const std::string& scratch)> dataFolder;
  // When true, the assets path is pointed at the fixture's own folder before the start.
  bool emptyAssets;
  // The exact sentence, expected in three places: the controller's failure, the log line and the
  // text on the loading screen.
  const char* reason;
};
// GoogleTest finds this overload by the argument's type and prints the case's name in messages,
// instead of the raw bytes of the struct.
void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

// Each case spoils one thing and expects the sentence for that fault. The 300-character name works
// because common Linux file systems stop at 255 bytes for one name.
const StopCase kStopCases[] = {
    // Nothing can be created under /proc, not even by root. (An unreadable UserData file alone
    // is set aside and replaced, so it no longer stops start-up.)
    {"FolderThatCannotBeMade", [](const std::string&) { return std::string("/proc/self/curveway-data"); }, false,
     "The game's data folder cannot be made."},
    {"FolderThatIsAFile",
     [](const std::string& scratch) {
       testsupport::TempFolder::Write(scratch + "/data", "");
       return scratch + "/data";
     },
     false, "The game's data folder is not a folder."},
    {"FolderThatIsALoopOfLinks",
     [](const std::string& scratch) {
       // The link points to itself, so resolving the path never reaches a folder.
       std::filesystem::create_symlink(scratch + "/data", scratch + "/data");
       return scratch + "/data";
     },
     false, "The game's data folder is a loop of links."},
    {"FolderWithTooLongAName", [](const std::string& scratch) { return scratch + "/" + std::string(300, 'd'); }, false,
     "The name of the game's data folder is too long."},
    {"EmptyAssetsFolder", [](const std::string& scratch) { return scratch + "/data"; }, true,
     "The game's files are missing. Please reinstall it."},
    // A user database that opens but refuses the first user record.
    {"UserRecordRefused",
     [](const std::string& scratch) {
       // SQLite creates a missing database file but not its parent folder, so the folder has to be
       // made first.
       std::filesystem::create_directory(scratch + "/data");
       sqlite3* db = nullptr;
       sqlite3_open((scratch + "/data/UserData").c_str(), &db);
       // The table is there and the database opens normally, but the trigger aborts every insert
       // into it. The start therefore gets as far as storing the first user record and fails
       // there.
       sqlite3_exec(db,
                    "CREATE TABLE UserInfo (Id TEXT NOT NULL, Value TEXT, PRIMARY KEY(Id));"
                    "CREATE TRIGGER refuse BEFORE INSERT ON UserInfo BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                    nullptr, nullptr, nullptr);
       sqlite3_close(db);
       return scratch + "/data";
     },
     false, "Your progress cannot be saved."},
};

class StartStops : public MenuTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StartStops, KeepsTheLoadingScreenAndSaysWhy) {
  const StopCase& c = GetParam();
  // The fault is set up here, when the scratch folder exists, and before StartGame, which works
  // from these paths.
  engine::Paths::SetPersistentDataPath(c.dataFolder(data.path()));
  if (c.emptyAssets) engine::Paths::SetAssetsPath(assets.path());
  testsupport::LogRecorder log;
  StartGame();
  ASSERT_TRUE(Pump([] { return GameController::Instance()->StartFailed(); })) << "start-up never gave up";
  EXPECT_EQ(GameController::Instance()->Failure(), c.reason);
  EXPECT_TRUE(log.Contains(std::string("Start-up stopped: ") + c.reason));
  // The cases fail at different steps, so either wording is accepted.
  EXPECT_TRUE(log.Contains("database") || log.Contains("user record")) << "the log says what could not be made";
  // 90 frames are 3 s, far beyond the 34 within which a good start reaches home, so a switch that
  // was merely late would show up here.
  Step(90);
  EXPECT_TRUE(Showing("LoadingScreen"));
  EXPECT_EQ(TextOf("Loading"), c.reason);
  EXPECT_FALSE(Showing("Progress"));
  EXPECT_FALSE(Showing("HomeScreen"));
  EXPECT_FALSE(GameController::Instance()->IsReady());
}

// The names in the table become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Faults, StartStops, ::testing::ValuesIn(kStopCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuTest, AStartThatGoesOnShowsLoadingWithItsProgressCueAndNoReason) {
  StartGame();
  // Checked before the data is ready, while the loading screen is still up. This is the
  // counterpart of the stopped starts, where the reason takes the place of this text.
  EXPECT_EQ(TextOf("Loading"), "LOADING");
  EXPECT_TRUE(Showing("Progress"));
  ASSERT_TRUE(WaitForData());
  EXPECT_FALSE(GameController::Instance()->StartFailed());
}
