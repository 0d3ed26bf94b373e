/*
 * Opens the file read-only, runs SQLite's own integrity scan, then compiles one select per table,
 * stopping at the first failure and leaving its reason in `why`.
 */
#include "data_service/DatabaseCheck.h"

#include <sqlite3.h>

namespace {

// A table name as a quoted identifier, whatever it holds.
std::string Quoted(const std::string& name) {
  std::string out = "\"";
  // Doubling inner quotes keeps the name one identifier: a"b becomes "a""b".
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

bool DatabaseHoldsTables(const std::string& file, const std::vector<std::string>& tables, std::string& why) {
  sqlite3* db = nullptr;
  // Read-only also means a missing file fails here instead of being created empty.
  bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
  std::string verdict;
  sqlite3_stmt* statement = nullptr;
  if (ok && (ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &statement, nullptr) == SQLITE_OK)) {
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      // A sound file yields the single row "ok"; problem rows run together into one text.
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
    // Preparing resolves the table and both columns without reading a row, so an empty table
    // passes.
    ok = sqlite3_prepare_v2(db, ("SELECT Id, Value FROM " + Quoted(table)).c_str(), -1, &statement, nullptr) ==
         SQLITE_OK;
    if (!ok) why = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return ok;
}
