/*
 * Runs the game in a forked child and reads back the files it leaves. StartGame sets up output,
 * limits, environment and user between fork and exec; WaitForGame reaps the child, and RunGame
 * chains the two, so whoever calls StartGame alone has to wait for the child as well. The readers
 * may look at files a crash has damaged, so they report SQLite and JSON errors through their
 * results. The database readers share Each, which runs one query and passes on its first column.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace robust {

pid_t StartGame(const std::vector<std::string>& args, const std::string& outputFile, std::optional<long> fileSizeLimit,
                bool unprivileged, const EnvironmentChanges& environment) {
  // These pointers lead into `exe` and `copies`, which stay unchanged until the exec. The
  // arguments are copied because execv takes pointers to non-const characters.
  std::vector<char*> argv;
  std::string exe = CURVEWAY_EXECUTABLE;
  argv.push_back(exe.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  // The child must not return into the test program, so it leaves by execv or by _exit, which
  // skips exit handlers and does not flush output buffers copied from the parent. Status 127 means
  // the exec failed, 126 that root could not be given up.
  if (pid == 0) {
    // Appending lets several starts share one output file.
    const int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      ::close(fd);
    }
    if (fileSizeLimit) {
      // The signal a write past the limit raises is left as it comes: the game itself must
      // ignore it, so that the write fails with an error, as on a full disk.
      ::signal(SIGXFSZ, SIG_DFL);
      // Soft and hard limit are equal, so the game cannot raise its own limit again without
      // privileges. The limit also holds for the output file.
      const rlimit limit{static_cast<rlim_t>(*fileSizeLimit), static_cast<rlim_t>(*fileSizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    for (const auto& [name, value] : environment) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
    // The output stays open for it: it was opened before.
    constexpr uid_t kNobody = 65534;
    // The order matters: once the user id is given up, the process may no longer change its
    // groups. A step that fails ends the child, since running on as root would pass every folder
    // permission.
    if (unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(126);
    }
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  return pid;
}

Ended WaitForGame(pid_t pid, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  for (;;) {
    // Returns 0 while the child still runs. Asking before looking at the clock means a child that
    // has already ended is reported with its own status, even at a limit of 0.
    const pid_t r = ::waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (std::chrono::steady_clock::now() >= end) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      // Reported as killed whatever `status` says, even if the child ended by itself just before
      // the signal.
      return Ended{true, SIGKILL};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFSIGNALED(status)) return Ended{true, WTERMSIG(status)};
  return Ended{false, WEXITSTATUS(status)};
}

Ended RunGame(const std::vector<std::string>& args, const std::string& outputFile, std::chrono::milliseconds limit,
              std::optional<long> fileSizeLimit, bool unprivileged, const EnvironmentChanges& environment) {
  return WaitForGame(StartGame(args, outputFile, fileSizeLimit, unprivileged, environment), limit);
}

namespace {

// Closes the handle on every way out, including after a failed open, which can still leave a
// handle to release. Closing null does nothing. Statements must be finalized before, as Each does.
struct Db {
  sqlite3* handle = nullptr;
  ~Db() { sqlite3_close(handle); }
};

// Runs `sql`, calling `row` with each row's first column as text.
template <class F>
bool Each(sqlite3* db, const char* sql, F row, std::string& problem) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
    problem = std::string(sql) + ": " + sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    // SQLite's text lasts only until the next step, so each row gets a copy; a NULL column becomes
    // an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    row(text ? std::string(text) : std::string());
  }
  // The message is fetched before finalizing, while it still belongs to this failure. On success
  // `problem` stays as it was.
  if (rc != SQLITE_DONE) problem = std::string(sql) + ": " + sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE;
}

// A query that fails counts as no table.
bool HasTable(sqlite3* db, const std::string& name) {
  bool found = false;
  std::string ignored;
  Each(
      db, "SELECT name FROM sqlite_master WHERE type = 'table'", [&](const std::string& t) { found |= t == name; },
      ignored);
  return found;
}

}  // namespace

UserState ReadUserData(const std::string& file) {
  UserState state;
  Db db;
  // Without the create flag a missing file is an error, not a new empty database.
  if (sqlite3_open_v2(file.c_str(), &db.handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    state.problem = std::string("cannot open: ") + sqlite3_errmsg(db.handle);
    return state;
  }
  std::string verdict;
  if (!Each(
          db.handle, "PRAGMA integrity_check", [&](const std::string& v) { verdict += v; }, state.problem)) {
    return state;
  }
  // A sound database answers with the single row "ok"; otherwise the rows describe the damage, and
  // joined together they cannot equal "ok".
  if (verdict != "ok") {
    state.problem = "integrity check: " + verdict;
    return state;
  }
  if (HasTable(db.handle, "UserInfo")) {
    bool ok = Each(
        db.handle, "SELECT Value FROM UserInfo",
        [&](const std::string& v) {
          // Parsing without exceptions: {"PlayCount":3} gives 3, {} gives 0, and text that is not
          // JSON leaves the count unset.
          const auto j = nlohmann::json::parse(v, nullptr, false);
          if (j.is_object() && j.contains("PlayCount") && j["PlayCount"].is_number_integer()) {
            state.playCount = j["PlayCount"].get<int>();
          } else if (j.is_object()) {
            state.playCount = 0;  // a record whose count is still the default
          }
        },
        state.problem);
    if (!ok) return state;
  }
  if (HasTable(db.handle, "UserStage")) {
    if (!Each(
            db.handle, "SELECT Id FROM UserStage", [&](const std::string& id) { state.completed.insert(id); },
            state.problem)) {
      return state;
    }
  }
  // Set last, so each early return above leaves it false.
  state.opened = true;
  return state;
}

// Opened read-only, as counting needs no change to the file. An empty table gives 0, a missing one
// nullopt.
std::optional<int> CountStages(const std::string& file) {
  Db db;
  if (sqlite3_open_v2(file.c_str(), &db.handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return std::nullopt;
  int count = 0;
  std::string problem;
  if (!Each(
          db.handle, "SELECT Id FROM MasterStage", [&](const std::string&) { ++count; }, problem)) {
    return std::nullopt;
  }
  return count;
}

// Absent sections are fine, so {} is good. A missing file reads as empty text, which does not
// parse, and is therefore bad.
bool SettingsFileIsGood(const std::string& file, std::string& problem) {
  const auto j = nlohmann::json::parse(ReadText(file), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    problem = "not a JSON object: '" + ReadText(file) + "'";
    return false;
  }
  for (const char* section : {"int", "float", "string"}) {
    if (j.contains(section) && !j[section].is_object()) {
      problem = std::string("section ") + section + " is not an object";
      return false;
    }
  }
  return true;
}

// A folder that cannot be opened gives an empty list. Subfolders are listed too, and the order is
// unspecified.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) names.push_back(entry.path().filename());
  return names;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace robust
