// One page of the stage-selection screen: a numbered group of stages in play order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data_service/model/Model.h"

// Id is the group's number as decimal text. ListStageId names the group's stages in the order
// they are played and shown; every stage belongs to exactly one group.
class MasterStageGroup : public Model {
 public:
  static std::string_view ClassName() { return "MasterStageGroup"; }

  const std::vector<std::string>& ListStageId() const { return listStageId; }
  void SetListStageId(std::vector<std::string> value) { listStageId = std::move(value); }

 protected:
  void DescribeProperties(PropertyTable& table) const override;

 private:
  std::vector<std::string> listStageId;
};
