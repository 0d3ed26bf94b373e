// Where the game keeps its data and finds its packaged assets.
#pragma once

#include <string>

namespace engine {

// The persistent data folder: --data-dir, else $XDG_DATA_HOME/curveway, else
// ~/.local/share/curveway; created on first use. The packaged assets folder: "assets" next to
// the executable, or $CURVEWAY_ASSETS_DIR, or set explicitly.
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
};

}  // namespace engine
