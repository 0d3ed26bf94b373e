/*
 * Answers stage questions by joining the two databases: the master one gives groups, their order
 * and targets, the user one tells which stages are done. Finding the next stage walks the sorted
 * groups and tests each listed Id for completion. A separate builder fills the master tables
 * through one batch.
 */
#include "game/data/StageService.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/data/MasterData.h"
#include "game/data/UserData.h"
#include "game/data/UserStage.h"

std::vector<std::shared_ptr<MasterStageGroup>> StageService::GetListStageGroup() const {
  auto groups = MasterData::Instance().GetAll<MasterStageGroup>();
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a->Id() < b->Id(); });
  return groups;
}

std::shared_ptr<MasterStage> StageService::GetStage(const std::string& stageId) const {
  return MasterData::Instance().Get<MasterStage>(stageId);
}

bool StageService::IsCompleted(const std::string& stageId) const {
  return UserData::Instance().Get<UserStage>(stageId) != nullptr;
}

std::string StageService::GetNextStageId() const {
  std::string answer = "1";
  for (const auto& group : GetListStageGroup()) {
    for (const auto& stageId : group->ListStageId()) {
      // Set before the test, so when every stage is completed the loop ends holding the last one.
      answer = stageId;
      if (!IsCompleted(stageId)) return answer;
    }
  }
  return answer;
}

void StageService::CreateStageData() {
  DataBatch batch = MasterData::Instance().NewDataBatch();
  int stageNumber = 1;
  int baseScore = 5;
  for (int groupNumber = 1; groupNumber <= StageGroupCount; ++groupNumber) {
    auto group = std::make_shared<MasterStageGroup>();
    group->SetId(std::to_string(groupNumber));
    std::vector<std::string> stageIds;
    for (int i = 0; i < StagesPerGroup; ++i) {
      auto stage = std::make_shared<MasterStage>();
      stage->SetId(std::to_string(stageNumber));
      // Group 2 starts with baseScore 35, so stage 31 gets 35 and stage 60 gets 64.
      stage->SetTargetScore(baseScore + i);
      // The Id must be read before the next line moves the pointer away.
      stageIds.push_back(stage->Id());
      batch.Put<MasterStage>(std::move(stage));
      ++stageNumber;
    }
    group->SetListStageId(std::move(stageIds));
    batch.Put<MasterStageGroup>(std::move(group));
    baseScore += StagesPerGroup;
  }
  batch.Execute([] { engine::Log::Info("Success"); });
}
