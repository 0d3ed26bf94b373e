// A stand-in for the desktop's link opener: a small script that records its arguments.
#pragma once

#include <string>

#include "TempFolder.h"

namespace testsupport {

// Writes an executable script into its own temporary folder that appends each argument it is
// given, one a line, to a file beside it, and exits with `exitStatus`.
class RecordingOpener {
 public:
  explicit RecordingOpener(int exitStatus = 0);
  const std::string& program() const { return program_; }
  // Every line recorded so far ("" when the script has not run).
  std::string Recorded() const { return TempFolder::Read(record_); }

 private:
  TempFolder folder_;
  std::string program_;
  std::string record_;
};

}  // namespace testsupport
