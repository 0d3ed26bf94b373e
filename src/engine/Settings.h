// The settings store: integers, floats and strings by key, kept in one file in the data folder.
#pragma once

#include <string>

namespace engine {

// Changes are saved at the end of the frame in which they were made and at shutdown, written
// atomically (temporary file, then rename). A missing file is an empty store; a corrupt or
// unreadable one is logged as an error, treated as empty, and not overwritten until a value is
// set. Main thread only.
class Settings {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static void Save();
  // Forgets the loaded values so the next read loads the file again (tests: a restart).
  static void Reload();
};

}  // namespace engine
