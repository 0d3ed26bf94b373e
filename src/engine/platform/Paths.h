// Where the game keeps its data and finds its packaged assets.
#pragma once

#include <string>

namespace engine {

// Folder names come from the app's identity (AppIdentity), <name> its data folder name. The
// persistent data folder: --data-dir, else $XDG_DATA_HOME/<name>, else ~/.local/share/<name>;
// created on first use. The packaged assets folder: set explicitly, else $<envPrefix>_ASSETS_DIR,
// else "assets" next to the executable (a build tree), else "../share/<name>" from the
// executable's folder (an installed tree, wherever it was moved). Both are absolute, without a
// trailing slash, and resolved once; setting an empty path returns to the default, resolved
// again on the next read. Thread-safe; set them at start-up, before anything reads them.
class Paths {
 public:
  static const std::string& PersistentDataPath();
  static void SetPersistentDataPath(std::string path);
  static const std::string& AssetsPath();
  static void SetAssetsPath(std::string path);
  // "file://" + the packaged assets folder + "/" + name: how this platform addresses a
  // packaged file.
  static std::string AssetUrl(const std::string& name);
  // "file://" + the persistent data folder + "/" + name.
  static std::string PersistentUrl(const std::string& name);

  // The executable's start-up step: takes `dataDir` (the --data-dir flag; empty for the
  // default) as the data folder, creates it and sends the log to the identity's log file
  // inside it.
  static void OpenDataFolder(const std::string& dataDir);
};

}  // namespace engine
