// A completed stage: its existence, under the stage's Id, is what "completed" means.
#pragma once

#include <string_view>

#include "data_service/model/Model.h"

// Written at the end of the first won run of a stage and never deleted; holds nothing but Id.
class UserStage : public Model {
 public:
  static std::string_view ClassName() { return "UserStage"; }
};
