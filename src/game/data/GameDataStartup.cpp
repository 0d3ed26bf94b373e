#include "game/data/GameDataStartup.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include <sqlite3.h>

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

// Whether `file` opens as a whole database holding each of `tables` with the columns the store
// reads; `why` says why not. A package that does not would replace a good copy with one the game
// cannot start from.
bool HoldsTables(const fs::path& file, const std::vector<std::string>& tables, std::string& why) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  std::string verdict;
  sqlite3_stmt* statement = nullptr;
  if (ok && (ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK)) {
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      verdict += text ? text : "";
    }
    ok = rc == SQLITE_DONE;
  }
  sqlite3_finalize(statement);
  if (!ok) {
    why = db ? sqlite3_errmsg(db) : "cannot be opened";
  } else if (verdict != "ok") {
    ok = false;
    why = "damaged (" + verdict.substr(0, 200) + ")";
  }
  for (const std::string& table : tables) {
    if (!ok) break;
    statement = nullptr;
    ok = sqlite3_prepare_v2(db, ("SELECT Id, Value FROM \"" + table + "\"").c_str(), -1, &statement, nullptr) == SQLITE_OK;
    if (!ok) why = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return ok;
}

}  // namespace

bool GameDataStartup::CopyDb(const std::string& fromName, const std::string& toName,
                             const std::vector<std::string>& tables) {
  const fs::path source = fs::path(engine::Paths::AssetsPath()) / fromName;
  const fs::path destination = fs::path(engine::Paths::PersistentDataPath()) / toName;
  std::vector<char> bytes;
  std::error_code ec;
  // An empty or unreadable package file would leave the game with no stages at all: keep what
  // is there rather than write it.
  if (!fs::is_regular_file(source, ec) || !ReadAll(source, bytes) || bytes.empty()) {
    engine::Log::Error("Cannot read the packaged database " + source.string());
    return false;
  }
  // Written beside the destination and renamed over it, so a crash mid-copy never leaves half a
  // database behind. Holding the folder, the copies such crashes left are cleared first.
  if (engine::DataFolderLock::Holds(engine::Paths::PersistentDataPath())) {
    engine::ReplacingFile::RemoveLeftovers(destination.string(), std::chrono::seconds(0));
  }
  engine::ReplacingFile copy;
  std::string reason;
  if (!copy.Open(destination.string(), reason) || !copy.Write(std::string_view(bytes.data(), bytes.size()), reason)) {
    engine::Log::Error("Cannot write the database " + reason);
    return false;
  }
  if (!tables.empty() && !HoldsTables(copy.temporaryPath(), tables, reason)) {
    engine::Log::Error("The master database cannot be opened from the package " + source.string() + ": " + reason +
                       "; the copy in the data folder is left as it was");
    return false;
  }
  // A journal left beside the old file would be rolled back into the new one when it is opened.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(destination.string() + suffix, ec);
  if (!copy.Commit(reason)) {
    engine::Log::Error("Cannot replace the database " + reason);
    return false;
  }
  return true;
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

// Opens the user database, then makes sure of the user record. A file that cannot be opened or
// read would lock the player out on every start: it is set aside (kept for recovery) and a
// fresh database is made in its place, once.
void OpenUserData(std::function<void()> onSuccess, bool mayStartAfresh) {
  IDataService& userData = UserData::Instance();
  const std::string name(UserData::ClassName());
  auto done = std::make_shared<std::function<void()>>(std::move(onSuccess));
  // Weak, so the listener's own callback does not keep it alive.
  auto listener = std::make_shared<std::weak_ptr<IDataService::Listener::element_type>>();
  *listener = userData.OnError([listener, done, mayStartAfresh, name](ErrorInfo error) {
    if (!IsStartupAction(error)) return;
    if (auto l = listener->lock()) UserData::Instance().RemoveListener(l);
    if (const std::optional<int> refusal = RefusalOfTheDevice(error)) {
      engine::Log::Error(std::string("The user database cannot be opened (") + sqlite3_errstr(*refusal) +
                         "): " + error.Message() + "; it is left as it is and start-up stops here");
      return;
    }
    if (!mayStartAfresh) {
      engine::Log::Error("A fresh user database cannot be opened either: " + error.Message());
      return;
    }
    engine::Log::Error("The user database cannot be read: " + error.Message());
    UserData::Instance().CloseConnection([done, name] {
      const fs::path file = fs::path(engine::Paths::PersistentDataPath()) / name;
      const std::optional<fs::path> aside = MoveCorruptFileAside(file);
      if (!aside) return;  // never deleted: without a new name, start-up stops here
      engine::Log::Error("Moved the unreadable user database aside as " + aside->filename().string() +
                         "; starting a fresh one");
      OpenUserData(std::move(*done), false);
    });
  });
  userData.Init(name, [listener, done] {
    if (auto l = listener->lock()) UserData::Instance().RemoveListener(l);
    UserDataService::Instance()->InitFirstUserData(std::move(*done));
  });
}

}  // namespace

void GameDataStartup::InitData(std::function<void()> onSuccess) {
  const std::string masterName(MasterData::ClassName());
  if (!CopyDb(masterName, masterName, {std::string(MasterStageGroup::ClassName()), std::string(MasterStage::ClassName())})) {
    // The copy made on the last start holds that package's stages: better than none at all.
    std::error_code ec;
    const fs::path kept = fs::path(engine::Paths::PersistentDataPath()) / masterName;
    if (!fs::is_regular_file(kept, ec) || fs::file_size(kept, ec) == 0 || ec) {
      engine::Log::Error("No master database is kept from an earlier start either");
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
  *listener = masterData.OnError([listener](ErrorInfo error) {
    if (!IsStartupAction(error)) return;
    if (auto l = listener->lock()) MasterData::Instance().RemoveListener(l);
    engine::Log::Error("The master database cannot be opened: " + error.Message() + "; start-up stops here");
  });
  masterData.Init(masterName, [listener, onSuccess = std::move(onSuccess)]() mutable {
    if (auto l = listener->lock()) MasterData::Instance().RemoveListener(l);
    OpenUserData(std::move(onSuccess), true);
  });
}
