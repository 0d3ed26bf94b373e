// One stage of the master database: a run of it is won when its score reaches TargetScore.
#pragma once

#include <cstdint>
#include <string_view>

#include "data_service/model/Model.h"

// Id is the stage's number as decimal text, unique over all groups.
class MasterStage : public Model {
 public:
  static std::string_view ClassName() { return "MasterStage"; }

  int32_t TargetScore() const { return targetScore; }
  void SetTargetScore(int32_t value) { targetScore = value; }

 protected:
  void DescribeProperties(PropertyTable& table) const override;

 private:
  int32_t targetScore = 0;
};
