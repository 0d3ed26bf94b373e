#include "data_service/internal/SqliteDatabase.h"

#include <sqlite3.h>

#include "data_service/internal/SqliteException.h"

namespace DataServiceInternal {
namespace {

constexpr const char* kNotOpen = "SQLite database is not open.";
constexpr const char* kNotExecuted = "Could not execute SQL statement.";
constexpr const char* kNotFinalized = "Could not finalize SQL statement.";
// Another connection's write lock (a tool reading the file, a checkpoint) is waited out this
// long before a statement fails as busy.
constexpr int kBusyTimeoutMs = 5000;
// Bounds the cache when callers build many distinct query texts; the store needs a few per table.
constexpr size_t kMaxCachedStatements = 128;

bool IsFailure(int code) {
  const int primary = code & 0xff;
  return primary != SQLITE_OK && primary != SQLITE_ROW && primary != SQLITE_DONE;
}

// SQLite's own word on the failure behind ours, so that a full disk, a read-only file and a
// lock each say which they are: "ours (SQLite: theirs, code N)", or "theirs (SQLite code N)"
// when the text is SQLite's message itself. `code` is the extended result code.
std::string WithCause(const std::string& ours, const char* theirs, int code) {
  if (!IsFailure(code)) return ours;
  const std::string said = theirs ? theirs : sqlite3_errstr(code);
  if (ours == said) return ours + " (SQLite code " + std::to_string(code) + ")";
  return ours + " (SQLite: " + said + ", code " + std::to_string(code) + ")";
}

// Returns the first refusal and leaves the rest unbound. One parameter more than the text has
// placeholders is refused with SQLITE_RANGE; with too few, the remaining placeholders read as
// NULL, because Release and Reset clear the old bindings.
int Bind(sqlite3_stmt* statement, std::span<const SqlParameter> parameters) {
  for (size_t i = 0; i < parameters.size(); ++i) {
    // SQLite numbers placeholders from 1, so parameters[0] goes to index 1.
    const int index = static_cast<int>(i) + 1;
    int rc = SQLITE_OK;
    const SqlParameter& p = parameters[i];
    if (auto* v = std::get_if<int64_t>(&p)) {
      rc = sqlite3_bind_int64(statement, index, *v);
    } else if (auto* d = std::get_if<double>(&p)) {
      rc = sqlite3_bind_double(statement, index, *d);
    } else if (auto* s = std::get_if<std::string_view>(&p)) {
      // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, so the bindings
      // must be cleared before the caller's text goes away.
      rc = sqlite3_bind_text64(statement, index, s->data(), s->size(), SQLITE_STATIC, SQLITE_UTF8);
    } else {
      rc = sqlite3_bind_null(statement, index);
    }
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

CellValue ReadCell(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return static_cast<int32_t>(sqlite3_column_int(statement, column));
    case SQLITE_FLOAT: return sqlite3_column_double(statement, column);
    case SQLITE_TEXT: {
      auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, column)));
    }
    case SQLITE_BLOB: {
      auto* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(statement, column));
      const auto n = static_cast<size_t>(sqlite3_column_bytes(statement, column));
      return bytes ? std::vector<uint8_t>(bytes, bytes + n) : std::vector<uint8_t>();
    }
    default: return std::monostate{};
  }
}

}  // namespace

SqliteDatabase::SqliteDatabase(std::string path) : pathDB_(std::move(path)) {}

SqliteDatabase::~SqliteDatabase() { Close(); }

