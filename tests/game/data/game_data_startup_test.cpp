// The start-up data path: the packaged master copied out on every start, both databases opened
// in order, the user record made, and progress kept across restarts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "GameDataFixture.h"
#include "engine/core/MainThread.h"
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
  PackageMaster({{"1", {"1"}}, {"2", {"2"}}}, {{"1", 5}, {"2", 9}});
  ASSERT_TRUE(StartData());
  EXPECT_EQ(StageService::Instance()->GetListStageGroup().size(), 2u);
  EXPECT_EQ(StageService::Instance()->GetStage("2")->TargetScore(), 9);
}

// An unreadable package: the copy kept from the last start is opened as it is; with no copy
// kept, the chain stops before the user database.
TEST_F(GameDataStartupTest, AnUnreadablePackageOpensTheCopyKeptFromTheLastStart) {
  for (const bool kept : {true, false}) {
    SCOPED_TRACE(kept ? "a copy kept" : "no copy kept");
    CloseData();
    std::filesystem::remove_all(data.path());
    std::filesystem::create_directories(data.path());
    engine::Paths::SetAssetsPath(assets.path());  // holds no MasterData
    if (kept) WriteMasterDatabase(data.File("MasterData"), {{"1", {"1", "2"}}}, {{"1", 5}, {"2", 6}});
    const std::string before = kept ? ReadFile(data.File("MasterData")) : "";
    testsupport::LogRecorder log;

    bool calledBack = false;
    GameDataStartup::InitData([&calledBack] { calledBack = true; });
    if (kept) {
      ASSERT_TRUE(Pump([&] { return calledBack; }));
      EXPECT_EQ(StageService::Instance()->GetStage("2")->TargetScore(), 6);
      EXPECT_NE(UserInfoService::Instance()->GetUserInfo(), nullptr);
      EXPECT_EQ(ReadFile(data.File("MasterData")), before);
    } else {
      Step(30);
      EXPECT_FALSE(calledBack);
      EXPECT_FALSE(std::filesystem::exists(data.File("UserData")));
    }
    EXPECT_TRUE(log.Contains("Cannot read the packaged database"));
  }
}

// A package that is no master database (damaged in the download, another file under its name)
// must not replace the good copy kept from the last start: that copy is opened instead.
TEST_F(GameDataStartupTest, APackageThatIsNoMasterDatabaseLeavesTheKeptCopyInPlace) {
  struct Case {
    const char* name;
    std::function<void(const std::string& package)> spoil;
    const char* reason;
  };
  const auto sql = [](const std::string& file, const char* statements) {
    std::filesystem::remove(file);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  };
  const Case cases[] = {
      {"garbage", [](const std::string& p) { std::ofstream(p, std::ios::binary) << std::string(28672, 'g'); },
       "file is not a database"},
      {"cut short", [](const std::string& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) / 3); },
       "malformed"},
      {"a table missing",
       [&](const std::string& p) {
         sql(p, "CREATE TABLE MasterStage (Id TEXT NOT NULL, Value TEXT, PRIMARY KEY(Id))");
       },
       "no such table: MasterStageGroup"},
      {"tables of another schema",
       [&](const std::string& p) {
         sql(p, "CREATE TABLE MasterStageGroup (Id, Data); CREATE TABLE MasterStage (Id, Data)");
       },
       "no such column: Value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseData();
    WriteMasterDatabase(data.File("MasterData"), {{"1", {"1", "2"}}}, {{"1", 5}, {"2", 6}});
    const std::string kept = ReadFile(data.File("MasterData"));
    // A package big enough to be cut short with its first pages whole.
    std::vector<StageRow> stages;
    std::vector<std::string> ids;
    for (int i = 0; i < 400; ++i) {
      stages.push_back({std::to_string(i), i});
      ids.push_back(std::to_string(i));
    }
    PackageMaster({{"9", ids}}, stages);
    c.spoil(assets.File("MasterData"));
    testsupport::LogRecorder log;
    ASSERT_TRUE(StartData());
    EXPECT_EQ(StageService::Instance()->GetStage("2")->TargetScore(), 6);
    EXPECT_EQ(ReadFile(data.File("MasterData")), kept);
    EXPECT_TRUE(log.Contains("The master database cannot be opened from the package"));
    EXPECT_TRUE(log.Contains(c.reason)) << testing::PrintToString(log.lines());
    EXPECT_TRUE(log.Contains("Opening the master database kept from the last start"));
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
    }
  }
}

