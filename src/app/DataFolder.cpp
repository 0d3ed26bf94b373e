#include "app/DataFolder.h"

#include "engine/core/Log.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Paths.h"

namespace app {

bool DataFolder::Take(const Options& options, std::string& error) {
  engine::Paths::SetPersistentDataPath(options.dataDir);
  path_ = engine::Paths::PersistentDataPath();
  std::string why;
  switch (engine::DataFolderLock::Take(path_, why)) {
    case engine::DataFolderLock::Result::Held:
      return true;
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
