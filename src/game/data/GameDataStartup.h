// The start-up data path: the packaged master database copied out, both databases opened, the
// user record made sure of.
#pragma once

#include <functional>
#include <string>
#include <vector>

// Main thread only; run once per start, before any other use of the two databases.
class GameDataStartup {
 public:
  GameDataStartup() = delete;

  // Copies the packaged assets file `fromName` over `toName` in the data folder, replacing any
  // file there. Blocks: the master database must be in place before it is opened. When the
  // packaged file cannot be read, the copy cannot be written, or (with `tables` named) the copy
  // does not open as a database holding each of those tables with their Id and Value, logs an
  // error, leaves the data folder as it was and returns false.
  static bool CopyDb(const std::string& fromName, const std::string& toName,
                     const std::vector<std::string>& tables = {});

  // CopyDb of "MasterData" with its two tables (when the package cannot be copied or is no
  // such database, the copy kept from the last start is used; with none, nothing more happens); the four models
  // registered with full caches; MasterData opened, then UserData, then UserDataService::InitFirstUserData; then
  // `onSuccess` (may be empty). Each step starts only once the previous one has succeeded: a failure stops the chain
  // (the data service reports it as its Error event), and `onSuccess` never runs. The one exception: a UserData file
  // that cannot be opened or read is logged, moved aside under a name that says so (see MoveCorruptFileAside), and a
  // fresh one is made in its place. A file the device refuses (a full disk, a folder it may not write, an input/output
  // error) is no damage of the file's: it is left where it is and the chain stops. Wherever the chain stops,
  // `onFailure` (may be empty) gets one short sentence for the player saying why; the log holds the detail. At most one
  // of the two ever runs.
  static void InitData(std::function<void()> onSuccess,
                       std::function<void(const std::string& reason)> onFailure = nullptr);
};
