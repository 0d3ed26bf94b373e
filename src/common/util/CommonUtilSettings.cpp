// CommonUtil's settings shortcuts, kept apart so that code using only the other helpers does
// not link the settings store.
#include "common/util/CommonUtil.h"
#include "common/PlayerSetting.h"

bool CommonUtil::GetBool(const std::string& key, bool def) { return PlayerSetting::GetBool(key, def); }

void CommonUtil::SetBool(const std::string& key, bool value) { PlayerSetting::SetBool(key, value); }

int CommonUtil::GetInt(const std::string& key, int def) { return PlayerSetting::GetInt(key, def); }

void CommonUtil::SetInt(const std::string& key, int value) { PlayerSetting::SetInt(key, value); }
