// Typed reads and writes of the settings store; booleans are kept as the ints 1 and 0.
#pragma once

#include <string>

// Nothing here asks the store to save at once; it saves by itself at the end of the frame.
class PlayerSetting {
 public:
  PlayerSetting() = delete;

  static bool GetBool(const std::string& key, bool def = false);
  static void SetBool(const std::string& key, bool value);
  static int GetInt(const std::string& key, int def = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float def = 0.0f);
  static void SetFloat(const std::string& key, float value);
};
