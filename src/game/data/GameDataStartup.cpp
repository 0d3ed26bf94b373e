#include "game/data/GameDataStartup.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include <sqlite3.h>

#include "data_service/ErrorInfo.h"
#include "data_service/internal/SqliteException.h"
#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "game/data/MasterData.h"
#include "game/data/MasterStage.h"
#include "game/data/MasterStageGroup.h"
#include "game/data/MoveAside.h"
#include "game/data/UserData.h"
#include "game/data/UserDataService.h"
#include "game/data/UserInfo.h"
#include "game/data/UserStage.h"

namespace {

namespace fs = std::filesystem;

bool ReadAll(const fs::path& path, std::vector<char>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Flushed to the disk before it is renamed into place, so not even a power cut can leave a
// renamed file whose bytes never arrived. On failure `error` says why and `code` is its errno.
bool WriteAll(const fs::path& path, const std::vector<char>& bytes, std::string& error, int& code) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    code = errno;
    error = std::strerror(code);
    return false;
  }
  const char* p = bytes.data();
  size_t left = bytes.size();
  bool ok = true;
  while (ok && left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      code = n < 0 ? errno : ENOSPC;
      error = n < 0 ? std::strerror(code) : "nothing written";
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    code = errno;
    error = std::strerror(code);
  }
  if (::close(fd) != 0 && ok) {
    ok = false;
    code = errno;
    error = std::strerror(code);
  }
  return ok;
}

// How a copy out of the package went: copied, the package could not be read, or the data
// folder refused the write with `writeError` (an errno).
struct CopyOutcome {
  bool copied = false;
  bool packageUnreadable = false;
  int writeError = 0;
};

CopyOutcome CopyPackaged(const std::string& fromName, const std::string& toName) {
  const fs::path source = fs::path(engine::Paths::AssetsPath()) / fromName;
  const fs::path destination = fs::path(engine::Paths::PersistentDataPath()) / toName;
  std::vector<char> bytes;
  std::error_code ec;
  CopyOutcome outcome;
  // An empty or unreadable package file would leave the game with no stages at all: keep what
  // is there rather than write it.
  if (!fs::is_regular_file(source, ec) || !ReadAll(source, bytes) || bytes.empty()) {
    engine::Log::Error("Cannot read the packaged database " + source.string());
    outcome.packageUnreadable = true;
    return outcome;
  }
  // Written beside the destination and renamed over it, so a crash mid-copy never leaves half a
  // database behind.
  const fs::path partial = destination.string() + ".partial";
  std::string reason;
  if (!WriteAll(partial, bytes, reason, outcome.writeError)) {
    fs::remove(partial, ec);
    engine::Log::Error("Cannot write the database " + partial.string() + ": " + reason);
    return outcome;
  }
  // A journal left beside the old file would be rolled back into the new one when it is opened.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(destination.string() + suffix, ec);
  fs::rename(partial, destination, ec);
  if (ec) {
    const std::string reason = ec.message();
    outcome.writeError = ec.value();
    fs::remove(partial, ec);
    engine::Log::Error("Cannot replace the database " + destination.string() + ": " + reason);
    return outcome;
  }
  outcome.copied = true;
  return outcome;
}

// ---- what the player is told when start-up stops: one short sentence each ------------------

constexpr const char* kMissingFiles = "The game's files are missing. Please reinstall it.";
constexpr const char* kDamagedStages = "The game's stage list is damaged. Please reinstall it.";
constexpr const char* kNoFreshProgress = "A new progress file cannot be made.";
constexpr const char* kProgressNotSetAside = "The damaged progress file cannot be moved aside.";
constexpr const char* kProgressNotSaved = "Your progress cannot be saved.";

