#include "engine/platform/Settings.h"

#include <cerrno>
#include <climits>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <variant>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/FileAside.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ReplacingFile.h"
#include "engine/platform/SettingsFile.h"
#include "engine/platform/SettingsWriter.h"

namespace engine {
namespace {

using Value = detail::SettingValue;

struct Store {
  std::map<std::string, Value> values;
  bool loaded = false;
  std::string folder;  // the data folder the values belong to
  bool dirty = false;  // changed since the last text handed to the writer
};

Store& TheStore() {
  static Store store;
  return store;
}

std::string FileIn(const std::string& folder) { return folder + "/" + Settings::kFileName; }

// A save cut off by a crash leaves its temporary file behind; without this they would pile up,
// one per crash. While this process holds the folder's lock, every one is a leftover (this
// process's own saves are all finished when the file is loaded); without the lock, one younger
// than a minute may be another process's save in progress.
void RemoveStaleTemporaries(const std::string& folder) {
  const bool ours = DataFolderLock::Holds(folder);
  ReplacingFile::RemoveLeftovers(FileIn(folder), std::chrono::seconds(ours ? 0 : 60));
}

void Changed(Store& s);

void LoadFrom(Store& s, const std::string& folder) {
  s.values.clear();
  s.folder = folder;
  s.loaded = true;
  s.dirty = false;
  RemoveStaleTemporaries(folder);
  const std::string path = FileIn(folder);
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 && errno == ENOENT) return;  // first start: nothing saved yet
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad() || !S_ISREG(info.st_mode)) {
    Log::Error("Cannot read the settings file " + path + "; starting with no settings");
    return;
  }
  std::map<std::string, Value> parsed;
  std::vector<std::string> unread;
  const bool object = detail::ParseSettings(text.str(), parsed, unread);
  if (object && unread.empty()) {
    s.values = std::move(parsed);
    return;
  }
  // Kept whole under a name that says so, as a damaged database is; what did read is kept and
  // saved in its place.
  std::string error;
  const std::optional<std::string> aside = SetFileAside(path, error);
  std::string unreadNames;
  for (const std::string& name : unread) unreadNames += (unreadNames.empty() ? "" : ", ") + name;
  Log::Error(
      "The settings file " + path + " is corrupt" +
      (object ? " (" + unreadNames + " did not read); keeping the " + std::to_string(parsed.size()) + " values that did"
              : "; starting with no settings") +
      (aside ? "; moved it aside as " + std::filesystem::path(*aside).filename().string()
             : "; cannot move it aside: " + error));
  s.values = std::move(parsed);
  if (aside && !s.values.empty()) Changed(s);
}

// Hands the unsaved values to the writer; returns its ticket, or 0 when nothing was unsaved.
uint64_t QueueSave(Store& s) {
  if (!s.loaded || !s.dirty) return 0;
  s.dirty = false;
  return detail::SettingsWriter::Instance().Queue(FileIn(s.folder), detail::SerializeSettings(s.values));
}

Store& Loaded() {
  Store& s = TheStore();
  const std::string& folder = Paths::PersistentDataPath();
  if (!s.loaded || s.folder != folder) {
    // Unsaved values go to the folder they came from, since s.folder still names it. The wait
    // matters when switching from A to B and back: A's last save must be finished before its file
    // is read.
    QueueSave(s);
    detail::SettingsWriter::Instance().WaitForAll();
    LoadFrom(s, folder);
  }
  return s;
}

// Saves at the end of every frame that changed something, and once more when the engine goes.
class SettingsModule : public EngineModule {
 public:
  void EndFrame() override { QueueSave(TheStore()); }
  void Shutdown() override { Settings::Save(); }
};

void Changed(Store& s) {
  s.dirty = true;
  // Without a current engine no frame end is hooked up here; the value stays dirty until Save or a
  // folder change queues it.
  if (Engine::HasCurrent()) Engine::Current().GetOrAddModule<SettingsModule>();
}

template <class T>
T Read(const std::string& key, const T& defaultValue) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
  // Kinds are not converted: a key set to 3 with SetInt and read by GetFloat with the default 0.5
  // gives 0.5.
  if (auto* v = std::get_if<T>(&it->second)) return *v;
  return defaultValue;
}

void Write(const std::string& key, Value value) {
  Store& s = Loaded();
  s.values[key] = std::move(value);
  Changed(s);
}

}  // namespace

int Settings::GetInt(const std::string& key, int defaultValue) { return Read<int>(key, defaultValue); }

void Settings::SetInt(const std::string& key, int value) { Write(key, value); }

float Settings::GetFloat(const std::string& key, float defaultValue) { return Read<float>(key, defaultValue); }

void Settings::SetFloat(const std::string& key, float value) {
  // JSON has no infinity or NaN: either would be saved as null, which ParseSettings refuses along
  // with the rest of the file. The key keeps its earlier value.
  if (!std::isfinite(value)) {
    Log::Error("Settings: " + key + " cannot hold a value that is not finite");
    return;
  }
  Write(key, value);
}

std::string Settings::GetString(const std::string& key, const std::string& defaultValue) {
  return Read<std::string>(key, defaultValue);
}

void Settings::SetString(const std::string& key, const std::string& value) { Write(key, value); }

bool Settings::HasKey(const std::string& key) { return Loaded().values.count(key) > 0; }

void Settings::DeleteKey(const std::string& key) {
  Store& s = Loaded();
  if (s.values.erase(key) > 0) Changed(s);
}

void Settings::DeleteAll() {
  Store& s = Loaded();
  if (s.values.empty()) return;
  s.values.clear();
  Changed(s);
}

void Settings::Save() {
  QueueSave(TheStore());
  detail::SettingsWriter::Instance().WaitForAll();
}

void Settings::Reload() {
  // Wait before forgetting: otherwise the next read could load the file before a queued write has
  // replaced it.
  detail::SettingsWriter::Instance().WaitForAll();
  Store& s = TheStore();
  s.values.clear();
  s.loaded = false;
  s.dirty = false;
}

std::string Settings::FilePath() { return FileIn(Paths::PersistentDataPath()); }

}  // namespace engine
