// Reads and writes the player's one record in the user database.
#pragma once

#include <functional>
#include <memory>

#include "foundation/Service.h"
#include "game/data/UserInfo.h"

// Holds no state. Main thread only.
class UserInfoService : public Service<UserInfoService> {
 public:
  // The cached user record, shared with every reader; null before InitFirstUserData made it.
  std::shared_ptr<UserInfo> GetUserInfo() const;
  // Puts the record into the user database; `onSuccess` (may be empty) runs once it is stored.
  // `userInfo` must not be null.
  void UpdateUserInfo(std::shared_ptr<UserInfo> userInfo, std::function<void()> onSuccess);
};
