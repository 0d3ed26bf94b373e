/*
 * Settles the folder in three steps whose order matters: choose a name, hand it to the engine's
 * Paths, then lock the path that Paths gives back. A folder made here for a replay is also noted
 * in temporary_, and that field alone decides whether the destructor deletes anything.
 */
#include "app/DataFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Paths.h"

namespace app {

DataFolder::~DataFolder() {
  if (temporary_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(temporary_, ec);
}

bool DataFolder::Take(const Options& options, std::string& error) {
  std::string chosen = options.dataDir;
  if (chosen.empty() && !options.replayFile.empty()) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "curveway-replay-XXXXXX").string();
    // mkdtemp writes the real name over the six X's in place, so pattern names the new folder
    // afterwards. Testing ec first keeps it from running after a failed lookup.
    if (ec || !::mkdtemp(pattern.data())) {
      error = "cannot make a temporary data folder for the replay: " + (ec ? ec.message() : std::strerror(errno));
      return false;
    }
    temporary_ = chosen = pattern;
  }
  engine::Paths::SetPersistentDataPath(chosen);
  path_ = engine::Paths::PersistentDataPath();
  std::string why;
  switch (engine::DataFolderLock::Take(path_, why)) {
    case engine::DataFolderLock::Result::Held: return true;
    case engine::DataFolderLock::Result::InUse:
      error = "Curveway is already running with the data folder " + path_;
      return false;
    case engine::DataFolderLock::Result::Unavailable:
      engine::Log::Warning("The data folder is not locked (" + why + "); another copy of the game could share it");
      return true;
  }
  return true;
}

}  // namespace app