// The data folder refused a write with this errno.
std::string FolderRefusal(int code) {
  switch (code) {
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return "The disk is full.";
    case EACCES:
    case EPERM:
    case EROFS: return "The game may not write to its data folder.";
    case ENOENT: return "The game's data folder cannot be made.";
    case ENOTDIR:
    case EEXIST: return "The game's data folder is not a folder.";
    case ELOOP: return "The game's data folder is a loop of links.";
    case ENAMETOOLONG: return "The name of the game's data folder is too long.";
    default: return "The game cannot write to its data folder.";
  }
}

// The device refused the user database with this SQLite code.
std::string DeviceRefusal(int code) {
  switch (code) {
    case SQLITE_FULL: return "The disk is full.";
    case SQLITE_READONLY:
    case SQLITE_PERM: return "The game may not write to its data folder.";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "Another program is using the game's data.";
    case SQLITE_NOMEM: return "There is not enough memory.";
    default: return "The disk failed to read or write.";
  }
}

using Failure = std::shared_ptr<std::function<void(const std::string&)>>;

void Fail(const Failure& onFailure, const std::string& reason) {
  if (onFailure && *onFailure) (*onFailure)(reason);
}

}  // namespace

bool GameDataStartup::CopyDb(const std::string& fromName, const std::string& toName) {
  return CopyPackaged(fromName, toName).copied;
}

namespace {

// A failure that says nothing against the file itself: the disk is full or failed, the file may
// not be written, or it is busy. Setting such a file aside would hide the player's progress for
// no fault of its. (A file SQLite cannot open at all, a folder in its place, is set aside.)
std::optional<int> RefusalOfTheDevice(const ErrorInfo& error) {
  try {
    if (error.Exception) std::rethrow_exception(error.Exception);
  } catch (const DataServiceInternal::SqliteException& e) {
    switch (e.Code()) {
      case SQLITE_FULL:
      case SQLITE_IOERR:
      case SQLITE_READONLY:
      case SQLITE_PERM:
      case SQLITE_BUSY:
      case SQLITE_LOCKED:
      case SQLITE_NOMEM:
        return e.Code();
      default:
        break;
    }
  } catch (...) {
  }
  return std::nullopt;
}

bool IsStartupAction(const ErrorInfo& error) {
  const auto& action = error.DataAction;
  return action && (action->ActionType == DataActionType::Init || action->ActionType == DataActionType::InitCache);
}

// Makes sure of the user record; a write that fails stops start-up, even where the batch
// around it still reports done. Nothing else writes the user database yet, so any error
// reported meanwhile is this one's.
void InitFirstUser(std::function<void()> onSuccess, Failure onFailure) {
  auto failed = std::make_shared<bool>(false);
  auto listener = std::make_shared<std::weak_ptr<IDataService::Listener::element_type>>();
  *listener = UserData::Instance().OnError([listener, failed, onFailure](ErrorInfo error) {
    if (auto l = listener->lock()) UserData::Instance().RemoveListener(l);
    *failed = true;
    const std::optional<int> refusal = RefusalOfTheDevice(error);
    engine::Log::Error("The user record cannot be written: " + error.Message() + "; start-up stops here");
    Fail(onFailure, refusal ? DeviceRefusal(*refusal) : kProgressNotSaved);
  });
  UserDataService::Instance()->InitFirstUserData([listener, failed, onSuccess = std::move(onSuccess)] {
    if (auto l = listener->lock()) UserData::Instance().RemoveListener(l);
    if (!*failed && onSuccess) onSuccess();
  });
}

// Opens the user database, then makes sure of the user record. A file that cannot be opened or
// read would lock the player out on every start: it is set aside (kept for recovery) and a
// fresh database is made in its place, once.
void OpenUserData(std::function<void()> onSuccess, Failure onFailure, bool mayStartAfresh) {
  IDataService& userData = UserData::Instance();
  const std::string name(UserData::ClassName());
  auto done = std::make_shared<std::function<void()>>(std::move(onSuccess));
  // Weak, so the listener's own callback does not keep it alive.
  auto listener = std::make_shared<std::weak_ptr<IDataService::Listener::element_type>>();
  *listener = userData.OnError([listener, done, onFailure, mayStartAfresh, name](ErrorInfo error) {
    if (!IsStartupAction(error)) return;
    if (auto l = listener->lock()) UserData::Instance().RemoveListener(l);
    if (const std::optional<int> refusal = RefusalOfTheDevice(error)) {
      engine::Log::Error(std::string("The user database cannot be opened (") + sqlite3_errstr(*refusal) +
                         "): " + error.Message() + "; it is left as it is and start-up stops here");
      Fail(onFailure, DeviceRefusal(*refusal));
      return;
    }
    if (!mayStartAfresh) {
      engine::Log::Error("A fresh user database cannot be opened either: " + error.Message());
      Fail(onFailure, kNoFreshProgress);
      return;
    }
    engine::Log::Error("The user database cannot be read: " + error.Message());
    UserData::Instance().CloseConnection([done, onFailure, name] {
      const fs::path file = fs::path(engine::Paths::PersistentDataPath()) / name;
      const std::optional<fs::path> aside = MoveCorruptFileAside(file);
      if (!aside) {  // never deleted: without a new name, start-up stops here
        Fail(onFailure, kProgressNotSetAside);
        return;
      }
      engine::Log::Error("Moved the unreadable user database aside as " + aside->filename().string() +
                         "; starting a fresh one");
      OpenUserData(std::move(*done), onFailure, false);
    });
  });
  userData.Init(name, [listener, done, onFailure] {
    if (auto l = listener->lock()) UserData::Instance().RemoveListener(l);
    InitFirstUser(std::move(*done), onFailure);
  });
}

}  // namespace

