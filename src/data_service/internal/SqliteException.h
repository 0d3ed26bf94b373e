// The error raised for every failure of the SQLite wrapper, carrying the message it was given.
#pragma once

#include <stdexcept>

namespace DataServiceInternal {

class SqliteException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace DataServiceInternal
