// What one icon of the stage screen shows: a stage, whether it is completed, whether it is next.
#pragma once

#include <string>
#include <vector>

class StageIconData {
 public:
  std::string Id;
  bool Completed = false;
  bool IsNext = false;
};

// One page of the stage screen: the icons of one stage group, in the group's order.
class StageGroupData {
 public:
  std::vector<StageIconData> ListIconData;
};
