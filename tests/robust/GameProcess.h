// The curveway executable run as a child process, as a player's device would start it, and the
// stored state it leaves in its data folder, read as the next start would find it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace robust {

// Changes to the environment the child inherits: a variable set to a value, or unset (nullopt).
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

// Starts curveway with `args`, its output going to `outputFile`; returns the child's id. With
// `fileSizeLimit` (bytes) no file can grow past it (ulimit -f), as on a full disk once the game
// ignores the signal such a write raises. `unprivileged` runs it as the user nobody when the
// tests run as root, so that folder permissions hold for it as for a player. `environment` is
// changed in the child only.
pid_t StartGame(const std::vector<std::string>& args, const std::string& outputFile,
                std::optional<long> fileSizeLimit = std::nullopt, bool unprivileged = false,
                const EnvironmentChanges& environment = {});

struct Ended {
  bool signalled = false;
  int status = 0;  // the exit status, or the signal that ended it
};

// Waits for the child; past `limit` it is killed and reported as signalled with SIGKILL.
Ended WaitForGame(pid_t pid, std::chrono::milliseconds limit);

// Runs curveway to its end (bounded by `limit`), its output kept in `outputFile`.
Ended RunGame(const std::vector<std::string>& args, const std::string& outputFile,
              std::chrono::milliseconds limit = std::chrono::seconds(30),
              std::optional<long> fileSizeLimit = std::nullopt, bool unprivileged = false,
              const EnvironmentChanges& environment = {});

struct UserState {
  bool opened = false;              // the file opened and passed SQLite's integrity check
  std::string problem;              // why not, when it did not
  std::optional<int> playCount;     // the user record's PlayCount, when there is a record
  std::set<std::string> completed;  // ids of the completed stages
};

// Opens `file` read-write, as the game does (a journal left by a crash is rolled back).
UserState ReadUserData(const std::string& file);

// The number of stages in a master database, or nullopt when it cannot be read.
std::optional<int> CountStages(const std::string& file);

// True when `file` is a settings file the game reads as good; `problem` says why not.
bool SettingsFileIsGood(const std::string& file, std::string& problem);

// The names of the files in `folder`.
std::vector<std::string> FilesIn(const std::string& folder);

std::string ReadText(const std::string& file);

}  // namespace robust
