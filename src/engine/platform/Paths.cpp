/*
 * Works out the data and assets folders on first request and keeps the answers for the whole
 * process. For each folder one mutex-guarded state holds an override, the resolved path and a
 * flag; a setter only stores the override and clears the flag, and the next getter does the work.
 * The URL builders and OpenDataFolder go through those getters, so they see the same cached paths.
 */
#include "engine/platform/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AppIdentity.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The getters return references to `data` and `assets`, so a path resolved again after a setter
// call replaces the text that earlier references see.
struct PathState {
  std::mutex mutex;
  std::string dataOverride;
  std::string data;
  bool dataResolved = false;
  std::string assetsOverride;
  std::string assets;
  bool assetsResolved = false;
};

PathState& State() {
  static PathState state;
  return state;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// Absolute, normalised, no trailing slash: the form "file://" + path relies on.
std::string Clean(const std::string& path) {
  std::error_code ec;
  // A relative path is taken from the working directory: in /home/u, "data/../save/" becomes
  // "/home/u/save". If that directory cannot be read, the path is kept as given.
  fs::path p = fs::absolute(fs::path(path), ec);
  if (ec) p = fs::path(path);
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string HomeFolder() {
  std::string home = Env("HOME");
  if (!home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    // Copied into the returned string here, because pw_dir points into `buffer`, which is gone
    // after the return.
    return found->pw_dir;
  }
  return "";
}

// XDG says a relative $XDG_DATA_HOME is invalid and must be ignored.
std::string DefaultDataPath(std::string& problem) {
  const std::string& name = AppIdentity::Get().dataFolderName;
  if (name.empty()) return "data";
  std::string xdg = Env("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') return xdg + "/" + name;
  std::string home = HomeFolder();
  if (!home.empty()) return home + "/.local/share/" + name;
  // Handed back instead of logged, because the caller holds the state's mutex at this point.
  problem = "No home folder is known; keeping data in ./" + name + "-data";
  return name + "-data";
}

// A build tree keeps the assets beside the executable; an installed tree keeps them in
// share/<name> beside its bin/, found from wherever the tree was put.
std::string DefaultAssetsPath() {
  const char* fromEnv = AppIdentity::Environment("ASSETS_DIR");
  if (fromEnv && *fromEnv) return fromEnv;
  std::error_code ec;
  // The link names the running executable, so the result does not depend on the working directory.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "assets";
  const fs::path beside = exe.parent_path() / "assets";
  if (fs::is_directory(beside, ec)) return beside.string();
  const std::string& name = AppIdentity::Get().dataFolderName;
  // For /opt/demo/bin/game, `beside` is /opt/demo/bin/assets and this is /opt/demo/share/<name>.
  const fs::path installed = exe.parent_path().parent_path() / "share" / name;
  if (!name.empty() && fs::is_directory(installed, ec)) return installed.string();
  return beside.string();
}

}  // namespace

const std::string& Paths::PersistentDataPath() {
  auto& s = State();
  std::string problem;
  const std::string* result;
  {
    std::lock_guard lock(s.mutex);
    if (!s.dataResolved) {
      s.data = Clean(s.dataOverride.empty() ? DefaultDataPath(problem) : s.dataOverride);
      // Set before the folder is made, so a failed creation is reported once and not tried again
      // until a setter clears the flag.
      s.dataResolved = true;
      std::error_code ec;
      fs::create_directories(s.data, ec);
      if (ec)
        problem += (problem.empty() ? "" : "; ") + ("Cannot create the data folder " + s.data + ": " + ec.message());
    }
    result = &s.data;
  }
  // Logged outside the lock: a log listener may ask for a path.
  if (!problem.empty()) Log::Error(problem);
  return *result;
}

void Paths::SetPersistentDataPath(std::string path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.dataOverride = std::move(path);
  s.dataResolved = false;
}

const std::string& Paths::AssetsPath() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.assetsResolved) {
    s.assets = Clean(s.assetsOverride.empty() ? DefaultAssetsPath() : s.assetsOverride);
    s.assetsResolved = true;
  }
  return s.assets;
}

void Paths::SetAssetsPath(std::string path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.assetsOverride = std::move(path);
  s.assetsResolved = false;
}

std::string Paths::AssetUrl(const std::string& name) { return "file://" + AssetsPath() + "/" + name; }

std::string Paths::PersistentUrl(const std::string& name) { return "file://" + PersistentDataPath() + "/" + name; }

void Paths::OpenDataFolder(const std::string& dataDir) {
  // Must come before any read below, or the default folder would be resolved and created first.
  SetPersistentDataPath(dataDir);
  const std::string& logFile = AppIdentity::Get().logFileName;
  if (logFile.empty()) {
    PersistentDataPath();  // made all the same
    return;
  }
  Log::OpenFile(PersistentDataPath() + "/" + logFile);
}

}  // namespace engine
