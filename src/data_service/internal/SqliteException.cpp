#include "data_service/internal/SqliteException.h"

#include <sqlite3.h>

namespace DataServiceInternal {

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

std::string SqliteException::CodeText() const { return sqlite3_errstr(code_); }

}  // namespace DataServiceInternal
