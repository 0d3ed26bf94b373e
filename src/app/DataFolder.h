// The data folder a run of the executable keeps its databases, settings and log in, held by
// this process alone.
#pragma once

#include <string>

#include "app/Options.h"

namespace app {

class DataFolder {
 public:
  DataFolder() = default;
  // Removes a temporary folder with everything in it.
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  // Chooses the folder (--data-dir; else, for a replay, a fresh temporary folder, so that it
  // never plays into the player's save; else the player's own) and takes its lock before any
  // other file in it is touched. False, with one line for the player in `error`, when another
  // copy of the game holds it or no temporary folder can be made. A folder that cannot be
  // locked at all (read-only, missing) is logged and used as it is: what goes wrong there is
  // reported where it happens.
  bool Take(const Options& options, std::string& error);
  // What --data-dir would have said: the folder taken.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string temporary_;  // the folder to remove at the end, if it is one
};

}  // namespace app
