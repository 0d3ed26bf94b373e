// The settings store: integers, floats and strings by key, kept in one file in the data folder.
#pragma once

#include <string>

namespace engine {

// Changes are saved at the end of the frame in which they were made and at shutdown, written
// atomically (temporary file, then rename) by a background thread, so the frame never waits
// on the disk. A missing file is an empty store; an unreadable one is logged as an error,
// treated as empty, and not overwritten until a value is set. A corrupt one (not JSON, or some
// values of the wrong kind) is logged, moved aside whole ("settings.json.corrupt-<UTC time>"),
// and the values that did read are kept and saved in its place. The store belongs to the
// current data folder: when Paths points elsewhere, the next call saves what is pending and
// loads the other folder's file. A key holds one kind of value; reading it as another kind
// gives the default. Main thread only.
class Settings {
 public:
  static constexpr const char* kFileName = "settings.json";

  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  // A value that is not finite cannot be stored; it is logged and dropped.
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes unsaved changes now and waits until every write has reached the disk.
  static void Save();
  // Forgets the loaded values so the next read loads the file again (tests: a restart). Waits
  // for writes already handed over; changes not yet saved are dropped, as in a crash.
  static void Reload();
  // The file of the current data folder.
  static std::string FilePath();
};

}  // namespace engine