// A user database that cannot be opened or read: logged, kept under a name that says so, and
// a fresh one made, so the game starts with a new record instead of not at all.
TEST_F(GameDataStartupTest, AnUnreadableUserDatabaseIsSetAsideAndAFreshOneMade) {
  struct Case {
    const char* name;
    std::function<void(const std::string& file)> damage;
    bool journal;  // one left beside it (SQLite itself drops one it finds unusable on opening)
  };
  const Case cases[] = {
      {"not a database",
       [](const std::string& file) { std::ofstream(file, std::ios::binary) << std::string(8192, '#'); }, false},
      {"cut short",
       [](const std::string& file) {
         WriteMasterDatabase(file, {{"1", {"1"}}}, {{"1", 5}});
         std::filesystem::resize_file(file, 1000);
       },
       false},
      {"a folder in its place", [](const std::string& file) { std::filesystem::create_directories(file + "/x"); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CloseData();
    std::filesystem::remove_all(data.path());
    std::filesystem::create_directories(data.path());
    PackageMaster({{"1", {"1"}}}, {{"1", 5}});
    c.damage(data.File("UserData"));
    if (c.journal) std::ofstream(data.File("UserData-journal"), std::ios::binary) << "left over";
    const std::string damaged = ReadFile(data.File("UserData"));  // empty for a folder
    testsupport::LogRecorder log;

    ASSERT_TRUE(StartData());
    auto userInfo = UserInfoService::Instance()->GetUserInfo();
    ASSERT_NE(userInfo, nullptr);
    EXPECT_EQ(userInfo->PlayCount(), 0);
    EXPECT_TRUE(log.Contains("The user database cannot be read"));
    EXPECT_TRUE(log.Contains("Moved the unreadable user database aside as UserData.corrupt-"));

    // The damaged file and its journal are kept beside the fresh database, under new names.
    std::vector<std::string> aside;
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
      const std::string n = entry.path().filename().string();
      if (n.rfind("UserData.corrupt-", 0) == 0) aside.push_back(n);
    }
    std::sort(aside.begin(), aside.end());
    ASSERT_EQ(aside.size(), c.journal ? 2u : 1u);
    EXPECT_EQ(ReadFile(data.File(aside[0])), damaged) << "kept as it was";
    if (c.journal) {
      EXPECT_EQ(aside[0] + "-journal", aside[1]);
      EXPECT_EQ(ReadFile(data.File(aside[1])), "left over");
    }
    CloseData();
    EXPECT_EQ(ReadTable(data.File("UserData"), "UserInfo").size(), 1u) << "the fresh database holds the record";
  }
}

// However the user database's open error and the worker meet (handed over as it comes, or in
// lockstep once the worker is idle), start-up calls back once, after the error, with the fresh
// database, and the error is handled once.
TEST_F(GameDataStartupTest, AnUnreadableUserDatabaseCallsBackOnceAfterItsError) {
  for (const bool lockstep : {false, true}) {
    SCOPED_TRACE(lockstep ? "in lockstep" : "as it comes");
    CloseData();
    std::filesystem::remove_all(data.path());
    std::filesystem::create_directories(data.path());
    PackageMaster({{"1", {"1"}}}, {{"1", 5}});
    std::ofstream(data.File("UserData"), std::ios::binary) << std::string(8192, '#');
    engine::MainThread::SetLockstep(lockstep);
    testsupport::LogRecorder log;

    int calls = 0;
    bool errorFirst = false;
    GameDataStartup::InitData([&] {
      ++calls;
      errorFirst = log.Contains("The user database cannot be read");
    });
    const bool calledBack = Pump([&] { return calls > 0; });
    Step(30);
    engine::MainThread::SetLockstep(false);
    ASSERT_TRUE(calledBack);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(errorFirst);
    EXPECT_EQ(log.Count("The user database cannot be read"), 1);
    EXPECT_EQ(log.Count("Moved the unreadable user database aside"), 1);
    EXPECT_NE(UserInfoService::Instance()->GetUserInfo(), nullptr);
  }
}

TEST_F(GameDataStartupTest, ProgressSurvivesARestart) {
  ASSERT_TRUE(StartData());  // the build's packaged master database
  bool done = false;
  UserDataService::Instance()->ProcessStartGame([&done](ProcessStartGameData) { done = true; });
  ASSERT_TRUE(Pump([&] { return done; }));
  done = false;
  UserDataService::Instance()->ProcessEndGame(*StageService::Instance()->GetStage("1"), 5,
                                              [&done](ProcessEndGameData) { done = true; });
  ASSERT_TRUE(Pump([&] { return done; }));

  Restart();
  ASSERT_TRUE(StartData());

  EXPECT_TRUE(StageService::Instance()->IsCompleted("1"));
  EXPECT_EQ(StageService::Instance()->GetNextStageId(), "2");
  EXPECT_EQ(UserInfoService::Instance()->GetUserInfo()->PlayCount(), 1);
  EXPECT_EQ(UserDataService::Instance()->InterstitialCounter(), 0);
  // The second run after installation is not flagged: the counter came back from the settings.
  bool flagged = true;
  done = false;
  UserDataService::Instance()->ProcessStartGame([&](ProcessStartGameData d) {
    flagged = d.ShowInterstitial;
    done = true;
  });
  ASSERT_TRUE(Pump([&] { return done; }));
  EXPECT_FALSE(flagged);
}

}  // namespace
}  // namespace gamedatatest

namespace gamedatatest {
namespace {

void ExecSql(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  const std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Rows left without a value, in the master and in the user database, are left out: the stage
// list and the user record are read without an empty entry among them.
TEST_F(GameDataStartupTest, RowsWithoutAValueAreLeftOutOfTheStagesAndTheUserRecord) {
  PackageMaster({{"1", {"1"}}}, {{"1", 5}});
  ExecSql(assets.File("MasterData"), "INSERT INTO MasterStageGroup VALUES ('0', NULL), ('2', '')");
  ExecSql(data.File("UserData"),
          "CREATE TABLE UserInfo (Id TEXT NOT NULL, Value TEXT, PRIMARY KEY(Id));"
          "INSERT INTO UserInfo VALUES ('0', NULL)");
  testsupport::LogRecorder log;
  ASSERT_TRUE(StartData());

  const auto groups = StageService::Instance()->GetListStageGroup();
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_NE(groups[0], nullptr);
  EXPECT_EQ(groups[0]->Id(), "1");
  EXPECT_EQ(StageService::Instance()->GetNextStageId(), "1");
  const auto userInfo = UserInfoService::Instance()->GetUserInfo();
  ASSERT_NE(userInfo, nullptr);
  EXPECT_EQ(userInfo->Id(), "1");
  Step();
  EXPECT_EQ(log.Count("Skipped row"), 3);
}

}  // namespace
}  // namespace gamedatatest
