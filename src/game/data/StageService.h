// Answers questions about stages and progress: the ordered groups, a stage, completion, the next stage.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/Service.h"
#include "game/data/MasterStage.h"
#include "game/data/MasterStageGroup.h"

// Reads come from the full caches of both databases, so they see a write as soon as it has been
// handed to the data service. Holds no state. Main thread only.
class StageService : public Service<StageService> {
 public:
  // Every group, ascending by Id compared as text ("10" before "2"); a new list each call.
  std::vector<std::shared_ptr<MasterStageGroup>> GetListStageGroup() const;
  // The stage with that Id, or null.
  std::shared_ptr<MasterStage> GetStage(const std::string& stageId) const;
  // Whether a UserStage with that Id exists.
  bool IsCompleted(const std::string& stageId) const;
  // The first stage, in group order and then list order, that is not completed; the very last
  // stage when all are; "1" when there is no stage at all.
  std::string GetNextStageId() const;
  // Writes 4 groups of 30 stages into the master database in one batch (stage n has target
  // n + 4) and logs "Success" once stored. Builds the packaged master database; no game path
  // calls it.
  void CreateStageData();

  static constexpr int StageGroupCount = 4;
  static constexpr int StagesPerGroup = 30;
};
