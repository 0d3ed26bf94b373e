// Many runs of the bot in one process over one data folder, the Play scene reloaded after each,
// with the engine's live counts taken as each run starts.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace robust {

struct LiveCounts {
  size_t objects = 0;
  size_t routines = 0;
  int tweens = 0;
  size_t dataListeners = 0;  // listeners on both data services' events
  size_t logListeners = 0;

  bool operator==(const LiveCounts&) const = default;
  std::string Text() const;
};

// The largest of each count in `counts`.
LiveCounts Largest(const std::vector<LiveCounts>& counts);

struct SoakResult {
  std::vector<LiveCounts> atRunStart;  // one entry per run started
  int runsEnded = 0;
  std::vector<std::string> problems;  // every warning and error logged
};

// Starts the game in `dataFolder` with `seed` and lets the bot play until `runs` runs have
// started (or `maxFrames` frames ran); `afterRun` is called with the run's number as each starts.
SoakResult Soak(const std::string& dataFolder, unsigned seed, int runs, long maxFrames,
                const std::function<void(int run)>& afterRun = nullptr);

}  // namespace robust
