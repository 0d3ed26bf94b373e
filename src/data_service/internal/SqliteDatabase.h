// Thin wrapper over one SQLite database file: open, close, statements with bound parameters.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "data_service/internal/DataTable.h"

struct sqlite3;
struct sqlite3_stmt;

namespace DataServiceInternal {

// A statement parameter, bound by position (the first one to the first `?`). Texts are bound
// without a copy: they must outlive the call, which they do since the call steps at once.
using SqlParameter = std::variant<std::monostate, int64_t, double, std::string_view>;

// Owns the native handle. Not thread-safe: one thread at a time, as the data service's worker
// (or its owner while the worker is idle) guarantees. Every failure raises SqliteException.
//
// Prepared statements are kept by query text while the database is open, since the store runs
// the same few statements for every row. A statement that fails leaves the cache, and a cached
// statement that fails reports what a fresh one would (see Fail in the source).
class SqliteDatabase {
 public:
  explicit SqliteDatabase(std::string path);
  ~SqliteDatabase();
  SqliteDatabase(const SqliteDatabase&) = delete;
  SqliteDatabase& operator=(const SqliteDatabase&) = delete;

  const std::string& pathDB() const { return pathDB_; }
  bool IsConnectionOpen() const { return isConnectionOpen_; }

  // Opens (creating) the remembered path for reading and writing.
  void Open();
  // Encryption is not supported: the file is plain SQLite and the key is ignored.
  void Key(const std::string& key);
  // Harmless when not open.
  void Close();

  // Runs a statement that returns no rows; it must step to DONE.
  void ExecuteNonQuery(const std::string& query, std::span<const SqlParameter> parameters = {});
  // Runs a query and returns every row, cells typed by their SQLite type in that row.
  DataTable ExecuteQuery(const std::string& query, std::span<const SqlParameter> parameters = {});
  // Runs a query like ExecuteQuery and returns only the first column of its first row (a null
  // cell when there is no row), without building a table: for counts.
  CellValue ExecuteScalar(const std::string& query, std::span<const SqlParameter> parameters = {});

 private:
  void RequireOpen() const;
  sqlite3_stmt* Prepare(const std::string& query, std::span<const SqlParameter> parameters);
  void Release(const std::string& query, sqlite3_stmt* statement);
  [[noreturn]] void Fail(const std::string& query, sqlite3_stmt* statement, const char* message);
  static void Reset(sqlite3_stmt* statement);
  void FinalizeCache();

  std::string pathDB_;
  sqlite3* handle_ = nullptr;
  bool isConnectionOpen_ = false;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
};

}  // namespace DataServiceInternal
