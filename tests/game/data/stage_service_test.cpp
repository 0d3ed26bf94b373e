// Stage groups in text order, stage look-up, completion and the next stage to play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameDataFixture.h"
#include "game/data/MasterData.h"
#include "game/data/StageService.h"
#include "game/data/UserData.h"
#include "game/data/UserStage.h"

namespace gamedatatest {
namespace {

class StageServiceTest : public GameDataTest {
 protected:
  // Puts the records without waiting for storage; callers question the service straight afterwards
  // and so rely on the cache already showing them.
  static void Complete(const std::vector<std::string>& stageIds) {
    for (const auto& id : stageIds) {
      auto stage = std::make_shared<UserStage>();
      stage->SetId(id);
      UserData::Instance().Put<UserStage>(stage);
    }
  }

  StageService& stages = *StageService::Instance();
};

TEST_F(StageServiceTest, GroupsAreSortedByTheirIdAsText) {
  // The groups are packaged in neither text nor number order, so the expected order can only come
  // from sorting. As text "10" precedes "2", because '1' is less than '2'.
  PackageMaster({{"2", {"b"}}, {"10", {"c"}}, {"1", {"a"}}}, {{"a", 5}, {"b", 6}, {"c", 7}});
  ASSERT_TRUE(StartData());

  std::vector<std::string> order;
  for (const auto& group : stages.GetListStageGroup()) order.push_back(group->Id());
  EXPECT_EQ(order, (std::vector<std::string>{"1", "10", "2"}));
  // The first gap in that order: group "10" comes before group "2".
  Complete({"a"});
  // Group "1" is finished with "a", so the search moves on to group "10" and finds "c"; number
  // order would give "b".
  EXPECT_EQ(stages.GetNextStageId(), "c");
}

TEST_F(StageServiceTest, NextStageIsTheFirstGapInGroupThenListOrder) {
  // List order, not number order, is play order: "3" is played before "2".
  PackageMaster({{"1", {"1", "3", "2"}}, {"2", {"4", "5"}}}, {{"1", 5}, {"2", 6}, {"3", 7}, {"4", 8}, {"5", 9}});
  ASSERT_TRUE(StartData());

  struct Case {
    std::vector<std::string> completed;
    std::string next;
  };
  // Completed stages are skipped wherever they lie: with "4" and "5" done the answer is still "1",
  // because the search starts from the first group each time.
  const Case cases[] = {
      {{}, "1"},         {{"1", "2"}, "3"},
      {{"1", "3"}, "2"}, {{"1", "2", "3"}, "4"},
      {{"4", "5"}, "1"}, {{"1", "2", "3", "4", "5"}, "5"},  // all done: the very last stage of the last group
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("completed " + ::testing::PrintToString(c.completed));
    Complete(c.completed);
    EXPECT_EQ(stages.GetNextStageId(), c.next);
    // Takes the completions back so that the cases stay independent. If "1" and "2" stayed
    // completed, the case {"1", "3"} would answer "4" instead of "2".
    UserData::Instance().DeleteList<UserStage>(c.completed);
  }
}

TEST_F(StageServiceTest, WithoutGroupsTheNextStageIsOne) {
  PackageMaster({}, {});
  ASSERT_TRUE(StartData());

  EXPECT_TRUE(stages.GetListStageGroup().empty());
  // With no group to search, the answer is a fixed "1", although no such stage exists in this
  // database.
  EXPECT_EQ(stages.GetNextStageId(), "1");
}

TEST_F(StageServiceTest, UnknownStagesAreAbsentAndNeverCompleted) {
  PackageMaster({{"1", {"1"}}}, {{"1", 5}});
  ASSERT_TRUE(StartData());

  ASSERT_NE(stages.GetStage("1"), nullptr);
  EXPECT_EQ(stages.GetStage("1")->TargetScore(), 5);
  EXPECT_EQ(stages.GetStage("2"), nullptr);
  EXPECT_EQ(stages.GetStage(""), nullptr);
  EXPECT_FALSE(stages.IsCompleted("2"));
  // Stage "1" does exist but has no user record, which also counts as not completed.
  EXPECT_FALSE(stages.IsCompleted("1"));
}

TEST_F(StageServiceTest, CreateStageDataWritesFourGroupsOfThirtyStagesAndLogsSuccessWhenStored) {
  // The package is empty, so whatever is found below was written by CreateStageData.
  PackageMaster({}, {});
  ASSERT_TRUE(StartData());
  testsupport::LogRecorder log;

  stages.CreateStageData();
  // The caches see the batch at once; the log line waits for storage.
  const auto groups = stages.GetListStageGroup();
  ASSERT_EQ(groups.size(), 4u);
  // The number is not reset for each group, so group 2 must begin at stage 31, with target 35.
  int stageNumber = 1;
  for (int g = 0; g < 4; ++g) {
    EXPECT_EQ(groups[g]->Id(), std::to_string(g + 1));
    ASSERT_EQ(groups[g]->ListStageId().size(), 30u);
    for (const auto& id : groups[g]->ListStageId()) {
      EXPECT_EQ(id, std::to_string(stageNumber));
      auto stage = stages.GetStage(id);
      ASSERT_NE(stage, nullptr);
      EXPECT_EQ(stage->TargetScore(), stageNumber + 4);
      ++stageNumber;
    }
  }
  // This has to come before the first Pump, which lets the storage result arrive.
  EXPECT_FALSE(log.Contains("Success"));
  ASSERT_TRUE(Pump([&] { return log.Contains("Success"); }));
  // The database is closed first, and the rows are then counted in the file itself rather than in
  // the caches.
  CloseData();

  EXPECT_EQ(ReadTable(data.File("MasterData"), "MasterStageGroup").size(), 4u);
  EXPECT_EQ(ReadTable(data.File("MasterData"), "MasterStage").size(), 120u);
}

}  // namespace
}  // namespace gamedatatest
