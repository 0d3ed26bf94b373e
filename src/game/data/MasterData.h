// The master database: stage groups and stages, shipped with the game and only read while it runs.
#pragma once

#include <string_view>

#include "data_service/DataService.h"

// Holds MasterStageGroup and MasterStage. The packaged copy is copied over the one in the data
// folder on every start, so its content always comes from the package.
class MasterData : public DataService<MasterData> {
 public:
  // The database's file name, in the packaged assets and in the data folder.
  static std::string_view ClassName() { return "MasterData"; }
};
