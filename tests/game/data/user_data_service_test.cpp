// The bookkeeping of run starts (play count, interstitial counter) and run ends (completion).
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <limits>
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
  // Every stage has target 10, so a test decides between winning and losing by the score alone.
  // The databases are not opened here: each test calls StartData itself, which lets one of them
  // open the user database by hand.
  void SetUp() override {
    GameDataTest::SetUp();
    PackageMaster({{"1", {"1", "2", "3", "4"}}}, {{"1", 10}, {"2", 10}, {"3", 10}, {"4", 10}});
  }

  // Turns the asynchronous call into a waiting one: the callback fills the local result while Pump
  // runs until it is set. If the callback does not come, the failure is recorded and the result is
  // empty, so callers check has_value() before using it.
  std::optional<ProcessStartGameData> StartRun() {
    std::optional<ProcessStartGameData> result;
    service.ProcessStartGame([&result](ProcessStartGameData d) { result = d; });
    if (!Pump([&] { return result.has_value(); })) ADD_FAILURE() << "ProcessStartGame never called back";
    return result;
  }

  // Works like StartRun, for the end of a run. The stage id must exist in the packaged master,
  // because the looked-up pointer is dereferenced unchecked.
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
  // No key is stored yet, so the 10 is the default for a fresh installation. It is high enough to
  // flag the very first run.
  EXPECT_EQ(service.InterstitialCounter(), 10);

  struct Run {
    bool showInterstitial;
    int counterAfter;
  };
  // A flagged run leaves the counter at 0 and an unflagged one leaves it at 1. From the default 10
  // the counter therefore goes 0, 1, 0, 1, and the first and third runs are flagged.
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

// Stored counts may be anything, the largest included: counting on stays there.
TEST_F(UserDataServiceTest, CountsStopAtTheLargestInsteadOfWrappingRound) {
  ASSERT_TRUE(StartData());
  constexpr int kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* name;
    int playCount, counter;
    int playCountAfter;
    bool showInterstitial;
  };
  // Adding one to the largest int would overflow, which is undefined for signed numbers. The play
  // count must go from kMax - 1 to kMax and then stay there. A counter at kMax must still flag the
  // run, whereas a count wrapped to a negative number would look far from due. Counter 0 in the
  // first two rows is the ordinary unflagged case.
  const Case cases[] = {
      {"one below the largest", kMax - 1, 0, kMax, false},
      {"at the largest", kMax, 0, kMax, false},
      {"interstitial counter at the largest", 5, kMax, 6, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // GetUserInfo hands out the very record that the service counts on, so setting the value here
    // is enough to prepare the run, with no store in between.
    UserInfoService::Instance()->GetUserInfo()->SetPlayCount(c.playCount);
    service.SetInterstitialCounter(c.counter);
    auto result = StartRun();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(UserInfoService::Instance()->GetUserInfo()->PlayCount(), c.playCountAfter);
    EXPECT_EQ(result->ShowInterstitial, c.showInterstitial);
  }
}

TEST_F(UserDataServiceTest, StartingARunBeforeTheUserRecordExistsIsRefused) {
  // The user database open, but InitFirstUserData not yet run.
  UserData::Instance().RegistModel<UserInfo>(DataCacheType::All);
  UserData::Instance().RegistModel<UserStage>(DataCacheType::All);
  bool open = false;
  UserData::Instance().Init("UserData", [&open] { open = true; });
  ASSERT_TRUE(Pump([&] { return open; }));

  // The refusal is thrown by the call itself and does not come through the callback, so no Pump is
  // needed.
  EXPECT_THROW(service.ProcessStartGame([](ProcessStartGameData) {}), std::logic_error);
  // The refused start must leave no trace: the counter has not been saved either.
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
  // The cases build on each other and nothing is undone between them: the three rows for stage "4"
  // need this order, the first win before the other two.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The counter keeps adding up over all cases, so only the difference from this value belongs
    // to the current one.
    const int writesBefore = writes.count;
    auto result = EndRun(c.stageId, c.score);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->IsCompleted, c.completes);
    // The stage id is filled in only when this run completed the stage; a repeated win reports
    // none and, as the next check shows, writes nothing.
    EXPECT_EQ(result->StageId, c.completes ? std::optional<std::string>(c.stageId) : std::nullopt);
    EXPECT_EQ(writes.count - writesBefore, c.completes ? 1 : 0);
  }
  EXPECT_FALSE(StageService::Instance()->IsCompleted("1"));
  EXPECT_TRUE(StageService::Instance()->IsCompleted("2"));
  // The last run on "4" scored 0, yet the stage stays completed: a later loss takes nothing back.
  EXPECT_TRUE(StageService::Instance()->IsCompleted("4"));
}

