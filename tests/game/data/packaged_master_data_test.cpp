// The master database the build packages, read with plain SQLite: its tables, rows and JSON.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "GameDataFixture.h"
#include "engine/platform/Paths.h"

namespace gamedatatest {
namespace {

class PackagedMasterDataTest : public ::testing::Test {
 protected:
  const std::string file = engine::Paths::AssetsPath() + "/MasterData";
};

TEST_F(PackagedMasterDataTest, HoldsOneTableOfIdAndValuePerModelClass) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << file;
  std::set<std::string> tables;
  std::vector<std::string> columns;
  // sqlite3_exec takes a plain function pointer, so the lambda captures nothing and gets the set
  // through the void pointer. Returning 0 keeps the query going; another value would abort it.
  auto collect = [](void* out, int, char** values, char**) {
    static_cast<std::set<std::string>*>(out)->insert(values[0]);
    return 0;
  };
  auto collectColumn = [](void* out, int, char** values, char**) {
    static_cast<std::vector<std::string>*>(out)->push_back(values[1]);
    return 0;
  };
  sqlite3_exec(db, "SELECT name FROM sqlite_master WHERE type = 'table'", collect, &tables, nullptr);
  for (const char* table : {"MasterStageGroup", "MasterStage"}) {
    SCOPED_TRACE(table);
    // The vector is shared by both passes; without the clearing, the second table would show four
    // names.
    columns.clear();
    sqlite3_exec(db, (std::string("PRAGMA table_info(") + table + ")").c_str(), collectColumn, &columns, nullptr);
    EXPECT_EQ(columns, (std::vector<std::string>{"Id", "Value"}));
  }
  sqlite3_close(db);
  // Comparing whole sets also catches a surplus table, not just a missing one.
  EXPECT_EQ(tables, (std::set<std::string>{"MasterStageGroup", "MasterStage"}));
}

TEST_F(PackagedMasterDataTest, HoldsFourGroupsOfThirtyStagesWithTargetsNPlusFour) {
  const auto groups = ReadTable(file, "MasterStageGroup");
  ASSERT_EQ(groups.size(), 4u);
  for (int g = 1; g <= 4; ++g) {
    const std::string id = std::to_string(g);
    SCOPED_TRACE("group " + id);
    ASSERT_EQ(groups.count(id), 1u);
    std::vector<std::string> stageIds;
    // Stage numbers run on across groups: group 2 holds 31 to 60, group 4 holds 91 to 120.
    for (int n = (g - 1) * 30 + 1; n <= g * 30; ++n) stageIds.push_back(std::to_string(n));
    // Both sides are compared as parsed JSON, so member order and spacing do not count, but the
    // ids must be strings.
    EXPECT_EQ(nlohmann::json::parse(groups.at(id)), (nlohmann::json{{"Id", id}, {"ListStageId", stageIds}}));
  }

  const auto stages = ReadTable(file, "MasterStage");
  ASSERT_EQ(stages.size(), 120u);
  for (int n = 1; n <= 120; ++n) {
    const std::string id = std::to_string(n);
    SCOPED_TRACE("stage " + id);
    // This stops the test before at() would throw on a missing id.
    ASSERT_EQ(stages.count(id), 1u);
    // The target is a number, from 5 for stage 1 up to 124 for stage 120.
    EXPECT_EQ(nlohmann::json::parse(stages.at(id)), (nlohmann::json{{"Id", id}, {"TargetScore", n + 4}}));
  }
}

}  // namespace
}  // namespace gamedatatest
