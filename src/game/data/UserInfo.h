// The player's one record in the user database (Id "1"): how many runs were started.
#pragma once

#include <cstdint>
#include <string_view>

#include "data_service/model/Model.h"

// PlayCount counts the runs started since the user database was created.
class UserInfo : public Model {
 public:
  static std::string_view ClassName() { return "UserInfo"; }

  int32_t PlayCount() const { return playCount; }
  void SetPlayCount(int32_t value) { playCount = value; }

 protected:
  void DescribeProperties(PropertyTable& table) const override;

 private:
  int32_t playCount = 0;
};