void GameDataStartup::InitData(std::function<void()> onSuccess,
                               std::function<void(const std::string& reason)> onFailure) {
  auto failure = std::make_shared<std::function<void(const std::string&)>>(std::move(onFailure));
  const std::string masterName(MasterData::ClassName());
  const CopyOutcome copy = CopyPackaged(masterName, masterName);
  if (!copy.copied) {
    // The copy made on the last start holds that package's stages: better than none at all.
    std::error_code ec;
    const fs::path kept = fs::path(engine::Paths::PersistentDataPath()) / masterName;
    if (!fs::is_regular_file(kept, ec) || fs::file_size(kept, ec) == 0 || ec) {
      engine::Log::Error("No master database is kept from an earlier start either");
      Fail(failure, copy.packageUnreadable ? std::string(kMissingFiles) : FolderRefusal(copy.writeError));
      return;
    }
    engine::Log::Warning("Opening the master database kept from the last start");
  }

  IDataService& masterData = MasterData::Instance();
  IDataService& userData = UserData::Instance();
  masterData.RegistModel<MasterStageGroup>(DataCacheType::All);
  masterData.RegistModel<MasterStage>(DataCacheType::All);
  userData.RegistModel<UserInfo>(DataCacheType::All);
  userData.RegistModel<UserStage>(DataCacheType::All);

  // The data service logs the failure itself; this says which file and what follows from it.
  auto listener = std::make_shared<std::weak_ptr<IDataService::Listener::element_type>>();
  *listener = masterData.OnError([listener, failure](ErrorInfo error) {
    if (!IsStartupAction(error)) return;
    if (auto l = listener->lock()) MasterData::Instance().RemoveListener(l);
    engine::Log::Error("The master database cannot be opened: " + error.Message() + "; start-up stops here");
    const std::optional<int> refusal = RefusalOfTheDevice(error);
    Fail(failure, refusal ? DeviceRefusal(*refusal) : kDamagedStages);
  });
  masterData.Init(masterName, [listener, failure, onSuccess = std::move(onSuccess)]() mutable {
    if (auto l = listener->lock()) MasterData::Instance().RemoveListener(l);
    OpenUserData(std::move(onSuccess), failure, true);
  });
}
