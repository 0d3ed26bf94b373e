// The user database: the player's record and the completed stages, created on first start.
#pragma once

#include <string_view>

#include "data_service/DataService.h"

// Holds UserInfo and UserStage. Holds no record until UserDataService::InitFirstUserData adds
// the user record.
class UserData : public DataService<UserData> {
 public:
  // The database's file name in the data folder.
  static std::string_view ClassName() { return "UserData"; }
};
