// The bookkeeping of run starts (play count, interstitial counter) and run ends (completion).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "GameDataFixture.h"
#include "engine/platform/Settings.h"
#include "game/data/MasterData.h"
#include "game/data/MasterStage.h"
#include "game/data/StageService.h"
#include "game/data/UserData.h"
#include "game/data/UserDataService.h"
#include "game/data/UserInfo.h"
#include "game/data/UserInfoService.h"
#include "game/data/UserStage.h"

namespace gamedatatest {
namespace {

class UserDataServiceTest : public GameDataTest {
 protected:
  void SetUp() override {
    GameDataTest::SetUp();
    PackageMaster({{"1", {"1", "2", "3", "4"}}}, {{"1", 10}, {"2", 10}, {"3", 10}, {"4", 10}});
  }

  std::optional<ProcessStartGameData> StartRun() {
    std::optional<ProcessStartGameData> result;
    service.ProcessStartGame([&result](ProcessStartGameData d) { result = d; });
    if (!Pump([&] { return result.has_value(); })) ADD_FAILURE() << "ProcessStartGame never called back";
    return result;
  }

  std::optional<ProcessEndGameData> EndRun(const std::string& stageId, int score) {
    std::optional<ProcessEndGameData> result;
    auto stage = StageService::Instance()->GetStage(stageId);
    service.ProcessEndGame(*stage, score, [&result](ProcessEndGameData d) { result = d; });
    if (!Pump([&] { return result.has_value(); })) ADD_FAILURE() << "ProcessEndGame never called back";
    return result;
  }

  UserDataService& service = *UserDataService::Instance();
};

TEST_F(UserDataServiceTest, FirstRunAfterInstallationIsFlaggedThenEverySecondRun) {
  ASSERT_TRUE(StartData());
  EXPECT_FALSE(engine::Settings::HasKey("InterstitialCounter"));
  EXPECT_EQ(service.InterstitialCounter(), 10);

  struct Run {
    bool showInterstitial;
    int counterAfter;
  };
  const Run runs[] = {{true, 0}, {false, 1}, {true, 0}, {false, 1}};
  int playCount = 0;
  for (const auto& run : runs) {
    SCOPED_TRACE("run " + std::to_string(playCount + 1));
    auto result = StartRun();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->ShowInterstitial, run.showInterstitial);
    EXPECT_EQ(service.InterstitialCounter(), run.counterAfter);
    EXPECT_EQ(UserInfoService::Instance()->GetUserInfo()->PlayCount(), ++playCount);
  }
}

TEST_F(UserDataServiceTest, StartingARunBeforeTheUserRecordExistsIsRefused) {
  // The user database open, but InitFirstUserData not yet run.
  UserData::Instance().RegistModel<UserInfo>(DataCacheType::All);
  UserData::Instance().RegistModel<UserStage>(DataCacheType::All);
  bool open = false;
  UserData::Instance().Init("UserData", [&open] { open = true; });
  ASSERT_TRUE(Pump([&] { return open; }));

  EXPECT_THROW(service.ProcessStartGame([](ProcessStartGameData) {}), std::logic_error);
  EXPECT_FALSE(engine::Settings::HasKey("InterstitialCounter"));
}

TEST_F(UserDataServiceTest, OnlyTheFirstRunReachingTheTargetCompletesTheStage) {
  ASSERT_TRUE(StartData());
  ChangeCounter<UserStage> writes(UserData::Instance());

  struct Case {
    const char* name;
    std::string stageId;
    int score;
    bool completes;
  };
  // Every stage has target 10; stage "4" was already won by the time of its case.
  const Case cases[] = {
      {"short of the target", "1", 9, false}, {"equal to the target", "2", 10, true},
      {"above the target", "3", 25, true},    {"first win", "4", 10, true},
      {"second win", "4", 30, false},         {"short after a win", "4", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int writesBefore = writes.count;
    auto result = EndRun(c.stageId, c.score);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->IsCompleted, c.completes);
    EXPECT_EQ(result->StageId, c.completes ? std::optional<std::string>(c.stageId) : std::nullopt);
    EXPECT_EQ(writes.count - writesBefore, c.completes ? 1 : 0);
  }
  EXPECT_FALSE(StageService::Instance()->IsCompleted("1"));
  EXPECT_TRUE(StageService::Instance()->IsCompleted("2"));
  EXPECT_TRUE(StageService::Instance()->IsCompleted("4"));
}

TEST_F(UserDataServiceTest, ACompletionIsSeenBeforeItIsStored) {
  ASSERT_TRUE(StartData());
  bool stored = false;
  service.ProcessEndGame(*StageService::Instance()->GetStage("1"), 10,
                         [&stored](ProcessEndGameData) { stored = true; });

  EXPECT_FALSE(stored);
  EXPECT_TRUE(StageService::Instance()->IsCompleted("1"));
  EXPECT_EQ(StageService::Instance()->GetNextStageId(), "2");
  ASSERT_TRUE(Pump([&] { return stored; }));
}

TEST_F(UserDataServiceTest, InitFirstUserDataKeepsAnExistingRecordAndStillCallsBack) {
  ASSERT_TRUE(StartData());
  auto userInfo = UserInfoService::Instance()->GetUserInfo();
  ASSERT_NE(userInfo, nullptr);
  EXPECT_EQ(userInfo->Id(), "1");
  EXPECT_EQ(userInfo->PlayCount(), 0);
  ASSERT_TRUE(StartRun().has_value());
  ChangeCounter<UserInfo> writes(UserData::Instance());

  bool calledBack = false;
  service.InitFirstUserData([&calledBack] { calledBack = true; });
  ASSERT_TRUE(Pump([&] { return calledBack; }));

  EXPECT_EQ(writes.count, 0);
  EXPECT_EQ(UserInfoService::Instance()->GetUserInfo()->PlayCount(), 1);
  EXPECT_EQ(UserData::Instance().GetAll<UserInfo>().size(), 1u);
}

TEST_F(UserDataServiceTest, UpdateUserInfoStoresTheRecord) {
  ASSERT_TRUE(StartData());
  auto userInfo = UserInfoService::Instance()->GetUserInfo();
  userInfo->SetPlayCount(7);
  bool stored = false;
  UserInfoService::Instance()->UpdateUserInfo(userInfo, [&stored] { stored = true; });
  ASSERT_TRUE(Pump([&] { return stored; }));
  CloseData();

  const auto rows = ReadTable(data.File("UserData"), "UserInfo");
  ASSERT_EQ(rows.count("1"), 1u);
  EXPECT_EQ(nlohmann::json::parse(rows.at("1")), (nlohmann::json{{"Id", "1"}, {"PlayCount", 7}}));
}

}  // namespace
}  // namespace gamedatatest