void SqliteDatabase::Open() {
  if (isConnectionOpen_) throw SqliteException("There is already an open connection");
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(pathDB_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  if (rc != SQLITE_OK) {
    const int code = db ? sqlite3_extended_errcode(db) : rc;
    const std::string text = WithCause("Could not open database file: " + pathDB_, db ? sqlite3_errmsg(db) : nullptr,
                                       code);
    sqlite3_close(db);  // SQLite hands out a handle even when opening fails
    throw SqliteException(text, rc & 0xff);
  }
  sqlite3_busy_timeout(db, kBusyTimeoutMs);
  handle_ = db;
  isConnectionOpen_ = true;
}

void SqliteDatabase::Key(const std::string& /*key*/) {}

void SqliteDatabase::Close() {
  if (handle_) {
    // Must come first: sqlite3_close refuses with SQLITE_BUSY while prepared statements remain.
    FinalizeCache();
    sqlite3_close(handle_);
    handle_ = nullptr;
  }
  isConnectionOpen_ = false;
}

void SqliteDatabase::FinalizeCache() {
  for (auto& [query, statement] : statements_) sqlite3_finalize(statement);
  statements_.clear();
}

void SqliteDatabase::RequireOpen() const {
  if (!isConnectionOpen_) throw SqliteException(kNotOpen);
}

sqlite3_stmt* SqliteDatabase::Prepare(const std::string& query, std::span<const SqlParameter> parameters) {
  sqlite3_stmt* statement = nullptr;
  if (auto it = statements_.find(query); it != statements_.end()) {
    statement = it->second;
  } else {
    if (sqlite3_prepare_v3(handle_, query.data(), static_cast<int>(query.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                           nullptr) != SQLITE_OK) {
      sqlite3_finalize(statement);
      const char* said = sqlite3_errmsg(handle_);
      throw SqliteException(WithCause(said, said, sqlite3_extended_errcode(handle_)), sqlite3_errcode(handle_) & 0xff);
    }
    if (!statement) throw SqliteException(kNotExecuted);  // text without a statement in it
    if (statements_.size() >= kMaxCachedStatements) FinalizeCache();
    statements_.emplace(query, statement);
  }
  if (Bind(statement, parameters) != SQLITE_OK) Fail(query, statement, nullptr);
  return statement;
}

// Ignores the result of the reset, unlike Release, since it runs while another exception is
// already on its way out.
void SqliteDatabase::Reset(sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
}

void SqliteDatabase::Release(const std::string& query, sqlite3_stmt* statement) {
  // Reset reports the error of the last step, as finalizing would.
  if (sqlite3_reset(statement) != SQLITE_OK) Fail(query, statement, kNotFinalized);
  sqlite3_clear_bindings(statement);
}

// The failed statement leaves the cache. It may have been prepared against an earlier schema;
// if a fresh prepare now fails (a table dropped since), an uncached run would have failed there
// with SQLite's own message, so that is the message raised. A null `message` stands for
// SQLite's message about the statement (a refused parameter).
void SqliteDatabase::Fail(const std::string& query, sqlite3_stmt* statement, const char* message) {
  const char* said = sqlite3_errmsg(handle_);
  std::string text = WithCause(message ? message : said, said, sqlite3_extended_errcode(handle_));
  int code = sqlite3_errcode(handle_) & 0xff;
  statements_.erase(query);
  sqlite3_finalize(statement);
  sqlite3_stmt* fresh = nullptr;
  if (sqlite3_prepare_v2(handle_, query.data(), static_cast<int>(query.size()), &fresh, nullptr) != SQLITE_OK) {
    said = sqlite3_errmsg(handle_);
    text = WithCause(said, said, sqlite3_extended_errcode(handle_));
    code = sqlite3_errcode(handle_) & 0xff;
  }
  sqlite3_finalize(fresh);
  throw SqliteException(text, code);
}

void SqliteDatabase::ExecuteNonQuery(const std::string& query, std::span<const SqlParameter> parameters) {
  RequireOpen();
  sqlite3_stmt* statement = Prepare(query, parameters);
  // A returned row counts as a failure too, since only SQLITE_DONE passes.
  if (sqlite3_step(statement) != SQLITE_DONE) Fail(query, statement, kNotExecuted);
  Release(query, statement);
}

DataTable SqliteDatabase::ExecuteQuery(const std::string& query, std::span<const SqlParameter> parameters) {
  RequireOpen();
  sqlite3_stmt* statement = Prepare(query, parameters);
  DataTable table;
  const int columns = sqlite3_column_count(statement);
  table.Columns.reserve(static_cast<size_t>(columns));
  for (int c = 0; c < columns; ++c) {
    const char* name = sqlite3_column_name(statement, c);
    table.Columns.emplace_back(name ? name : "");
  }
  int rc;
  try {
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      std::vector<CellValue> values;
      values.reserve(static_cast<size_t>(columns));
      for (int c = 0; c < columns; ++c) values.push_back(ReadCell(statement, c));
      table.AddRow(std::move(values));
    }
  } catch (...) {
    // Copying a cell or adding a row may throw, for example when memory runs out, with the
    // statement still in mid-run.
    Reset(statement);  // so the cached statement is ready for its next use
    throw;
  }
  // An error in mid-query surfaces when the statement is released.
  if (rc != SQLITE_DONE) Fail(query, statement, kNotFinalized);
  Release(query, statement);
  return table;
}

CellValue SqliteDatabase::ExecuteScalar(const std::string& query, std::span<const SqlParameter> parameters) {
  RequireOpen();
  sqlite3_stmt* statement = Prepare(query, parameters);
  CellValue first;
  bool seen = false;
  int rc;
  try {
    // Steps through all rows although only the first is read, so an error in a later row still
    // raises as it does in ExecuteQuery.
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      if (!seen && sqlite3_column_count(statement) > 0) first = ReadCell(statement, 0);
      seen = true;
    }
  } catch (...) {
    Reset(statement);
    throw;
  }
  if (rc != SQLITE_DONE) Fail(query, statement, kNotFinalized);
  Release(query, statement);
  return first;
}

}  // namespace DataServiceInternal
