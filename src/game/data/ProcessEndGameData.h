// What the bookkeeping of a run end tells the play controller.
#pragma once

#include <optional>
#include <string>

// IsCompleted: this run completed its stage for the first time; StageId is set only then.
struct ProcessEndGameData {
  bool IsCompleted = false;
  std::optional<std::string> StageId;
};
