/*
 * Sorts the stored SQLite result code into device refusals and everything else, by two switches
 * that must name the same codes.
 */
#include "data_service/internal/SqliteException.h"

#include <sqlite3.h>

namespace DataServiceInternal {

// Matches primary codes only, so an extended code would fall to the default; code 0, the wrapper's
// own failure, gives false.
bool SqliteException::RefusedByTheDevice() const {
  switch (code_) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM: return true;
    default: return false;
  }
}

SqliteException::Refusal SqliteException::refusal() const {
  switch (code_) {
    case SQLITE_FULL: return Refusal::Full;
    case SQLITE_READONLY:
    case SQLITE_PERM: return Refusal::NotWritable;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return Refusal::Busy;
    case SQLITE_NOMEM: return Refusal::NoMemory;
    case SQLITE_IOERR: return Refusal::Failed;
    default: return Refusal::None;
  }
}

std::string SqliteException::CodeText() const { return sqlite3_errstr(code_); }

}  // namespace DataServiceInternal
