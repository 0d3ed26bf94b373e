#include "engine/platform/Settings.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/SettingsWriter.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;
using Json = nlohmann::json;

// The file holds one object per kind: {"int": {...}, "float": {...}, "string": {...}}.
constexpr const char* kIntSection = "int";
constexpr const char* kFloatSection = "float";
constexpr const char* kStringSection = "string";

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

bool ParseInto(const std::string& text, std::map<std::string, Value>& out) {
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return false;
  if (auto it = j.find(kIntSection); it != j.end()) {
    if (!it->is_object()) return false;
    for (auto& [k, v] : it->items()) {
      if (!v.is_number_integer()) return false;
      const auto n = v.get<long long>();
      if (n < INT_MIN || n > INT_MAX) return false;
      out[k] = static_cast<int>(n);
    }
  }
  if (auto it = j.find(kFloatSection); it != j.end()) {
    if (!it->is_object()) return false;
    for (auto& [k, v] : it->items()) {
      if (!v.is_number()) return false;
      // Beyond a float's range it would read back as infinity, which the next save writes as
      // null, and the whole file would then be lost as corrupt.
      const auto f = static_cast<float>(v.get<double>());
      if (!std::isfinite(f)) return false;
      out[k] = f;
    }
  }
  if (auto it = j.find(kStringSection); it != j.end()) {
    if (!it->is_object()) return false;
    for (auto& [k, v] : it->items()) {
      if (!v.is_string()) return false;
      out[k] = v.get<std::string>();
    }
  }
  return true;
}

std::string Serialize(const std::map<std::string, Value>& values) {
  Json j = {{kIntSection, Json::object()}, {kFloatSection, Json::object()}, {kStringSection, Json::object()}};
  for (auto& [k, v] : values) {
    if (auto* i = std::get_if<int>(&v)) {
      j[kIntSection][k] = *i;
    } else if (auto* f = std::get_if<float>(&v)) {
      j[kFloatSection][k] = static_cast<double>(*f);
    } else {
      j[kStringSection][k] = std::get<std::string>(v);
    }
  }
  return j.dump(2) + "\n";
}

void LoadFrom(Store& s, const std::string& folder) {
  s.values.clear();
  s.folder = folder;
  s.loaded = true;
  s.dirty = false;
  const std::string path = FileIn(folder);
  struct stat info{};
  if (stat(path.c_str(), &info) != 0 && errno == ENOENT) return;  // first start: nothing saved yet
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad() || !S_ISREG(info.st_mode)) {
    Log::Error("Cannot read the settings file " + path + "; starting with no settings");
    return;
  }
  std::map<std::string, Value> parsed;
  if (!ParseInto(text.str(), parsed)) {
    Log::Error("The settings file " + path + " is corrupt; starting with no settings");
    return;
  }
  s.values = std::move(parsed);
}

// Hands the unsaved values to the writer; returns its ticket, or 0 when nothing was unsaved.
uint64_t QueueSave(Store& s) {
  if (!s.loaded || !s.dirty) return 0;
  s.dirty = false;
  return detail::SettingsWriter::Instance().Queue(FileIn(s.folder), Serialize(s.values));
}

Store& Loaded() {
  Store& s = TheStore();
  const std::string& folder = Paths::PersistentDataPath();
  if (!s.loaded || s.folder != folder) {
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
  if (Engine::HasCurrent()) Engine::Current().GetOrAddModule<SettingsModule>();
}

template <class T>
T Read(const std::string& key, const T& defaultValue) {
  Store& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return defaultValue;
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
  detail::SettingsWriter::Instance().WaitForAll();
  Store& s = TheStore();
  s.values.clear();
  s.loaded = false;
  s.dirty = false;
}

std::string Settings::FilePath() { return FileIn(Paths::PersistentDataPath()); }

}  // namespace engine
