// The error raised for every failure of the SQLite wrapper, carrying the message it was given.
#pragma once

#include <stdexcept>
#include <string>

namespace DataServiceInternal {

class SqliteException : public std::runtime_error {
 public:
  // `code` is SQLite's primary result code behind the failure (SQLITE_FULL, SQLITE_CORRUPT...),
  // or 0 when the failure is the wrapper's own. It lets a caller tell a damaged file from a full
  // disk or a folder it may not write, which the message alone does not.
  explicit SqliteException(const std::string& message, int code = 0) : std::runtime_error(message), code_(code) {}

  int Code() const { return code_; }
  // Whether the code says nothing against the file itself: the disk is full or failed, the file
  // may not be written, it is busy or memory ran out.
  bool RefusedByTheDevice() const;
  // SQLite's own words for the code.
  std::string CodeText() const;

  // What a refusal of the device amounts to, for telling the player in plain words.
  enum class Refusal { None, Full, NotWritable, Busy, NoMemory, Failed };
  Refusal refusal() const;

 private:
  int code_;
};

}  // namespace DataServiceInternal
