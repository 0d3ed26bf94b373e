// The start-up data path: the packaged master copied out on every start, both databases opened
// in order, the user record made, and progress kept across restarts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "GameDataFixture.h"
#include "engine/platform/Paths.h"
#include "game/data/GameDataStartup.h"
#include "game/data/MasterData.h"
#include "game/data/StageService.h"
#include "game/data/UserData.h"
#include "game/data/UserDataService.h"
#include "game/data/UserInfo.h"
#include "game/data/UserInfoService.h"
#include "game/data/UserStage.h"

namespace gamedatatest {
namespace {

// Reads in binary mode so that databases can be compared byte for byte. A file that cannot be
// opened gives an empty text, not an error.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

using GameDataStartupTest = GameDataTest;

TEST_F(GameDataStartupTest, FirstStartOpensBothDatabasesAndMakesTheUserRecord) {
  PackageMaster({{"1", {"1", "2"}}}, {{"1", 5}, {"2", 6}});
  ASSERT_TRUE(StartData());

  ASSERT_EQ(StageService::Instance()->GetListStageGroup().size(), 1u);
  EXPECT_EQ(StageService::Instance()->GetStage("2")->TargetScore(), 6);
  auto userInfo = UserInfoService::Instance()->GetUserInfo();
  ASSERT_NE(userInfo, nullptr);
  EXPECT_EQ(userInfo->Id(), "1");
  EXPECT_EQ(userInfo->PlayCount(), 0);
  EXPECT_TRUE(UserData::Instance().GetAll<UserStage>().empty());
  // The copy is compared after it has been opened and read, so opening the master must not alter
  // the file either.
  EXPECT_EQ(ReadFile(data.File("MasterData")), ReadFile(assets.File("MasterData")));
}

TEST_F(GameDataStartupTest, EveryStartReplacesTheMasterDatabaseWithThePackagedOne) {
  PackageMaster({{"1", {"1"}}}, {{"1", 5}});
  // A master database left from an earlier version of the package.
  WriteMasterDatabase(data.File("MasterData"), {{"7", {"70"}}, {"8", {"80"}}}, {{"70", 1}, {"80", 2}});
  ASSERT_TRUE(StartData());
  auto groups = StageService::Instance()->GetListStageGroup();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->Id(), "1");
  EXPECT_EQ(StageService::Instance()->GetStage("70"), nullptr);

  Restart();
  // The data folder now holds the copy made by the first start. The new package must still win, so
  // copying cannot depend on the file being absent.
  PackageMaster({{"1", {"1"}}, {"2", {"2"}}}, {{"1", 5}, {"2", 9}});
  ASSERT_TRUE(StartData());
  EXPECT_EQ(StageService::Instance()->GetListStageGroup().size(), 2u);
  EXPECT_EQ(StageService::Instance()->GetStage("2")->TargetScore(), 9);
}

TEST_F(GameDataStartupTest, AnUnreadablePackageStopsTheChainAndKeepsTheOldCopy) {
  engine::Paths::SetAssetsPath(assets.path());  // holds no MasterData
  WriteMasterDatabase(data.File("MasterData"), {{"1", {"1"}}}, {{"1", 5}});
  const std::string before = ReadFile(data.File("MasterData"));
  testsupport::LogRecorder log;

  bool calledBack = false;
  GameDataStartup::InitData([&calledBack] { calledBack = true; });
  // There is no event to wait for when a callback must not come, so the test steps a fixed amount
  // and then looks.
  Step(30);

  EXPECT_FALSE(calledBack);
  EXPECT_TRUE(log.Contains("Cannot read the packaged database"));
  EXPECT_EQ(ReadFile(data.File("MasterData")), before);
  // The user database comes after the master in the chain, so its missing file shows that the
  // chain stopped before that step.
  EXPECT_FALSE(std::filesystem::exists(data.File("UserData")));
}

TEST_F(GameDataStartupTest, ProgressSurvivesARestart) {
  ASSERT_TRUE(StartData());  // the build's packaged master database
  bool done = false;
  UserDataService::Instance()->ProcessStartGame([&done](ProcessStartGameData) { done = true; });
  ASSERT_TRUE(Pump([&] { return done; }));
  // The flag is used for both calls; left true, it would end the next Pump at once.
  done = false;
  // Stage "1" of the packaged database has target 5, so a score of 5 just completes it.
  UserDataService::Instance()->ProcessEndGame(*StageService::Instance()->GetStage("1"), 5,
                                              [&done](ProcessEndGameData) { done = true; });
  // Both callbacks are awaited before the restart, because a completion shows in the cache before
  // it is stored.
  ASSERT_TRUE(Pump([&] { return done; }));

  Restart();
  ASSERT_TRUE(StartData());

  EXPECT_TRUE(StageService::Instance()->IsCompleted("1"));
  EXPECT_EQ(StageService::Instance()->GetNextStageId(), "2");
  EXPECT_EQ(UserInfoService::Instance()->GetUserInfo()->PlayCount(), 1);
  // The first run was flagged and set the counter to 0. Reading 0 here, and not the default 10,
  // proves that the value was saved.
  EXPECT_EQ(UserDataService::Instance()->InterstitialCounter(), 0);
  // The second run after installation is not flagged: the counter came back from the settings.
  bool flagged = true;
  done = false;
  // The flag starts as true, so the false expected below can only have come from this callback.
  UserDataService::Instance()->ProcessStartGame([&](ProcessStartGameData d) {
    flagged = d.ShowInterstitial;
    done = true;
  });
  ASSERT_TRUE(Pump([&] { return done; }));
  EXPECT_FALSE(flagged);
}

}  // namespace
}  // namespace gamedatatest