TEST_F(UserDataServiceTest, ACompletionIsSeenBeforeItIsStored) {
  ASSERT_TRUE(StartData());
  bool stored = false;
  service.ProcessEndGame(*StageService::Instance()->GetStage("1"), 10,
                         [&stored](ProcessEndGameData) { stored = true; });

  // No Pump may stand between the call and these three checks, or the callback could already have
  // arrived.
  EXPECT_FALSE(stored);
  EXPECT_TRUE(StageService::Instance()->IsCompleted("1"));
  EXPECT_EQ(StageService::Instance()->GetNextStageId(), "2");
  // Waiting here also lets the callback run while the local flag it refers to still exists.
  ASSERT_TRUE(Pump([&] { return stored; }));
}

TEST_F(UserDataServiceTest, InitFirstUserDataKeepsAnExistingRecordAndStillCallsBack) {
  ASSERT_TRUE(StartData());
  auto userInfo = UserInfoService::Instance()->GetUserInfo();
  ASSERT_NE(userInfo, nullptr);
  EXPECT_EQ(userInfo->Id(), "1");
  EXPECT_EQ(userInfo->PlayCount(), 0);
  // One run raises the play count to 1, which tells the kept record apart from a newly made one
  // with count 0.
  ASSERT_TRUE(StartRun().has_value());
  // Created only after the run, so that just the changes made by InitFirstUserData are counted.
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
  // This changes the record in memory only; UpdateUserInfo is what carries it to storage.
  userInfo->SetPlayCount(7);
  bool stored = false;
  UserInfoService::Instance()->UpdateUserInfo(userInfo, [&stored] { stored = true; });
  ASSERT_TRUE(Pump([&] { return stored; }));
  CloseData();

  const auto rows = ReadTable(data.File("UserData"), "UserInfo");
  ASSERT_EQ(rows.count("1"), 1u);
  EXPECT_EQ(nlohmann::json::parse(rows.at("1")), (nlohmann::json{{"Id", "1"}, {"PlayCount", 7}}));
}

// A user record that cannot be read, stored before the good one, is read first: standing in
// for the good one it would restart the count from nothing on every start, under an empty id.
TEST_F(UserDataServiceTest, AnUnreadableUserRecordNeverStandsInForTheGoodOne) {
  // Four ways to be unreadable: no JSON at all, JSON that is a number or an array instead of an
  // object, and arrays nested 200000 deep, on which a parser that recurses once per level could
  // exhaust the stack.
  const std::string cases[] = {"not json", "42", "[1,2,3]", std::string(200000, '[') + std::string(200000, ']')};
  for (const std::string& bad : cases) {
    // The label is cut short because the last case is 400000 characters long.
    SCOPED_TRACE(bad.substr(0, 12));
    // Each case needs a new file; otherwise the table and the counted-up record of the case before
    // would still be there.
    std::filesystem::remove(data.File("UserData"));
    {
      sqlite3* db = nullptr;
      ASSERT_EQ(sqlite3_open(data.File("UserData").c_str(), &db), SQLITE_OK);
      sqlite3_exec(db, "CREATE TABLE UserInfo (Id TEXT NOT NULL, Value TEXT, PRIMARY KEY(Id))", nullptr, nullptr,
                   nullptr);
      sqlite3_stmt* insert = nullptr;
      // The bad row has id '0' and goes in first, ahead of the good row '1'. Its text is bound as
      // a parameter, so it needs no quoting.
      sqlite3_prepare_v2(db, "INSERT INTO UserInfo VALUES ('0', ?), ('1', '{\"Id\":\"1\",\"PlayCount\":0}')", -1,
                         &insert, nullptr);
      sqlite3_bind_text(insert, 1, bad.data(), static_cast<int>(bad.size()), SQLITE_TRANSIENT);
      EXPECT_EQ(sqlite3_step(insert), SQLITE_DONE);
      sqlite3_finalize(insert);
      // The handle is closed before StartData opens the same file.
      sqlite3_close(db);
    }
    testsupport::LogRecorder log;
    for (int start = 1; start <= 3; ++start) {
      ASSERT_TRUE(StartData());
      ASSERT_TRUE(StartRun().has_value());
      ASSERT_TRUE(StartRun().has_value());
      EXPECT_EQ(UserInfoService::Instance()->GetUserInfo()->Id(), "1");
      // Two runs per start give 2, 4 and 6. Were the bad row taken for the record, the count would
      // begin again at each start and stay at 2.
      EXPECT_EQ(UserInfoService::Instance()->GetUserInfo()->PlayCount(), 2 * start);
      Restart();
    }
    // The row is left in place, so each of the three starts meets it and logs the skip again.
    EXPECT_GE(log.Count("Skipped row 0 of table UserInfo"), 3);
    const auto rows = ReadTable(data.File("UserData"), "UserInfo");
    EXPECT_EQ(rows.size(), 2u) << "no record added beside the two";
    EXPECT_EQ(rows.at("0"), bad) << "the unreadable row is kept as it was";
    EXPECT_EQ(nlohmann::json::parse(rows.at("1")), (nlohmann::json{{"Id", "1"}, {"PlayCount", 6}}));
  }
}

}  // namespace
}  // namespace gamedatatest
