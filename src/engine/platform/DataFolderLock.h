// One process per data folder: a lock file held with flock for the life of the process.
#pragma once

#include <string>

namespace engine {

// Two processes writing one folder's databases and settings would each overwrite the other's
// progress, so the executable takes this lock before it touches any other file of the folder.
// The lock belongs to an open file of this process, closed on exec (a spawned link opener does
// not inherit it), and the kernel lets go of it however the process ends, a crash included: a
// lock file left behind never locks anyone out. One folder is held at a time. Main thread.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "running.lock";

  enum class Result {
    Held,         // this process holds the folder now (or already did)
    InUse,        // another process holds it
    Unavailable,  // no lock file can be made there (a read-only folder, no folder at all)
  };
  // Takes the lock of `folder`, letting go of any other folder held; `error` says why not.
  static Result Take(const std::string& folder, std::string& error);
  // Whether this process holds the lock of `folder`.
  static bool Holds(const std::string& folder);
  // Lets go of the folder held, if any (tests; the game holds its folder until it ends).
  static void Release();
};

}  // namespace engine
