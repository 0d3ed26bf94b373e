/*
 * Both calls go straight to the user database; the read needs no Id because there is one UserInfo.
 */
#include "game/data/UserInfoService.h"

#include "game/data/UserData.h"

std::shared_ptr<UserInfo> UserInfoService::GetUserInfo() const { return UserData::Instance().GetOne<UserInfo>(); }

void UserInfoService::UpdateUserInfo(std::shared_ptr<UserInfo> userInfo, std::function<void()> onSuccess) {
  UserData::Instance().Put<UserInfo>(std::move(userInfo), std::move(onSuccess));
}
