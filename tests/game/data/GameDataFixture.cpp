/*
 * Writes and reads SQLite files directly, and drives the game's data start-up over them for the
 * data tests. The paths it sets are shared by the whole process, so SetUp remembers the assets
 * path and TearDown puts it back. PackageMaster has to run before StartData, which opens whatever
 * the paths then point at. Opening and closing finish through callbacks, so both wait in Pump,
 * which steps until a flag is set.
 */
#include "GameDataFixture.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "WorkerPump.h"
#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "game/data/GameDataStartup.h"
#include "game/data/MasterData.h"
#include "game/data/UserData.h"

namespace gamedatatest {

namespace {

void Exec(sqlite3* db, const std::string& sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
    // The message is copied before it is freed, because SQLite allocated the buffer and the
    // exception outlives it.
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error(message);
  }
}

void Insert(sqlite3* db, const char* table, const std::string& id, const std::string& value) {
  sqlite3_stmt* stmt = nullptr;
  // A table name cannot be a bound parameter, so it is joined into the text. The id and value are
  // bound, so quotes in the JSON need no escaping.
  const std::string sql = std::string("INSERT INTO ") + table + " (Id, Value) VALUES (?, ?)";
  sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  sqlite3_bind_text(stmt, 1, id.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_text(stmt, 2, value.c_str(), -1, SQLITE_TRANSIENT);
  // An INSERT returns no rows, so success is SQLITE_DONE. The statement is finalized before the
  // check, so a failed step does not leak it.
  const int rc = sqlite3_step(stmt);
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
}

}  // namespace

void WriteMasterDatabase(const std::string& file, const std::vector<GroupRow>& groups,
                         const std::vector<StageRow>& stages) {
  // Tables left in an older file would make CREATE TABLE fail. Removing a file that does not exist
  // is no error.
  std::filesystem::remove(file);
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + file);
  Exec(db, "CREATE TABLE MasterStageGroup (Id TEXT NOT NULL, Value TEXT, PRIMARY KEY(Id))");
  Exec(db, "CREATE TABLE MasterStage (Id TEXT NOT NULL, Value TEXT, PRIMARY KEY(Id))");
  for (const auto& g : groups) {
    // Group 1 with stages 1 and 2 is stored as {"Id":"1","ListStageId":["1","2"]}.
    Insert(db, "MasterStageGroup", g.id, nlohmann::json{{"Id", g.id}, {"ListStageId", g.stageIds}}.dump());
  }
  for (const auto& s : stages) {
    Insert(db, "MasterStage", s.id, nlohmann::json{{"Id", s.id}, {"TargetScore", s.targetScore}}.dump());
  }
  sqlite3_close(db);
}

std::map<std::string, std::string> ReadTable(const std::string& file, const std::string& table) {
  sqlite3* db = nullptr;
  // Opening read-only makes a missing file an error; a plain open would create an empty database.
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a connection even when opening fails, and it still has to be
    // closed.
    sqlite3_close(db);
    throw std::runtime_error("cannot open " + file);
  }
  sqlite3_stmt* stmt = nullptr;
  const std::string sql = "SELECT Id, Value FROM \"" + table + "\"";
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    // The text belongs to the connection, so it is copied before the close.
    std::string message = sqlite3_errmsg(db);
    sqlite3_close(db);
    throw std::runtime_error(message);
  }
  std::map<std::string, std::string> rows;
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    auto text = [stmt](int column) {
      const unsigned char* t = sqlite3_column_text(stmt, column);
      // A NULL column becomes an empty string, so the caller cannot tell it from ''. The copy is
      // needed because the next step invalidates the pointer.
      return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
    };
    rows[text(0)] = text(1);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

void GameDataTest::SetUp() {
  buildAssetsPath = engine::Paths::AssetsPath();
  engine::Paths::SetPersistentDataPath(data.path());
}

void GameDataTest::TearDown() {
  // A failed assertion in CloseData returns only from that method, so the path is still restored.
  CloseData();
  engine::Paths::SetAssetsPath(buildAssetsPath);
}

void GameDataTest::PackageMaster(const std::vector<GroupRow>& groups, const std::vector<StageRow>& stages) {
  WriteMasterDatabase(assets.File("MasterData"), groups, stages);
  engine::Paths::SetAssetsPath(assets.path());
}

bool GameDataTest::StartData() {
  bool done = false;
  GameDataStartup::InitData([&done] { done = true; });
  return Pump([&done] { return done; });
}

void GameDataTest::CloseData() {
  bool masterClosed = false;
  bool userClosed = false;
  MasterData::Instance().CloseConnection([&masterClosed] { masterClosed = true; });
  UserData::Instance().CloseConnection([&userClosed] { userClosed = true; });
  // Both closes are requested before the wait, so they may finish in either order.
  ASSERT_TRUE(Pump([&] { return masterClosed && userClosed; }));
}

void GameDataTest::Restart() {
  CloseData();
  engine_.reset();  // its shutdown saves the settings store
  // Must follow the reset: reloading earlier would miss what the old engine saves as it shuts
  // down.
  engine::Settings::Reload();
  engine_ = std::make_unique<engine::Engine>();
}

bool GameDataTest::Pump(const std::function<bool()>& condition) { return testsupport::PumpUntil(condition); }

}  // namespace gamedatatest
