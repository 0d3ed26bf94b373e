#include "RecordingOpener.h"

#include <filesystem>

namespace testsupport {

RecordingOpener::RecordingOpener(int exitStatus) : program_(folder_.File("opener")), record_(folder_.File("record")) {
  // The record is written whole and renamed into place, so a reader never sees half of it.
  TempFolder::Write(program_, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record_ +
                                  ".part'\nmv '" + record_ + ".part' '" + record_ + "'\nexit " +
                                  std::to_string(exitStatus) + "\n");
  std::filesystem::permissions(program_, std::filesystem::perms::owner_all);
}

}  // namespace testsupport
