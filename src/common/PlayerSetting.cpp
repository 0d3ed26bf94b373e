/*
 * Passes typed reads and writes on to the settings store, with booleans stored as ints.
 */
#include "common/PlayerSetting.h"

#include "engine/platform/Settings.h"

bool PlayerSetting::GetBool(const std::string& key, bool def) {
  // The key is tested first so that a missing one yields `def` unchanged. A stored 2 reads as
  // true, 0 or -1 as false.
  return engine::Settings::HasKey(key) ? engine::Settings::GetInt(key) > 0 : def;
}

void PlayerSetting::SetBool(const std::string& key, bool value) { engine::Settings::SetInt(key, value ? 1 : 0); }

int PlayerSetting::GetInt(const std::string& key, int def) { return engine::Settings::GetInt(key, def); }

void PlayerSetting::SetInt(const std::string& key, int value) { engine::Settings::SetInt(key, value); }

float PlayerSetting::GetFloat(const std::string& key, float def) { return engine::Settings::GetFloat(key, def); }

void PlayerSetting::SetFloat(const std::string& key, float value) { engine::Settings::SetFloat(key, value); }
