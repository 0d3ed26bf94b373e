// The outcome of the run being played, as a record's end line holds it.
#pragma once

#include <cstdint>

#include "app/replay/RecordFile.h"

namespace replay {

// Reads the running engine and the game's caches (which see every write handed to storage):
// the score of the run on screen, PlayCount and the completed stages. Main thread only.
RunOutcome TakeOutcome(int64_t loopFrames);

}  // namespace replay
