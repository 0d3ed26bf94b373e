#include "game/data/GameDataStartup.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/events/ScopedListener.h"
#include "data_service/DatabaseCheck.h"
#include "data_service/ErrorInfo.h"
#include "data_service/internal/SqliteException.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ReplacingFile.h"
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

// How a copy out of the package went: copied; the package could not be read, or is no database
// holding the tables asked for; or the data folder refused the write with `writeError` (an
// errno, 0 when it is not known).
struct CopyOutcome {
  bool copied = false;
  bool packageUnreadable = false;
  bool packageDamaged = false;
  int writeError = 0;
};

CopyOutcome CopyPackaged(const std::string& fromName, const std::string& toName,
                         const std::vector<std::string>& tables) {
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
  // database behind. Holding the folder, the copies such crashes left are cleared first.
  if (engine::DataFolderLock::Holds(engine::Paths::PersistentDataPath())) {
    engine::ReplacingFile::RemoveLeftovers(destination.string(), std::chrono::seconds(0));
  }
  engine::ReplacingFile copy;
  std::string reason;
  if (!copy.Open(destination.string(), reason) || !copy.Write(std::string_view(bytes.data(), bytes.size()), reason)) {
    outcome.writeError = copy.errorCode();
    engine::Log::Error("Cannot write the database " + reason);
    return outcome;
  }
  if (!tables.empty() && !DatabaseHoldsTables(copy.temporaryPath(), tables, reason)) {
    outcome.packageDamaged = true;
    engine::Log::Error("The master database cannot be opened from the package " + source.string() + ": " + reason +
                       "; the copy in the data folder is left as it was");
    return outcome;
  }
  // A journal left beside the old file would be rolled back into the new one when it is opened.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(destination.string() + suffix, ec);
  if (!copy.Commit(reason)) {
    outcome.writeError = copy.errorCode();
    engine::Log::Error("Cannot replace the database " + reason);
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

// The device refused a database: what the player is told.
std::string DeviceRefusal(DataServiceInternal::SqliteException::Refusal refusal) {
  using Refusal = DataServiceInternal::SqliteException::Refusal;
  switch (refusal) {
    case Refusal::Full: return "The disk is full.";
    case Refusal::NotWritable: return "The game may not write to its data folder.";
    case Refusal::Busy: return "Another program is using the game's data.";
    case Refusal::NoMemory: return "There is not enough memory.";
    default: return "The disk failed to read or write.";
  }
}

using Failure = std::shared_ptr<std::function<void(const std::string&)>>;

void Fail(const Failure& onFailure, const std::string& reason) {
  if (onFailure && *onFailure) (*onFailure)(reason);
}

}  // namespace

bool GameDataStartup::CopyDb(const std::string& fromName, const std::string& toName,
                             const std::vector<std::string>& tables) {
  return CopyPackaged(fromName, toName, tables).copied;
}

namespace {

// A failure that says nothing against the file itself: the disk is full or failed, the file may
// not be written, or it is busy. Setting such a file aside would hide the player's progress for
// no fault of its. (A file SQLite cannot open at all, a folder in its place, is set aside.)
struct DeviceRefused {
  std::string codeText;  // SQLite's own words, for the log
  DataServiceInternal::SqliteException::Refusal kind;
};

std::optional<DeviceRefused> RefusalOfTheDevice(const ErrorInfo& error) {
  try {
    if (error.Exception) std::rethrow_exception(error.Exception);
  } catch (const DataServiceInternal::SqliteException& e) {
    if (e.RefusedByTheDevice()) return DeviceRefused{e.CodeText(), e.refusal()};
  } catch (...) {
  }
  return std::nullopt;
}

bool IsStartupAction(const ErrorInfo& error) {
  const auto& action = error.DataAction;
  return action && (action->ActionType == DataActionType::Init || action->ActionType == DataActionType::InitCache);
}

// Listens for the failure of one start-up step until the step ends either way: the first
// start-up error removes the listener before `onError` runs, and the step's completion removes
// it through what this returns. The listener's own callback holds the scope (which does not keep
// the listener alive, so that is no cycle); the completion only looks it up, since the worker
// may drop, on its own thread, a completion that never ran.
template <class Database>
std::weak_ptr<ScopedListener> ListenForStartupError(std::function<void(ErrorInfo)> onError) {
  auto errors = std::make_shared<ScopedListener>();
  IDataService::Listener listener = Database::Instance().OnError(
      [errors, onError = std::move(onError)](ErrorInfo error) {
        if (!IsStartupAction(error)) return;
        errors->Reset();
        onError(std::move(error));
      });
  *errors = ScopedListener(listener, [](const IDataService::Listener& l) { Database::Instance().RemoveListener(l); });
  return errors;
}

void EndStartupStep(const std::weak_ptr<ScopedListener>& errors) {
  if (auto e = errors.lock()) e->Reset();
}

// Makes sure of the user record; a write that fails stops start-up, even where the batch
// around it still reports done. Nothing else writes the user database yet, so any error
// reported meanwhile is this one's.
void InitFirstUser(std::function<void()> onSuccess, Failure onFailure) {
  auto failed = std::make_shared<bool>(false);
  auto errors = std::make_shared<ScopedListener>();
  IDataService::Listener listener = UserData::Instance().OnError([errors, failed, onFailure](ErrorInfo error) {
    errors->Reset();
    *failed = true;
    const std::optional<DeviceRefused> refusal = RefusalOfTheDevice(error);
    engine::Log::Error("The user record cannot be written: " + error.Message() + "; start-up stops here");
    Fail(onFailure, refusal ? DeviceRefusal(refusal->kind) : kProgressNotSaved);
  });
  *errors = ScopedListener(listener, [](const IDataService::Listener& l) { UserData::Instance().RemoveListener(l); });
  const std::weak_ptr<ScopedListener> scope = errors;
  UserDataService::Instance()->InitFirstUserData([scope, failed, onSuccess = std::move(onSuccess)] {
    EndStartupStep(scope);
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
  auto onStartupError = [done, onFailure, mayStartAfresh, name](ErrorInfo error) {
    if (const std::optional<DeviceRefused> refusal = RefusalOfTheDevice(error)) {
      engine::Log::Error("The user database cannot be opened (" + refusal->codeText + "): " + error.Message() +
                         "; it is left as it is and start-up stops here");
      Fail(onFailure, DeviceRefusal(refusal->kind));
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
  };
  const std::weak_ptr<ScopedListener> errors = ListenForStartupError<UserData>(std::move(onStartupError));
  userData.Init(name, [errors, done, onFailure] {
    EndStartupStep(errors);
    InitFirstUser(std::move(*done), onFailure);
  });
}

}  // namespace

void GameDataStartup::InitData(std::function<void()> onSuccess,
                               std::function<void(const std::string& reason)> onFailure) {
  auto failure = std::make_shared<std::function<void(const std::string&)>>(std::move(onFailure));
  const std::string masterName(MasterData::ClassName());
  const CopyOutcome copy = CopyPackaged(
      masterName, masterName, {std::string(MasterStageGroup::ClassName()), std::string(MasterStage::ClassName())});
  if (!copy.copied) {
    // The copy made on the last start holds that package's stages: better than none at all.
    std::error_code ec;
    const fs::path kept = fs::path(engine::Paths::PersistentDataPath()) / masterName;
    if (!fs::is_regular_file(kept, ec) || fs::file_size(kept, ec) == 0 || ec) {
      engine::Log::Error("No master database is kept from an earlier start either");
      Fail(failure, copy.packageUnreadable ? std::string(kMissingFiles)
                    : copy.packageDamaged  ? std::string(kDamagedStages)
                                           : FolderRefusal(copy.writeError));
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
  const std::weak_ptr<ScopedListener> errors = ListenForStartupError<MasterData>([failure](ErrorInfo error) {
    engine::Log::Error("The master database cannot be opened: " + error.Message() + "; start-up stops here");
    const std::optional<DeviceRefused> refusal = RefusalOfTheDevice(error);
    Fail(failure, refusal ? DeviceRefusal(refusal->kind) : kDamagedStages);
  });
  masterData.Init(masterName, [errors, failure, onSuccess = std::move(onSuccess)]() mutable {
    EndStartupStep(errors);
    OpenUserData(std::move(onSuccess), failure, true);
  });
}
